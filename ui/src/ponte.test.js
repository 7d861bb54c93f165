import fs from 'node:fs';
import path from 'node:path';

import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';

import { adiado } from './amostras_teste.js';
import { criar_interno_falso } from './casca/interno_falso.js';

// The texts of the samples are previa.js's business; here they only need to exist.
vi.mock('./idioma.js', () => ({
  traduzir: (id) => id,
  mensagem_contagem: (id, n) => `${id}:${n}`,
  formatar_numero: String,
}));

const raiz = path.resolve(import.meta.dirname, '../..');

// A fresh bridge, evaluated with whatever `window` holds right now.
async function carregar_ponte() {
  vi.resetModules();
  return import('./ponte.js');
}

const RESULTADO = { modo: 'rapido', mapa: [] };

afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
  vi.useRealTimers();
  window.history.replaceState(null, '', '/');
});

describe('modo_previa is decided once, when the module is evaluated', () => {
  const interno = () => criar_interno_falso().interno;
  test.each([
    ['shell present and staying', interno, () => {}, false],
    ['shell present, gone after load', interno, () => vi.stubGlobal('__KESTRUNE__', undefined), false],
    ['no shell, nor later', () => undefined, () => {}, true],
    ['no shell, one appears after load', () => undefined, () => vi.stubGlobal('__KESTRUNE__', interno()), true],
    ['no window at all', () => undefined, () => {}, true, true],
  ])('%s', async (_caso, ao_carregar, depois, esperado, sem_window = false) => {
    vi.stubGlobal('__KESTRUNE__', ao_carregar());
    if (sem_window) vi.stubGlobal('window', undefined);
    const ponte = await carregar_ponte();
    vi.unstubAllGlobals();
    depois();
    expect(ponte.modo_previa).toBe(esperado);
    const mesma = await import('./ponte.js');
    expect(mesma.modo_previa).toBe(esperado);
  });
});

