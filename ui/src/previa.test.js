import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';

import { criar_interno_falso } from './casca/interno_falso.js';
import { aplicar_idioma, mensagem_contagem, traduzir } from './idioma.js';
import { enviar_idioma, ler_exames_traduzidos } from './ponte.js';
import {
  RESUMO_VAZIO,
  atributo_previa,
  dados_previa,
  estado_previa,
  historico_previa,
  parametros_previa,
  teste_previa,
} from './previa.js';

const DIA = 86400;
const AGORA = 1_780_000_000;
const MIB = 1048576;

const endereco = (busca) => window.history.replaceState(null, '', '/' + busca);

beforeEach(() => {
  vi.useFakeTimers({ now: AGORA * 1000 + 789 });
  estado_previa.cancelar = false;
  estado_previa.aviso = false;
  aplicar_idioma('en', false);
});

afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
  endereco('');
  aplicar_idioma('pt-BR', false);
});

const CHAVES = {
  exame: ['disco', 'leitura', 'diagnostico', 'anterior', 'primeira', 'leituras', 'piorou'],
  disco: [
    'numero', 'id', 'modelo', 'serie', 'firmware', 'barramento', 'tipo', 'rpm', 'bytes', 'letras', 'sistema',
    'removivel',
  ],
  leitura: ['atributos', 'nvme', 'alerta_do_disco', 'sem_dados'],
  diagnostico: ['estado', 'frase', 'achados', 'copiar_agora', 'resumo'],
  achado: ['codigo', 'nivel', 'titulo', 'explicacao', 'o_que_fazer'],
  resumo: [
    'realocados', 'pendentes', 'ilegiveis', 'nao_corrigidos', 'erros_de_cabo', 'erros_de_midia', 'temperatura',
    'horas', 'vida_restante', 'gravados',
  ],
  atributo: ['id', 'nome', 'atual', 'pior', 'limite', 'bruto', 'pre_falha', 'valor'],
  resultado: [
    'modo', 'tamanho', 'lidos', 'blocos', 'lentos', 'muito_lentos', 'erros', 'posicoes_com_erro', 'cancelado',
    'segundos', 'velocidade_media', 'mapa', 'conclusao',
  ],
  progresso: ['lidos', 'total', 'blocos', 'lentos', 'muito_lentos', 'erros', 'segundos', 'velocidade', 'mapa'],
};

