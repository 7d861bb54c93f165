import { act, cleanup, render } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { adiado, exame } from './amostras_teste.js';
import { aplicar_idioma } from './idioma.js';
import { RESUMO_VAZIO } from './previa.js';

const ler_historico = vi.fn();
vi.mock('./ponte.js', () => ({ ler_historico: (id) => ler_historico(id) }));
const { default: CartaoHistorico } = await import('./CartaoHistorico.jsx');

const DIA = 86400;
const T0 = Date.UTC(2026, 0, 2) / 1000;

const resumo = (campos = {}) => ({ ...RESUMO_VAZIO, ...campos });
const registro = (dia, estado = 'bom', campos = {}) => ({ quando: T0 + dia * DIA, estado, resumo: resumo(campos) });
const historico = (registros) => ({ modelo: 'M', serie: 'S', registros });

// The exam of disk `id` after `leituras` readings, the first and the previous one given.
function com_leituras(id, leituras, { primeira = null, anterior = null, estado = 'bom', campos = {}, ...extra } = {}) {
  const e = exame(0, estado, { id }, { leituras, primeira, anterior, ...extra });
  e.diagnostico = { ...e.diagnostico, resumo: resumo(campos) };
  return e;
}

// Renders and lets the history reply settle.
async function mostrar(e) {
  let r;
  await act(async () => {
    r = render(<CartaoHistorico e={e} />);
  });
  return r;
}

const cabecalho = () => document.querySelector('.hist-h span.muted.small').textContent;
const frase = () => document.querySelector('.hist > p.muted.small').textContent;
const barras = () => [...document.querySelectorAll('.hist-linha > i')].map((i) => [i.className, i.title]);

const PARADOS = 'Defects have not gone up since the first reading.';
const subiram = (qtd) =>
  `Defects have gone up by ${qtd} since the first reading. A number that only goes up is a sign that the disk is getting worse.`;

beforeEach(() => {
  aplicar_idioma('en', false);
  ler_historico.mockReset();
});
afterEach(cleanup);

describe('showing the history', () => {
  test('no readings: nothing at all and no call', async () => {
    const { container } = await mostrar(com_leituras('a', 0));
    expect(container.innerHTML).toBe('');
    expect(ler_historico).not.toHaveBeenCalled();
  });

  test('the first reading: the count alone, no bar line, nothing went up', async () => {
    ler_historico.mockResolvedValue(historico([registro(0)]));
    await mostrar(com_leituras('a', 1));
    expect(ler_historico.mock.calls).toEqual([['a']]);
    const h = document.querySelector('.hist.card > .hist-h');
    expect(h.querySelector('svg').getAttribute('class')).toContain('lucide-rotate-ccw-clock');
    expect(h.querySelector('b').textContent).toBe('Reading history');
    expect(cabecalho()).toBe('1 reading');
    expect(document.querySelector('.hist-linha')).toBeNull();
    expect(frase()).toBe(PARADOS);
  });

  test('the second reading: both dates and two bars with their tooltips', async () => {
    ler_historico.mockResolvedValue(historico([registro(0), registro(4, 'atencao', { pendentes: 1 })]));
    await mostrar(com_leituras('a', 2, { primeira: registro(0), anterior: registro(0) }));
    expect(cabecalho()).toBe('2 readings since 1/2/2026 · compared with 1/2/2026');
    expect(document.querySelector('.hist-linha').getAttribute('aria-label')).toBe('State at each reading');
    expect(barras()).toEqual([
      ['est-bom', '1/2/2026: Good'],
      ['est-atencao', '1/6/2026: Warning'],
    ]);
    expect(frase()).toBe(subiram(1));
  });

  test('only the previous reading known: the comparison without a start date', async () => {
    ler_historico.mockResolvedValue(historico([]));
    await mostrar(com_leituras('a', 3, { anterior: registro(9) }));
    expect(cabecalho()).toBe('3 readings · compared with 1/11/2026');
  });

  test('75 records: the last 60 bars, oldest first', async () => {
    const estados = ['bom', 'atencao', 'critico'];
    const registros = Array.from({ length: 75 }, (_, i) => registro(i, estados[i % 3]));
    ler_historico.mockResolvedValue(historico(registros));
    await mostrar(com_leituras('a', 75, { primeira: registros[0], anterior: registros[73] }));
    const b = barras();
    expect(b).toHaveLength(60);
    expect(b[0]).toEqual(['est-bom', '1/17/2026: Good']);
    expect(b[59]).toEqual(['est-critico', '3/17/2026: Critical']);
  });

  test.each([
    ['the rise of the reallocated and pending counts', { realocados: 2 }, { realocados: 5, pendentes: 1 }, subiram(4)],
    ['unreadable sectors alone do not count', { ilegiveis: 0 }, { ilegiveis: 40 }, PARADOS],
    ['media errors count', { erros_de_midia: 0 }, { erros_de_midia: 1184 }, subiram('1,184')],
    ['a fall says nothing went up', { realocados: 9 }, { realocados: 2 }, PARADOS],
    ['no change', { realocados: 3 }, { realocados: 3 }, PARADOS],
  ])('%s', async (_, primeiro, ultimo, texto) => {
    ler_historico.mockResolvedValue(historico([registro(0, 'bom', primeiro), registro(1), registro(2, 'bom', ultimo)]));
    await mostrar(com_leituras('a', 3));
    expect(frase()).toBe(texto);
  });

  test('a failed call keeps the header and says nothing went up', async () => {
    ler_historico.mockRejectedValue('unreadable');
    await mostrar(com_leituras('a', 5, { primeira: registro(0) }));
    expect(cabecalho()).toBe('5 readings since 1/2/2026');
    expect(document.querySelector('.hist-linha')).toBeNull();
    expect(frase()).toBe(PARADOS);
  });
});