describe('inside the shell', () => {
  let falso;
  let ponte;
  const instalar = async (responder) => {
    falso = criar_interno_falso(responder);
    vi.stubGlobal('__KESTRUNE__', falso.interno);
    ponte = await carregar_ponte();
  };
  beforeEach(() => instalar((cmd) => (cmd.startsWith('plugin:') ? undefined : Promise.resolve(`resposta de ${cmd}`))));

  // Wrapper call, command, exact argument object, what the wrapper resolves with.
  const CASOS = [
    ['ler_sobre', [], 'sobre', {}, 'resposta de sobre'],
    ['enviar_idioma', ['de'], 'definir_idioma', { codigo: 'de' }, undefined],
    ['ler_exames_traduzidos', [], 'exames_traduzidos', {}, 'resposta de exames_traduzidos'],
    ['ler_exames', [], 'exames', {}, 'resposta de exames'],
    ['ler_historico', ['0123456789abcdef'], 'historico', { id: '0123456789abcdef' }, 'resposta de historico'],
    ['cancelar_teste', [], 'cancelar', {}, undefined],
    [
      'pedir_relatorio',
      [4, RESULTADO, 'Oficina Sul', 'Ana'],
      'relatorio',
      { numero: 4, teste: RESULTADO, feitoPor: 'Oficina Sul', cliente: 'Ana' },
      'resposta de relatorio',
    ],
    ['mudar_aviso', [false], 'aviso_ao_ligar', { ligar: false }, 'resposta de aviso_ao_ligar'],
    ['abrir_pasta_relatorios', [], 'abrir_relatorios', {}, undefined],
    ['abrir_endereco', ['https://x.example/a'], 'abrir_link', { url: 'https://x.example/a' }, undefined],
  ];

  test.each(CASOS)('%s sends one command with exactly its arguments', async (nome, args, cmd, esperados, resposta) => {
    await expect(ponte[nome](...args)).resolves.toBe(resposta);
    expect(falso.enviados).toHaveLength(1);
    expect(falso.enviados[0].cmd).toBe(cmd);
    expect(falso.enviados[0].args).toStrictEqual(esperados);
  });

  test.each(CASOS)('%s passes a rejection on as the very value', async (nome, args) => {
    const erro = { qualquer: 'valor' };
    await instalar(() => Promise.reject(erro));
    await expect(ponte[nome](...args)).rejects.toBe(erro);
  });

  test.each([
    ['empty names', '', '', null, null],
    ['absent names', undefined, undefined, null, null],
    ['a single blank is a name', ' ', ' ', ' ', ' '],
    ['one of each', 'Loja', '', 'Loja', null],
  ])('pedir_relatorio with %s', async (_caso, feito_por, cliente, feitoPor, cliente_enviado) => {
    await ponte.pedir_relatorio(1, null, feito_por, cliente);
    expect(falso.enviados[0].args).toStrictEqual({ numero: 1, teste: null, feitoPor, cliente: cliente_enviado });
  });

  test('pedir_relatorio without a test result sends null', async () => {
    await ponte.pedir_relatorio(1, undefined, 'a', 'b');
    expect(falso.enviados[0].args.teste).toBeNull();
  });

  test('enviar_idioma settles only after the core has answered, so a chained call leaves after that', async () => {
    const resposta = adiado();
    await instalar((cmd) => (cmd === 'definir_idioma' ? resposta.promessa : undefined));
    let resolvido = false;
    const cadeia = ponte.enviar_idioma('ja').then(() => {
      resolvido = true;
      return ponte.ler_exames_traduzidos();
    });
    await new Promise((r) => setTimeout(r, 0));
    expect(resolvido).toBe(false);
    expect(falso.nomes()).toEqual(['definir_idioma']);
    resposta.resolve('ja');
    await cadeia;
    expect(falso.nomes()).toEqual(['definir_idioma', 'exames_traduzidos']);
  });

  test.each([
    ['minimizar', 'plugin:window|minimize'],
    ['maximizar', 'plugin:window|toggle_maximize'],
    ['fechar', 'plugin:window|close'],
    ['restaurar', 'plugin:window|close'],
    ['', 'plugin:window|close'],
  ])('controlar_janela(%j) sends %s for the window main', async (acao, cmd) => {
    await expect(ponte.controlar_janela(acao)).resolves.toBeUndefined();
    expect(falso.enviados).toEqual([{ cmd, args: { label: 'main' } }]);
  });

  describe('testar_disco', () => {
    test('subscribes, starts the test only once the subscription is confirmed, then unsubscribes', async () => {
      const escuta = adiado();
      const teste = adiado();
      await instalar((cmd, args) => {
        if (cmd === 'plugin:event|listen') return escuta.promessa.then(() => falso.ouvintes.set(7, args) && 7);
        if (cmd === 'testar') return teste.promessa;
        return undefined;
      });
      const progresso = vi.fn();
      const resultado = ponte.testar_disco(3, 'completo', progresso);
      await new Promise((r) => setTimeout(r, 0));
      expect(falso.nomes()).toEqual(['plugin:event|listen']);
      expect(falso.enviados[0].args).toMatchObject({ event: 'progresso', target: { kind: 'Any' } });

      escuta.resolve();
      await new Promise((r) => setTimeout(r, 0));
      expect(falso.enviados[1]).toEqual({ cmd: 'testar', args: { numero: 3, modo: 'completo' } });
      falso.disparar('progresso', { lidos: 10 });
      falso.disparar('progresso', { lidos: 20 });
      expect(progresso.mock.calls).toEqual([[{ lidos: 10 }], [{ lidos: 20 }]]);

      teste.resolve(RESULTADO);
      await expect(resultado).resolves.toBe(RESULTADO);
      expect(falso.nomes()).toEqual(['plugin:event|listen', 'testar', 'plugin:event|unlisten']);
      expect(falso.enviados[2].args).toEqual({ event: 'progresso', eventId: 7 });
      falso.disparar('progresso', { lidos: 30 });
      expect(progresso).toHaveBeenCalledTimes(2);
      expect(falso.callbacks.size).toBe(0);
    });

    test('a rejected test still unsubscribes and rejects with the error value as it came', async () => {
      const erro = { erro: 'abrir', mensagem: 'Acesso negado.' };
      await instalar((cmd) => (cmd === 'testar' ? Promise.reject(erro) : undefined));
      const progresso = vi.fn();
      await expect(ponte.testar_disco(0, 'rapido', progresso)).rejects.toBe(erro);
      expect(falso.nomes()).toEqual(['plugin:event|listen', 'testar', 'plugin:event|unlisten']);
      falso.disparar('progresso', { lidos: 1 });
      expect(progresso).not.toHaveBeenCalled();
    });

    test('does not wait for the unsubscription, and its failure does not touch the result', async () => {
      await instalar((cmd) => {
        if (cmd === 'testar') return Promise.resolve(RESULTADO);
        if (cmd === 'plugin:event|unlisten') return Promise.reject('unlisten falhou');
        return undefined;
      });
      await expect(ponte.testar_disco(0, 'rapido', () => {})).resolves.toBe(RESULTADO);
      await instalar((cmd) => {
        if (cmd === 'testar') return Promise.resolve(RESULTADO);
        if (cmd === 'plugin:event|unlisten') return new Promise(() => {});
        return undefined;
      });
      await expect(ponte.testar_disco(0, 'rapido', () => {})).resolves.toBe(RESULTADO);
    });

    test('a failed subscription rejects with its error and no test is sent', async () => {
      await instalar((cmd) => (cmd === 'plugin:event|listen' ? Promise.reject('sem permissão') : undefined));
      await expect(ponte.testar_disco(0, 'rapido', () => {})).rejects.toBe('sem permissão');
      expect(falso.nomes()).toEqual(['plugin:event|listen']);
    });
  });
});

