import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { adiado, exame, progresso_teste, resultado_teste } from './amostras_teste.js';
import { aplicar_idioma } from './idioma.js';

// Every start holds its reply back until the test settles it by hand.
const testes = [];
const cancelar_teste = vi.fn();
const abrir_endereco = vi.fn();
vi.mock('./ponte.js', () => ({
  ENDERECO_FERROWICK: 'https://ferrowick.example',
  testar_disco: (numero, modo, progresso) => {
    const pedido = { numero, modo, progresso, ...adiado() };
    testes.push(pedido);
    return pedido.promessa;
  },
  cancelar_teste: () => cancelar_teste() ?? Promise.resolve(),
  abrir_endereco: (url) => abrir_endereco(url) ?? Promise.resolve(),
  mudar_aviso: () => new Promise(() => {}),
}));
const { default: TelaTeste, CLASSE_BLOCO, porcentagem, segundos_restantes, texto_do_erro } = await import(
  './TelaTeste.jsx'
);

function tela(props = {}) {
  const acoes = { onFim: vi.fn(), onVoltar: vi.fn(), onRelatorio: vi.fn() };
  render(<TelaTeste exame={exame(3, 'bom')} anterior={null} {...acoes} {...props} />);
  return acoes;
}

function botao(nome) {
  return screen.queryByRole('button', { name: nome });
}

function comecar() {
  fireEvent.click(botao('Start test'));
  return testes.at(-1);
}

function registrar(pedido, registro) {
  act(() => pedido.progresso(registro));
}

async function terminar(pedido, resultado) {
  await act(async () => pedido.resolve(resultado));
}

async function falhar(pedido, erro) {
  await act(async () => pedido.reject(erro));
}

const pct = () => document.querySelector('.bigpct').textContent;
const largura = () => document.querySelector('.bar i').style.width;
const negrito = () => document.querySelector('.teste-estado b').textContent;
const linha = () => document.querySelector('.teste-estado .small').textContent;
const valores = () => [...document.querySelectorAll('.sv')].map((e) => e.textContent);
const caixa_de_erro = () => document.querySelector('.erro-box')?.textContent ?? null;
const escolhido = () => screen.getAllByRole('radio').find((r) => r.getAttribute('aria-checked') === 'true');

function contagem_do_mapa() {
  const contagem = {};
  for (const c of document.querySelectorAll('.mapa i')) contagem[c.className] = (contagem[c.className] ?? 0) + 1;
  return contagem;
}

beforeEach(() => {
  aplicar_idioma('en', false);
  testes.length = 0;
  cancelar_teste.mockReset();
  abrir_endereco.mockReset();
});
afterEach(cleanup);

describe('opening the screen', () => {
  test('a stored result shows at once: 100 %, its map, its statistics and the follow-up buttons', () => {
    const anterior = resultado_teste(
      { lentos: 2, muito_lentos: 1, erros: 1, velocidade_media: 61.5, lidos: 5_000_000_000 },
      { 0: 'erro', 1: 'lenta', 2: 'muito_lenta', 3: 'lenta', 399: 'nao_lida' },
    );
    tela({ anterior });
    expect(pct()).toBe('100%');
    expect(largura()).toBe('100%');
    expect(contagem_do_mapa()).toEqual({ bad: 1, slow: 2, slow2: 1, unread: 1, ok: 395 });
    expect(valores()).toEqual(['5 GB', '62 MB/s', '3', '1']);
    expect(negrito()).toBe('1 area could not be read');
    for (const nome of ['Test again', 'Create report', 'Copy with Ferrowick']) expect(botao(nome)).toBeTruthy();
    expect(botao('Stop')).toBeNull();
    expect(screen.queryAllByRole('radio')).toHaveLength(0);
    fireEvent.click(botao('Test again'));
    expect(escolhido().textContent).toContain('Quick test');
    expect(document.querySelector('.mapa')).toBeNull();
  });

  test('without a stored result the choice shows with the quick test chosen', () => {
    tela();
    expect(screen.getByRole('radiogroup', { name: 'Type of test' })).toBeTruthy();
    expect(escolhido().textContent).toContain('Quick test');
    expect(escolhido().textContent).toContain('Reads 1,000 points');
    expect(document.querySelector('.bigpct')).toBeNull();
  });

  test('the quick description writes its 1000 points in the page language', () => {
    aplicar_idioma('de', false);
    tela();
    expect(screen.getAllByRole('radio')[0].textContent).toContain('Liest 1.000 Stellen');
  });

  test.each([
    ['a model', 'Disco Azul 2TB', 'Disco Azul 2TB'],
    ['an empty model', '', 'Unnamed disk'],
  ])('the heading of a disk with %s is isolated', (_, modelo, texto) => {
    tela({ exame: exame(3, 'bom', { modelo }) });
    const titulo = screen.getByRole('heading', { level: 1 });
    expect(titulo.querySelector('bdi').textContent).toBe(texto);
  });
});