// A reading the core could not save: its reason is said under the header, and the count is
// the one the file holds.
describe('a reading that was not saved', () => {
  const NEGADO = 'Access is denied. (os error 5)';
  const nao_gravada = () => document.querySelector('.hist > p.hist-erro');

  test.each([
    ['with earlier readings: said beside the count, the rest as before', 1, { primeira: registro(0), anterior: registro(0) },
      '1 reading since 1/2/2026 · compared with 1/2/2026', PARADOS],
    ['the first reading ever: the card still shows, with nothing to compare', 0, {}, '0 readings', null],
  ])('%s', async (_, leituras, registros, titulo, sentenca) => {
    ler_historico.mockResolvedValue(historico([registro(0)]));
    await mostrar(com_leituras('a', leituras, { ...registros, erro_ao_gravar: NEGADO }));
    expect(cabecalho()).toBe(titulo);
    expect(nao_gravada().textContent).toBe(`This reading was not added to the history (${NEGADO}).`);
    expect(nao_gravada().querySelector('svg').getAttribute('class')).toContain('lucide-circle-alert');
    expect(document.querySelector('.hist > p.muted.small')?.textContent ?? null).toBe(sentenca);
    expect(ler_historico).toHaveBeenCalledTimes(leituras > 0 ? 1 : 0);
  });

  test('in Arabic the reason stays whole between its isolates', async () => {
    aplicar_idioma('ar', false);
    ler_historico.mockResolvedValue(historico([]));
    await mostrar(com_leituras('a', 2, { erro_ao_gravar: NEGADO }));
    expect(nao_gravada().textContent).toBe(`لم يُحفظ هذا الفحص في السجل (\u2068${NEGADO}\u2069).`);
  });

  test('a saved reading says nothing of it', async () => {
    ler_historico.mockResolvedValue(historico([registro(0)]));
    await mostrar(com_leituras('a', 1));
    expect(nao_gravada()).toBeNull();
  });
});