describe('dados_previa', () => {
  test('the four disks as the sample table gives them', () => {
    const exames = dados_previa();
    const linha = (e) => [
      e.disco.numero, e.disco.id, e.disco.barramento, e.disco.tipo, e.disco.rpm, e.disco.bytes, e.disco.letras,
      e.disco.sistema, e.disco.removivel, e.diagnostico.estado, e.diagnostico.copiar_agora, e.leituras, e.piorou,
    ];
    expect(exames.map(linha)).toEqual([
      [0, 'a1', 'nvme', 'nvme', null, 1000204886016, ['C:'], true, false, 'bom', false, 21, false],
      [1, 'b2', 'sata', 'hd', 7200, 1000204886016, ['D:'], false, false, 'atencao', false, 14, false],
      [2, 'c3', 'usb', 'hd', 5400, 2000398934016, ['E:'], false, false, 'critico', true, 9, true],
      [3, 'd4', 'usb', 'desconhecido', null, 64023257088, ['F:'], false, true, 'sem_dados', false, 0, false],
    ]);
    for (const e of exames) {
      expect(Object.keys(e)).toEqual(CHAVES.exame);
      expect(Object.keys(e.disco)).toEqual(CHAVES.disco);
      expect(Object.keys(e.leitura)).toEqual(CHAVES.leitura);
      expect(Object.keys(e.diagnostico)).toEqual(CHAVES.diagnostico);
      expect(Object.keys(e.diagnostico.resumo)).toEqual(CHAVES.resumo);
      for (const a of e.diagnostico.achados) expect(Object.keys(a)).toEqual(CHAVES.achado);
      for (const a of e.leitura.atributos) expect(Object.keys(a)).toEqual(CHAVES.atributo);
      for (const texto of [e.disco.modelo, e.disco.serie, e.disco.firmware]) expect(texto).toMatch(/\S/);
    }
  });

  test('readings: the NVMe log, the attribute lists in order, the USB reason', () => {
    const [a1, b2, c3, d4] = dados_previa();
    expect(a1.leitura).toEqual({
      atributos: [],
      nvme: {
        aviso_critico: 0, temperatura: 41, reserva: 100, reserva_minima: 10, usado: 6,
        lidos: 31400000000000, gravados: 24800000000000, ciclos: 1384, horas: 6120,
        desligamentos_sem_aviso: 41, erros_de_midia: 0, registros_de_erro: 12, minutos_quente: 0, minutos_critico: 0,
      },
      alerta_do_disco: null,
      sem_dados: null,
    });
    const linhas = (e) => e.leitura.atributos.map((a) => [a.id, a.atual, a.pior, a.limite, a.bruto, a.pre_falha]);
    expect(linhas(b2)).toEqual([
      [1, 200, 200, 51, 14, true], [3, 175, 172, 21, 4241, true], [4, 96, 96, 0, 4312, false],
      [5, 199, 199, 140, 24, true], [7, 200, 200, 0, 0, false], [9, 63, 63, 0, 27412, false],
      [10, 100, 100, 0, 0, false], [12, 96, 96, 0, 4298, false], [192, 200, 200, 0, 133, false],
      [193, 186, 186, 0, 42811, false], [194, 113, 99, 0, 37, false], [196, 199, 199, 0, 24, false],
      [197, 200, 200, 0, 2, false], [198, 100, 253, 0, 0, false], [199, 200, 200, 0, 0, false],
      [200, 100, 253, 0, 0, false],
    ]);
    expect(linhas(c3)).toEqual([
      [1, 64, 44, 6, 3413550, true], [5, 92, 92, 36, 1184, true], [9, 89, 89, 0, 9812, false],
      [187, 1, 1, 0, 214, false], [194, 44, 52, 0, 44, false], [197, 100, 100, 0, 96, false],
      [198, 100, 100, 0, 96, false], [199, 200, 200, 0, 0, false],
    ]);
    expect(b2.leitura.atributos.map((a) => a.valor)).toEqual([
      '', '', '4,312 times', '24 sectors', '', '27,412 h', '0 times', '4,298 times', '133 times', '42,811 times',
      '37 °C', '24 events', '2 sectors', '0 sectors', '0 errors', '',
    ]);
    expect(c3.leitura.atributos.map((a) => a.valor)).toEqual([
      '', '1,184 sectors', '9,812 h', '214 errors', '44 °C', '96 sectors', '96 sectors', '0 errors',
    ]);
    for (const e of [b2, c3]) {
      expect([e.leitura.nvme, e.leitura.alerta_do_disco, e.leitura.sem_dados]).toEqual([null, false, null]);
    }
    expect(d4.leitura).toEqual({ atributos: [], nvme: null, alerta_do_disco: null, sem_dados: traduzir('motivo-usb') });
  });

  test('diagnoses, findings and summaries', () => {
    const [a1, b2, c3, d4] = dados_previa();
    const t = (id, args) => traduzir(id, args);
    const c = mensagem_contagem;
    const achados = (e) => e.diagnostico.achados.map((a) => [a.codigo, a.nivel, a.titulo, a.explicacao, a.o_que_fazer]);
    const realocados = (n) => [
      'realocados', 'atencao', c('diag-realocados-titulo', n), t('diag-realocados-explicacao'), t('diag-setores-fazer'),
    ];
    const pendentes = (n) => [
      'pendentes', 'atencao', c('diag-pendentes-titulo', n), t('diag-pendentes-explicacao'), t('diag-setores-fazer'),
    ];

    expect(a1.diagnostico.frase).toBe('This disk is healthy.');
    expect(achados(a1)).toEqual([
      ['saudavel', 'info', t('diag-saudavel-titulo'), t('diag-saudavel-explicacao'), t('diag-saudavel-fazer')],
    ]);
    expect(a1.diagnostico.resumo).toEqual({
      ...RESUMO_VAZIO, erros_de_midia: 0, temperatura: 41, horas: 6120, vida_restante: 94, gravados: 24800000000000,
    });

    expect(b2.diagnostico.frase).toBe(c('diag-realocados-titulo', 24));
    expect(achados(b2)).toEqual([realocados(24), pendentes(2)]);
    expect(b2.diagnostico.resumo).toEqual({
      ...RESUMO_VAZIO, realocados: 24, pendentes: 2, ilegiveis: 0, erros_de_cabo: 0, temperatura: 37, horas: 27412,
    });

    expect(c3.diagnostico.frase).toBe(t('diag-frase-critico'));
    expect(achados(c3)).toEqual([
      [
        'setores_aumentando', 'critico', c('diag-setores-aumentando-titulo', 312),
        t('diag-setores-aumentando-explicacao'), t('diag-copie'),
      ],
      realocados(1184),
      pendentes(96),
      [
        'nao_corrigidos', 'atencao', c('diag-nao-corrigidos-titulo', 214),
        t('diag-nao-corrigidos-explicacao'), t('diag-nao-corrigidos-fazer'),
      ],
    ]);
    expect(c3.diagnostico.resumo).toEqual({
      ...RESUMO_VAZIO, realocados: 1184, pendentes: 96, ilegiveis: 96, nao_corrigidos: 214, erros_de_cabo: 0,
      temperatura: 44, horas: 9812,
    });

    expect(d4.diagnostico.frase).toBe(t('diag-frase-sem-dados'));
    expect(achados(d4)).toEqual([
      [
        'sem_dados', 'info', t('diag-sem-dados-titulo'),
        t('diag-sem-dados-explicacao', { motivo: t('motivo-usb') }), t('diag-sem-dados-fazer'),
      ],
    ]);
    expect(d4.diagnostico.achados[0].explicacao).toContain('USB connection does not pass on');
    expect(d4.diagnostico.resumo).toEqual(RESUMO_VAZIO);
  });

  test('earlier and first readings, relative to now in whole seconds', () => {
    const historia = dados_previa().map((e) => [e.anterior, e.primeira]);
    const r = (dias, estado, campos = {}) => ({
      quando: AGORA - dias * DIA, estado, resumo: { ...RESUMO_VAZIO, ...campos },
    });
    expect(historia).toEqual([
      [r(3, 'bom'), r(64, 'bom')],
      [r(7, 'atencao', { realocados: 24, pendentes: 2 }), r(64, 'bom', { realocados: 0, pendentes: 0 })],
      [r(2, 'atencao', { realocados: 902, pendentes: 66, ilegiveis: 66 }), r(40, 'atencao')],
      [null, null],
    ]);
  });

  test('texts follow the language of each call', () => {
    const motivo = () => dados_previa()[3].leitura.sem_dados;
    const atributo = () => dados_previa()[1].leitura.atributos[3];
    expect(motivo()).toMatch(/^This disk is connected through USB/);
    expect(atributo()).toMatchObject({ nome: 'Reallocated sectors', valor: '24 sectors' });
    aplicar_idioma('de', false);
    expect(motivo()).toMatch(/^Das USB-Gehäuse/);
    expect(atributo()).toMatchObject({ nome: 'Ersetzte Sektoren', valor: '24 Sektoren' });
  });

  test('a language handed to the core goes nowhere: the translated re-read speaks the screens\' language', async () => {
    await enviar_idioma('de');
    expect((await ler_exames_traduzidos())[3].leitura.sem_dados).toMatch(/^This disk is connected through USB/);
  });

  test('a fresh set at every call: changing one leaves the next alone', () => {
    const primeiro = dados_previa();
    primeiro[0].diagnostico.resumo.temperatura = 99;
    primeiro[0].disco.letras.push('Z:');
    const segundo = dados_previa();
    expect(segundo[0].diagnostico.resumo.temperatura).toBe(41);
    expect(segundo[0].disco.letras).toEqual(['C:']);
    expect(RESUMO_VAZIO.temperatura).toBeNull();
  });
});