describe('the choice', () => {
  test.each([
    ['critico', ['completo'], true],
    ['critico', ['completo', 'rapido'], false],
    ['critico', [], false],
    ['atencao', ['completo'], false],
  ])('a %s disk after choosing %j shows the advice: %s', (estado, cliques, aviso) => {
    tela({ exame: exame(3, estado) });
    const nomes = { completo: /Full test/, rapido: /Quick test/ };
    for (const modo of cliques) fireEvent.click(screen.getByRole('radio', { name: nomes[modo] }));
    expect(document.querySelector('.advice') != null).toBe(aviso);
    expect(botao('Start test').disabled).toBe(false);
  });

  test('start sends the disk number, the chosen mode and a progress store', () => {
    tela();
    fireEvent.click(screen.getByRole('radio', { name: /Full test/ }));
    const pedido = comecar();
    expect(pedido.numero).toBe(3);
    expect(pedido.modo).toBe('completo');
    expect(typeof pedido.progresso).toBe('function');
  });
});

describe('a running test', () => {
  test.each([
    ['rapido', 'Reading samples across the disk…'],
    ['completo', 'Reading the whole disk…'],
  ])('before the first record (%s): 0 %, nothing read, 400 unread cells', (modo, texto) => {
    tela();
    if (modo === 'completo') fireEvent.click(screen.getByRole('radio', { name: /Full test/ }));
    comecar();
    expect(pct()).toBe('0%');
    expect(largura()).toBe('0%');
    expect(negrito()).toBe(texto);
    expect(linha()).toBe('starting…');
    expect(valores()).toEqual(['0', '– MB/s', '0', '0']);
    expect(contagem_do_mapa()).toEqual({ unread: 400 });
    expect(document.querySelector('.sv.danger')).toBeNull();
  });

  test.each([
    ['a third read', { lidos: 100, total: 300 }, '33%', '33.33333333333333%'],
    ['nothing to read', { lidos: 0, total: 0 }, '0%', '0%'],
    ['more read than planned', { lidos: 500, total: 400 }, '100%', '100%'],
    ['just under the end', { lidos: 999, total: 1000 }, '99%', '99.9%'],
  ])('percentage with %s', (_, campos, texto, barra) => {
    tela();
    registrar(comecar(), progresso_teste(campos));
    expect(pct()).toBe(texto);
    expect(largura()).toBe(barra);
  });

  test.each([
    ['nothing read yet', { lidos: 0, total: 400, segundos: 3 }, 'starting…'],
    ['a quarter in 10 s', { lidos: 100, total: 400, segundos: 10 }, 'about 30 s left'],
    ['half in 20 min', { lidos: 200, total: 400, segundos: 1200 }, 'about 20 min left'],
    ['everything read', { lidos: 400, total: 400, segundos: 10 }, 'starting…'],
  ])('remaining time with %s', (_, campos, texto) => {
    tela();
    registrar(comecar(), progresso_teste(campos));
    expect(linha()).toBe(texto);
  });

  test('each record replaces the last whole; unread blocks are marked danger', () => {
    tela();
    const pedido = comecar();
    registrar(
      pedido,
      progresso_teste({ lidos: 3_000_000, lentos: 4, muito_lentos: 2, erros: 3, velocidade: 1234.5 }, 40),
    );
    expect(valores()).toEqual(['3 MB', '1235 MB/s', '6', '3']);
    expect(document.querySelector('.sv.danger').textContent).toBe('3');
    expect(contagem_do_mapa()).toEqual({ ok: 40, unread: 360 });
    registrar(pedido, progresso_teste({ lidos: 2_000_000, velocidade: 12.49 }, 10));
    expect(valores()).toEqual(['2 MB', '12 MB/s', '0', '0']);
    expect(document.querySelector('.sv.danger')).toBeNull();
    expect(contagem_do_mapa()).toEqual({ ok: 10, unread: 390 });
  });

  test('a state outside the table gives a cell without a state class', () => {
    tela();
    const mapa = progresso_teste().mapa;
    mapa[5] = 'desconhecido';
    registrar(comecar(), progresso_teste({ mapa }));
    expect(document.querySelectorAll('.mapa i')[5].className).toBe('');
    expect(CLASSE_BLOCO.desconhecido).toBeUndefined();
  });

  test('back is disabled while running; stop stays enabled and only asks the core', async () => {
    const { onVoltar, onFim } = tela();
    const voltar = botao('Back to disks');
    expect(voltar.disabled).toBe(false);
    const pedido = comecar();
    expect(voltar.disabled).toBe(true);
    fireEvent.click(voltar);
    expect(onVoltar).not.toHaveBeenCalled();
    fireEvent.click(botao('Stop'));
    fireEvent.click(botao('Stop'));
    expect(cancelar_teste).toHaveBeenCalledTimes(2);
    expect(botao('Stop').disabled).toBe(false);
    expect(onFim).not.toHaveBeenCalled();
    await terminar(pedido, resultado_teste({ cancelado: true }));
    expect(voltar.disabled).toBe(false);
    fireEvent.click(voltar);
    expect(onVoltar).toHaveBeenCalledTimes(1);
  });

  test('a failed stop request is not shown', async () => {
    cancelar_teste.mockReturnValue(Promise.reject('no'));
    tela();
    comecar();
    await act(async () => fireEvent.click(botao('Stop')));
    expect(caixa_de_erro()).toBeNull();
  });
});