describe('when the history is loaded', () => {
  const subiu = historico([registro(0, 'bom', { realocados: 0 }), registro(1, 'critico', { realocados: 50 })]);

  test.each([
    ['before', ['a', 'b']],
    ['after', ['b', 'a']],
  ])("disk A's reply, released %s disk B's, is dropped", async (_, ordem) => {
    const pedidos = { a: adiado(), b: adiado() };
    const respostas = {
      a: historico([registro(0, 'bom', { realocados: 0 }), registro(1, 'critico', { realocados: 50 })]),
      b: historico([registro(0), registro(1), registro(2)]),
    };
    ler_historico.mockImplementation((id) => pedidos[id].promessa);
    const { rerender } = await mostrar(com_leituras('a', 2));
    await act(async () => rerender(<CartaoHistorico e={com_leituras('b', 4, { primeira: registro(0) })} />));
    for (const id of ordem) await act(async () => pedidos[id].resolve(respostas[id]));
    expect(cabecalho()).toBe('4 readings since 1/2/2026');
    expect(barras().map(([c]) => c)).toEqual(['est-bom', 'est-bom', 'est-bom']);
    expect(frase()).toBe(PARADOS);
    expect(ler_historico.mock.calls).toEqual([['a'], ['b']]);
  });

  test('back on a disk whose new call fails, its earlier history goes', async () => {
    ler_historico.mockResolvedValueOnce(historico([registro(0), registro(1)]));
    const { rerender } = await mostrar(com_leituras('a', 2));
    ler_historico.mockRejectedValue('busy');
    await act(async () => rerender(<CartaoHistorico e={com_leituras('b', 2)} />));
    await act(async () => rerender(<CartaoHistorico e={com_leituras('a', 2)} />));
    expect(ler_historico).toHaveBeenCalledTimes(3);
    expect(barras()).toEqual([]);
    expect(frase()).toBe(PARADOS);
  });

  // Quick clicks between disks: the bars come in the same frame as the rest of the panel. A disk
  // whose file is full keeps its count at every new reading, so only the exam's state or defects
  // tell that a scan in between changed it.
  test.each([
    ['the same reading: its bars at once, before the new reply', com_leituras('a', 2), ['est-bom', 'est-critico'], subiram(50)],
    ['a new reading: nothing until the new reply', com_leituras('a', 3), [], PARADOS],
    ['a new state under the same count: nothing until the new reply', com_leituras('a', 2, { estado: 'critico' }), [], PARADOS],
    ['new defects under the same count: nothing until the new reply', com_leituras('a', 2, { campos: { realocados: 7 } }), [], PARADOS],
  ])('back on a disk shown before, %s', async (_, de_novo, estados, texto) => {
    ler_historico.mockResolvedValueOnce(subiu).mockReturnValue(new Promise(() => {}));
    const { rerender } = await mostrar(com_leituras('a', 2));
    rerender(<CartaoHistorico e={com_leituras('b', 2)} />);
    rerender(<CartaoHistorico e={de_novo} />);
    expect(barras().map(([c]) => c)).toEqual(estados);
    expect(frase()).toBe(texto);
    expect(ler_historico.mock.calls).toEqual([['a'], ['b'], ['a']]);
  });

  test('while the new disk loads, the old bars are gone', async () => {
    ler_historico.mockResolvedValueOnce(subiu).mockReturnValue(new Promise(() => {}));
    const { rerender } = await mostrar(com_leituras('a', 2));
    expect(barras()).toHaveLength(2);
    rerender(<CartaoHistorico e={com_leituras('b', 2)} />);
    expect(barras()).toEqual([]);
    expect(frase()).toBe(PARADOS);
  });

  test('a change of language renders again without a call', async () => {
    ler_historico.mockResolvedValue(subiu);
    const { rerender } = await mostrar(com_leituras('a', 2, { estado: 'critico', campos: { realocados: 50 } }));
    aplicar_idioma('de', false);
    await act(async () =>
      rerender(<CartaoHistorico e={com_leituras('a', 2, { estado: 'critico', campos: { realocados: 50 } })} />),
    );
    expect(ler_historico).toHaveBeenCalledTimes(1);
    expect(barras()).toEqual([
      ['est-bom', '2.1.2026: Gut'],
      ['est-critico', '3.1.2026: Kritisch'],
    ]);
  });

  test('a new reading with a new count reloads; the same reading again does not', async () => {
    ler_historico.mockResolvedValue(subiu);
    const { rerender } = await mostrar(com_leituras('a', 2));
    await act(async () => rerender(<CartaoHistorico e={com_leituras('a', 2)} />));
    expect(ler_historico).toHaveBeenCalledTimes(1);
    await act(async () => rerender(<CartaoHistorico e={com_leituras('a', 3)} />));
    expect(ler_historico).toHaveBeenCalledTimes(2);
  });

  // A same-day re-read replaces the last record and keeps the count.
  test.each([
    ['another state', { estado: 'critico' }],
    ['another defect total', { campos: { pendentes: 3 } }],
  ])('a re-read under the same count with %s reloads once', async (_, mudanca) => {
    ler_historico.mockResolvedValueOnce(historico([registro(0), registro(1, 'bom')]));
    const { rerender } = await mostrar(com_leituras('a', 2));
    ler_historico.mockResolvedValueOnce(historico([registro(0), registro(1, 'critico', { pendentes: 3 })]));
    await act(async () => rerender(<CartaoHistorico e={com_leituras('a', 2, mudanca)} />));
    await act(async () => rerender(<CartaoHistorico e={com_leituras('a', 2, mudanca)} />));
    expect(ler_historico).toHaveBeenCalledTimes(2);
    expect(barras().map(([c]) => c)).toEqual(['est-bom', 'est-critico']);
    expect(frase()).toBe(subiram(3));
  });

  // Disk A had 0 reallocated sectors at its first reading and 50 at its second; a same-day
  // re-read finds 60. The bars of the file before it would not show that reading.
  test.each([
    ['its reply shows the new file', (p) => p.resolve(historico([registro(0), registro(1, 'critico', { realocados: 60 })])), 2, subiram(60)],
    ['a failed reload shows none', (p) => p.reject('busy'), 0, PARADOS],
  ])('a re-read under the same count shows no bars until its reply; %s', async (_, responder, n, texto) => {
    const critico = (realocados) => com_leituras('a', 2, { estado: 'critico', campos: { realocados } });
    ler_historico.mockResolvedValueOnce(subiu);
    const { rerender } = await mostrar(critico(50));
    expect(frase()).toBe(subiram(50));
    const pedido = adiado();
    ler_historico.mockReturnValueOnce(pedido.promessa);
    await act(async () => rerender(<CartaoHistorico e={critico(60)} />));
    expect(ler_historico).toHaveBeenCalledTimes(2);
    expect(barras()).toEqual([]);
    expect(frase()).toBe(PARADOS);
    await act(async () => responder(pedido));
    expect(barras()).toHaveLength(n);
    expect(frase()).toBe(texto);
  });

  test('a re-read that only changed unreadable sectors keeps the history', async () => {
    ler_historico.mockResolvedValue(subiu);
    const { rerender } = await mostrar(com_leituras('a', 2));
    await act(async () => rerender(<CartaoHistorico e={com_leituras('a', 2, { campos: { ilegiveis: 8 } })} />));
    expect(ler_historico).toHaveBeenCalledTimes(1);
    expect(barras()).toHaveLength(2);
  });
});