describe('in preview', () => {
  let ponte;
  let previa;
  let shell_carregada;
  beforeEach(async () => {
    shell_carregada = [];
    vi.resetModules();
    vi.doMock('./casca/event.js', () => shell_carregada.push('event') && {});
    vi.doMock('./casca/window.js', () => shell_carregada.push('window') && {});
    ponte = await import('./ponte.js');
    previa = await import('./previa.js');
  });
  afterEach(() => {
    vi.doUnmock('./casca/event.js');
    vi.doUnmock('./casca/window.js');
  });

  test('no wrapper sends anything and no shell module is loaded', async () => {
    vi.useFakeTimers();
    const falso = criar_interno_falso();
    vi.stubGlobal('__KESTRUNE__', falso.interno);
    const abrir = vi.spyOn(window, 'open').mockImplementation(() => null);
    const chamadas = [
      ponte.ler_sobre(),
      ponte.enviar_idioma('en'),
      ponte.ler_exames_traduzidos(),
      ponte.ler_exames(),
      ponte.ler_historico('a1'),
      ponte.testar_disco(0, 'rapido', () => {}),
      ponte.cancelar_teste(),
      ponte.pedir_relatorio(0, null, '', ''),
      ponte.mudar_aviso(true),
      ponte.abrir_pasta_relatorios(),
      ponte.abrir_endereco('https://x.example'),
      ponte.controlar_janela('fechar'),
    ];
    await vi.runAllTimersAsync();
    await Promise.all(chamadas);
    expect(falso.enviados).toEqual([]);
    expect(shell_carregada).toEqual([]);
    expect(abrir).toHaveBeenCalledTimes(1);
  });

  test('answers after the fixed delays', async () => {
    vi.useFakeTimers();
    const quando = {};
    const marcar = (nome) => (v) => {
      quando[nome] = Date.now() - inicio;
      return v;
    };
    const inicio = Date.now();
    const exames = ponte.ler_exames().then(marcar('ler_exames'));
    const relatorio = ponte.pedir_relatorio(2, null, 'a', 'b').then(marcar('pedir_relatorio'));
    const aviso = ponte.mudar_aviso(true).then(marcar('mudar_aviso'));
    ponte.ler_exames_traduzidos().then(marcar('ler_exames_traduzidos'));
    ponte.ler_historico('b2').then(marcar('ler_historico'));
    await vi.advanceTimersByTimeAsync(1000);
    expect(quando).toEqual({
      ler_exames: 700,
      pedir_relatorio: 400,
      mudar_aviso: 300,
      ler_exames_traduzidos: 0,
      ler_historico: 0,
    });
    expect((await exames).map((e) => e.disco.id)).toEqual(['a1', 'b2', 'c3', 'd4']);
    expect(await relatorio).toMatch(/\\Talvenor\\Kestrune\\relatorios\\saude-disco-2\.html$/);
    expect(await aviso).toBe(true);
  });

  test('ler_sobre reports the product address, the log-on setting and the aviso parameter', async () => {
    vi.useFakeTimers();
    const sobre = await ponte.ler_sobre();
    expect(sobre).toEqual({
      url: ponte.ENDERECO_PRODUTO,
      versao: '0.1.1',
      admin: true,
      windows: true,
      aviso_ao_ligar: false,
      aberto_pelo_aviso: false,
      relatorios: expect.stringMatching(/\\Talvenor\\Kestrune\\relatorios$/),
    });
    const mudanca = ponte.mudar_aviso(true);
    await vi.advanceTimersByTimeAsync(300);
    await mudanca;
    window.history.replaceState(null, '', '/?aviso');
    expect(await ponte.ler_sobre()).toMatchObject({ aviso_ao_ligar: true, aberto_pelo_aviso: true });
    expect(previa.estado_previa.aviso).toBe(true);
  });

  test('cancelar_teste raises the stop flag of the simulation', async () => {
    previa.estado_previa.cancelar = false;
    await ponte.cancelar_teste();
    expect(previa.estado_previa.cancelar).toBe(true);
  });

  test.each([
    ['https://ferrowick.example', true],
    ['http://a.example/b', true],
    ['ftp://a.example', false],
    ['javascript:alert(1)', false],
    ['', false],
  ])('abrir_endereco(%j) opens a new context: %s', async (url, abre) => {
    const abrir = vi.spyOn(window, 'open').mockImplementation(() => null);
    await ponte.abrir_endereco(url);
    expect(abrir.mock.calls).toEqual(abre ? [[url, '_blank', 'noopener']] : []);
  });
});