test('RESUMO_VAZIO has the ten summary fields, all null, and cannot be changed', () => {
  expect(Object.entries(RESUMO_VAZIO)).toEqual(CHAVES.resumo.map((k) => [k, null]));
  expect(Object.isFrozen(RESUMO_VAZIO)).toBe(true);
});

describe('atributo_previa', () => {
  test.each([
    ['hours, grouped in the language', 9, 123456, 'h', 'en', '123,456 h'],
    ['hours in German', 9, 123456, 'h', 'de', '123.456 h'],
    ['temperature, plain digits', 194, 1234, 'c', 'de', '1234 °C'],
    ['a counted unit, singular', 5, 1, 'setores', 'en', '1 sector'],
    ['a counted unit, plural and grouped', 5, 4312, 'vezes', 'en', '4,312 times'],
    ['no unit', 1, 14, undefined, 'en', ''],
  ])('%s', (_caso, id, bruto, unidade, idioma, valor) => {
    aplicar_idioma(idioma, false);
    expect(atributo_previa(id, 100, 90, 10, bruto, unidade)).toEqual({
      id, nome: traduzir('attr-' + id), atual: 100, pior: 90, limite: 10, bruto, pre_falha: false, valor,
    });
  });

  test('the pre-failure flag when given', () => {
    expect(atributo_previa(5, 1, 1, 1, 0, 'setores', true).pre_falha).toBe(true);
  });
});