describe('the result', () => {
  test.each([
    ['unread in quick mode', { erros: 2, lentos: 1 }, 'erro-box', 'triangle-alert', 'Some areas of the disk could not be read.', false],
    ['slow in quick mode', { lentos: 1 }, 'summary-box', 'circle-question-mark', 'Some areas were slow', true],
    ['very slow in full mode', { modo: 'completo', muito_lentos: 1 }, 'summary-box', 'circle-question-mark', 'Some areas were slow', false],
    ['clean in full mode', { modo: 'completo' }, 'summary-box', 'circle-check', 'Every area that was read', false],
    ['clean in quick mode', {}, 'summary-box', 'circle-check', 'Every area that was read', true],
  ])('%s', async (_, campos, classe, icone, texto, amostras) => {
    const { onFim } = tela();
    const pedido = comecar();
    const resultado = resultado_teste(campos);
    await terminar(pedido, resultado);
    expect(onFim).toHaveBeenCalledWith(resultado);
    const caixa = document.querySelector('.wrap > .acoes').previousElementSibling;
    expect(caixa.className).toBe(classe);
    expect(caixa.querySelector('svg').getAttribute('class')).toContain('lucide-' + icone);
    expect(caixa.textContent.startsWith(texto)).toBe(true);
    expect(caixa.textContent.includes(' The quick test only reads samples')).toBe(amostras);
    expect(botao('Copy with Ferrowick') != null).toBe(campos.erros > 0);
    expect(document.querySelector('.sv.danger') != null).toBe(campos.erros > 0);
  });

  test('the copy button opens the backup site', () => {
    tela({ anterior: resultado_teste({ erros: 1 }) });
    fireEvent.click(botao('Copy with Ferrowick'));
    expect(abrir_endereco).toHaveBeenCalledWith('https://ferrowick.example');
  });

  test('a stopped clean test reads 100 % and tells the stop only in its status lines', async () => {
    tela();
    const pedido = comecar();
    registrar(pedido, progresso_teste({ lidos: 100, total: 400 }, 100));
    const resultado = resultado_teste({ cancelado: true, lidos: 104_857_600, segundos: 3 }, { 300: 'nao_lida' });
    await terminar(pedido, resultado);
    expect(pct()).toBe('100%');
    expect(largura()).toBe('100%');
    expect(negrito()).toBe('Test stopped, no problems so far');
    expect(linha()).toBe('Quick test · 105 MB read in 3 s · stopped before the end');
    expect(document.querySelector('.summary-box').textContent).toBe(
      'Every area that was read answered normally, without errors. The quick test only reads samples; to check the whole disk, run the full test.',
    );
    expect(contagem_do_mapa()).toEqual({ ok: 399, unread: 1 });
  });

  test('the bold line is made in the page language, not taken from the core', async () => {
    tela({ anterior: resultado_teste({ lentos: 2, modo: 'completo', segundos: 4000 }) });
    expect(negrito()).toBe('2 slow areas, no errors');
    expect(linha()).toBe('Full test · 1 GB read in 1 h 06 min');
  });

  test('again keeps the mode last chosen; report asks the root', async () => {
    const { onRelatorio } = tela();
    fireEvent.click(screen.getByRole('radio', { name: /Full test/ }));
    await terminar(comecar(), resultado_teste({ modo: 'completo' }));
    fireEvent.click(botao('Create report'));
    expect(onRelatorio).toHaveBeenCalledTimes(1);
    fireEvent.click(botao('Test again'));
    expect(escolhido().textContent).toContain('Full test');
    expect(testes).toHaveLength(1);
  });

  test('a new run starts from nothing: no old map, statistics or percentage', async () => {
    tela({ anterior: resultado_teste({ erros: 3 }, { 0: 'erro' }) });
    fireEvent.click(botao('Test again'));
    comecar();
    expect(pct()).toBe('0%');
    expect(valores()).toEqual(['0', '– MB/s', '0', '0']);
    expect(contagem_do_mapa()).toEqual({ unread: 400 });
  });
});