describe('web addresses', () => {
  // Read at build time from the same file that the core's abrir_link allow-list is generated from.
  const lista = JSON.parse(fs.readFileSync(path.join(raiz, 'settings/enderecos.json'), 'utf8'));
  const cabecalho_do_nucleo = path.join(raiz, 'build/saude/gerado/include/saude/enderecos.hpp');

  test('the three bases are the core list, in its order, each a secure address made of a host alone', async () => {
    const ponte = await carregar_ponte();
    const bases = [ponte.ENDERECO_PRODUTO, ponte.ENDERECO_FERROWICK, ponte.ENDERECO_QUILLARY];
    expect(bases).toEqual([lista.produto, lista.backup, lista.recuperacao]);
    for (const base of bases) expect(base).toMatch(/^https:\/\/[a-z0-9.-]+$/);
  });

  test.runIf(fs.existsSync(cabecalho_do_nucleo))('match the allow-list compiled into the core', async () => {
    const texto = fs.readFileSync(cabecalho_do_nucleo, 'utf8');
    const bloco = texto.slice(texto.indexOf('kEnderecosPermitidos'));
    const permitidos = [...bloco.slice(0, bloco.indexOf('}')).matchAll(/"([^"]*)"/g)].map((m) => m[1]);
    const ponte = await carregar_ponte();
    expect(permitidos).toEqual([ponte.ENDERECO_PRODUTO, ponte.ENDERECO_FERROWICK, ponte.ENDERECO_QUILLARY]);
  });
});