describe('historico_previa', () => {
  const linhas = (id) => historico_previa(id).registros.map((r) => [r.estado, r.resumo.realocados]);

  test('a1: 21 good readings without reallocated sectors', () => {
    expect(linhas('a1')).toEqual(Array(21).fill(['bom', 0]));
  });

  test('b2: 7 good readings, then 7 warnings with 24', () => {
    expect(linhas('b2')).toEqual([...Array(7).fill(['bom', 0]), ...Array(7).fill(['atencao', 24])]);
  });

  test('c3: reallocated sectors growing with the square of time, the last one critical', () => {
    expect(linhas('c3')).toEqual([
      ['bom', 0], ['atencao', 19], ['atencao', 74], ['atencao', 167], ['atencao', 296],
      ['atencao', 463], ['atencao', 666], ['atencao', 907], ['critico', 1184],
    ]);
  });

  test('records lie four days apart, the last one now, and keep the rest of the sample summary', () => {
    const historico = historico_previa('c3');
    expect(historico.modelo).toBe(dados_previa()[2].disco.modelo);
    expect(historico.serie).toBe(dados_previa()[2].disco.serie);
    const dias_atras = [32, 28, 24, 20, 16, 12, 8, 4, 0];
    expect(historico.registros.map((r) => r.quando)).toEqual(dias_atras.map((d) => AGORA - d * DIA));
    for (const r of historico.registros) {
      expect(Object.keys(r)).toEqual(['quando', 'estado', 'resumo']);
      expect(r.resumo).toEqual({ ...dados_previa()[2].diagnostico.resumo, realocados: r.resumo.realocados });
    }
  });

  test.each(['d4', 'zz', ''])('%j has no records', (id) => {
    const historico = historico_previa(id);
    expect(historico.registros).toEqual([]);
    if (id !== 'd4') expect([historico.modelo, historico.serie]).toEqual(['', '']);
  });
});