describe('a failed start', () => {
  test.each([
    [
      'an ErroTeste that could not open',
      { erro: 'abrir', mensagem: 'Access is denied.' },
      'Windows did not allow the disk to be opened for reading (Access is denied.).',
    ],
    ['an internal ErroTeste', { erro: 'interno', mensagem: 'job ended' }, 'The test stopped due to an unexpected error (job ended).'],
    ['a plain text', 'invalid args `numero` for command `testar`', 'invalid args `numero` for command `testar`'],
    ['a text that names erro', 'erro', 'erro'],
    ['an Error', new Error('boom'), 'Error: boom'],
    ['null', null, 'null'],
  ])('%s: back to the choice with the error below it', async (_, erro, texto) => {
    const { onFim } = tela();
    fireEvent.click(screen.getByRole('radio', { name: /Full test/ }));
    const pedido = comecar();
    registrar(pedido, progresso_teste({ lidos: 100, total: 400 }, 100));
    await falhar(pedido, erro);
    expect(caixa_de_erro().startsWith(texto)).toBe(true);
    expect(escolhido().textContent).toContain('Full test');
    expect(document.querySelector('.mapa')).toBeNull();
    expect(onFim).not.toHaveBeenCalled();
    expect(botao('Back to disks').disabled).toBe(false);
  });

  test('the next start clears the error', async () => {
    tela();
    await falhar(comecar(), 'x');
    expect(caixa_de_erro()).toBe('x');
    comecar();
    expect(caixa_de_erro()).toBeNull();
  });
});

describe('derived values', () => {
  test.each([
    [null, null, 0],
    [null, { lidos: 5, total: 0 }, 0],
    [null, { lidos: 1, total: 8 }, 12.5],
    [null, { lidos: 9, total: 8 }, 100],
    [{}, { lidos: 1, total: 8 }, 100],
  ])('percentage of result %j and progress %j', (resultado, progresso, esperado) => {
    expect(porcentagem(resultado, progresso)).toBe(esperado);
  });

  test.each([
    [null, null],
    [{ lidos: 0, total: 10, segundos: 5 }, null],
    [{ lidos: 10, total: 10, segundos: 5 }, null],
    [{ lidos: 11, total: 10, segundos: 5 }, null],
    [{ lidos: 2, total: 10, segundos: 5 }, 20],
  ])('remaining seconds of %j', (progresso, esperado) => {
    expect(segundos_restantes(progresso)).toBe(esperado);
  });

  test('an object with an unknown kind of error shows its own message', () => {
    expect(texto_do_erro({ erro: 'outro', mensagem: 'm' })).toBe('m');
  });
});