describe('teste_previa', () => {
  const PENDENTE = Symbol('pendente');

  // Runs the simulation on fake time; `parar_apos` raises the stop flag when that step's record arrives.
  async function simular(numero, modo, parar_apos = 0) {
    const registros = [];
    const instantes = [];
    const inicio = Date.now();
    const promessa = teste_previa(numero, modo, (p) => {
      registros.push(p);
      instantes.push(Date.now() - inicio);
      if (registros.length === parar_apos) estado_previa.cancelar = true;
    });
    let resultado = PENDENTE;
    promessa.then((r) => (resultado = r));
    await vi.advanceTimersByTimeAsync(60 * 1000);
    return { registros, instantes, resultado };
  }

  const celulas = (mapa, estado) => mapa.flatMap((e, i) => (e === estado ? [i] : []));

  test.each([
    ['rapido', 40, 40],
    ['completo', 100, 60],
  ])('the faulty disk 2, %s: the bad stretch, the counters, one record per step', async (modo, passos, intervalo) => {
    const { registros, instantes, resultado } = await simular(2, modo);
    expect(celulas(resultado.mapa, 'erro')).toEqual([144, 150, 155, 162, 180, 183, 189]);
    expect(celulas(resultado.mapa, 'lenta')).toHaveLength(13);
    expect(celulas(resultado.mapa, 'muito_lenta')).toHaveLength(6);
    expect(celulas(resultado.mapa, 'ok')).toHaveLength(374);
    expect(resultado).toMatchObject({ lentos: 19, muito_lentos: 0, erros: 7, cancelado: false, velocidade_media: 61 });
    expect(resultado.conclusao).toBe(mensagem_contagem('sup-nao-leram', 7));
    expect(registros).toHaveLength(passos);
    expect(instantes).toEqual(registros.map((_r, i) => i * intervalo));
    const ultimo = registros.at(-1);
    expect(ultimo).toMatchObject({ lentos: 19, erros: 7, muito_lentos: 0, velocidade: 61 });
    expect(ultimo.mapa).toEqual(resultado.mapa);
    for (const r of registros) expect(Object.keys(r)).toEqual(CHAVES.progresso);
  });

  test('quick test records: ten cells a step, sizes of 1000 blocks of 1 MiB, a map copied at each step', async () => {
    const { registros, resultado } = await simular(0, 'rapido');
    expect(registros.map((r) => celulas(r.mapa, 'ok').length)).toEqual(registros.map((_r, i) => 10 * (i + 1)));
    expect(registros[0]).toMatchObject({
      lidos: 25 * MIB, total: 1000 * MIB, blocos: 25, segundos: 0.6, velocidade: 148,
    });
    expect(registros[2].segundos).toBe(1.8);
    expect(registros.at(-1)).toMatchObject({ lidos: 1000 * MIB, blocos: 1000, segundos: 24 });
    expect(Object.keys(resultado)).toEqual(CHAVES.resultado);
    expect(resultado).toEqual({
      modo: 'rapido', tamanho: 1000204886016, lidos: 1000 * MIB, blocos: 0, lentos: 0, muito_lentos: 0, erros: 0,
      posicoes_com_erro: [], cancelado: false, segundos: 24, velocidade_media: 148,
      mapa: Array(400).fill('ok'), conclusao: traduzir('sup-nenhum-problema'),
    });
  });

  test('complete test records: four cells a step, sizes of the whole disk', async () => {
    const { registros, resultado } = await simular(3, 'completo');
    expect(celulas(registros[0].mapa, 'ok')).toEqual([0, 1, 2, 3]);
    expect(registros[0]).toMatchObject({ total: 64023257088, segundos: 52, blocos: Math.round(640232570.88 / MIB) });
    expect(registros.at(-1)).toMatchObject({ lidos: 64023257088, segundos: 5200 });
    expect(resultado).toMatchObject({
      tamanho: 64023257088, lidos: 64023257088, segundos: 5210, mapa: Array(400).fill('ok'),
    });
  });

  test.each([0, 1, 3])('disk %i reads all ok', async (numero) => {
    const { resultado } = await simular(numero, 'rapido');
    expect(resultado).toMatchObject({ lentos: 0, muito_lentos: 0, erros: 0, mapa: Array(400).fill('ok') });
  });

  test('a disk number no sample has is 10^12 bytes', async () => {
    const { registros, resultado } = await simular(7, 'completo');
    expect(resultado.tamanho).toBe(1e12);
    expect(registros[0].total).toBe(1e12);
  });

  test.each([
    ['rapido', 1, 10],
    ['rapido', 13, 130],
    ['completo', 33, 132],
    ['rapido', 40, 400],
  ])('%s stopped after step %i: cells from %i on are unread, lidos and segundos stay full', async (modo, k, desde) => {
    const { registros, resultado } = await simular(2, modo, k);
    expect(registros).toHaveLength(k);
    expect(resultado).not.toBe(PENDENTE);
    expect(resultado.mapa.findIndex((e) => e === 'nao_lida')).toBe(desde === 400 ? -1 : desde);
    expect(celulas(resultado.mapa, 'nao_lida')).toHaveLength(400 - desde);
    const rapido = modo === 'rapido';
    expect(resultado).toMatchObject({
      cancelado: true, lidos: rapido ? 1000 * MIB : 2000398934016, segundos: rapido ? 24 : 5210,
    });
  });

  test('a new test clears a stop raised before it', async () => {
    estado_previa.cancelar = true;
    const { registros, resultado } = await simular(0, 'rapido');
    expect(registros).toHaveLength(40);
    expect(resultado.cancelado).toBe(false);
  });

  describe('the parar address parameter', () => {
    test.each([
      ['?parar=0.5', 0, 20, false],
      ['?parar=0.5', 5, 5, false],
      ['?parar=-1', 0, 0, false],
      ['?parar=1', 0, 40, true],
      ['?parar=3', 0, 40, true],
      ['?parar=0', 0, 40, true],
      ['?parar=', 0, 40, true],
      ['?parar=abc', 0, 40, true],
      ['?parar=abc', 5, 5, true],
    ])('%s, stop after %i steps: %i records, settles: %s', async (busca, parar_apos, passos, termina) => {
      endereco(busca);
      const { registros, resultado } = await simular(1, 'rapido', parar_apos);
      expect(registros).toHaveLength(passos);
      expect(resultado !== PENDENTE).toBe(termina);
      if (passos) expect(celulas(registros.at(-1).mapa, 'ok')).toHaveLength(10 * passos);
    });
  });
});

describe('the nao_gravou address parameter', () => {
  test.each([
    ['?nao_gravou', [undefined, 'Access is denied. (os error 5)', undefined, undefined]],
    ['?disco=1', [undefined, undefined, undefined, undefined]],
  ])('%s: the hard disk says its reading was not saved, its count unchanged', (busca, erros) => {
    endereco(busca);
    const exames = dados_previa();
    expect(exames.map((e) => e.erro_ao_gravar)).toEqual(erros);
    expect(exames[1].leituras).toBe(14);
    expect(historico_previa('b2').registros).toHaveLength(14);
  });
});

describe('parametros_previa', () => {
  test.each([
    ['?disco=1', 1, false],
    ['?disco=', 0, false],
    ['?disco=abc', NaN, false],
    ['', null, false],
    ['?tela=teste', null, true],
    ['?disco=2&tela=teste', 2, true],
    ['?disco=2&tela=Teste', 2, false],
    ['?disco=%202%20', 2, false],
  ])('%j gives disco %s, teste %s', (busca, disco, teste) => {
    endereco(busca);
    expect(parametros_previa()).toEqual({ disco, teste });
  });

  test('neutral inside the shell', async () => {
    vi.stubGlobal('__KESTRUNE__', criar_interno_falso().interno);
    vi.resetModules();
    const { parametros_previa: dentro_da_casca } = await import('./previa.js');
    endereco('?disco=1&tela=teste');
    expect(dentro_da_casca()).toEqual({ disco: null, teste: false });
  });
});
