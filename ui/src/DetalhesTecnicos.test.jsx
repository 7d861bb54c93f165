import { cleanup, render } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, test } from 'vitest';
import DetalhesTecnicos from './DetalhesTecnicos.jsx';
import { exame } from './amostras_teste.js';
import { aplicar_idioma } from './idioma.js';

const atributo = (campos) => ({
  id: 5,
  nome: 'Reallocated sectors',
  atual: 100,
  pior: 100,
  limite: 36,
  bruto: 0,
  pre_falha: true,
  valor: '0 sectors',
  ...campos,
});

const NVME = {
  aviso_critico: 0,
  temperatura: 41,
  reserva: 100,
  reserva_minima: 10,
  usado: 6,
  lidos: 31_400_000_000_000,
  gravados: 24_800_000_000_000,
  ciclos: 1384,
  horas: 6120,
  desligamentos_sem_aviso: 41,
  erros_de_midia: 0,
  registros_de_erro: 12,
  minutos_quente: 0,
  minutos_critico: 0,
};

function detalhes({ atributos = [], nvme = null, serie = '', firmware = '' }) {
  const e = exame(0, 'bom', { serie, firmware });
  e.leitura = { ...e.leitura, atributos, nvme };
  render(<DetalhesTecnicos e={e} />);
  return document.querySelector('details');
}

const celulas = (tr) => [...tr.children].map((c) => c.textContent);

beforeEach(() => aplicar_idioma('en', false));
afterEach(cleanup);

describe('summary line', () => {
  test.each([
    ['', '', 'Technical details'],
    ['BV23A41K0072913', '', 'Technical details · serial BV23A41K0072913'],
    ['', '3B2QGXA7', 'Technical details · firmware 3B2QGXA7'],
    ['BV23A41K0072913', '3B2QGXA7', 'Technical details · serial BV23A41K0072913 · firmware 3B2QGXA7'],
  ])('serial %j, firmware %j', (serie, firmware, texto) => {
    const d = detalhes({ atributos: [atributo()], serie, firmware });
    expect(d.querySelector('summary').textContent).toBe(texto);
  });

  test('a closed card block whose chevron turns over 0.2 s', () => {
    const d = detalhes({ nvme: NVME });
    expect(d.className).toBe('card details');
    expect(d.open).toBe(false);
    const chev = d.querySelector('summary > svg');
    expect(chev.getAttribute('class').split(' ')).toEqual(expect.arrayContaining(['lucide-chevron-right', 'chev']));
    expect(chev.getAttribute('width')).toBe('15');
    expect(chev.style.transitionDuration).toBe('0.2s');
  });
});

describe('attribute table', () => {
  test('six columns with the engine labels, end-aligned and tabular where they should be', () => {
    const d = detalhes({ atributos: [atributo({ valor: '24 sectors', bruto: 24 })] });
    const tabela = d.querySelector(':scope > .tw > table.smart');
    const cab = tabela.querySelector('thead tr');
    expect(celulas(cab)).toEqual(['ID', 'Attribute', 'Current', 'Worst', 'Threshold', 'Value']);
    expect([...cab.children].map((c) => c.className)).toEqual(['', '', 'r', 'r', 'r', 'r']);
    const linha = tabela.querySelector('tbody tr');
    expect([...linha.children].map((c) => c.className)).toEqual(['num', '', 'r num', 'r num', 'r num', 'r num']);
    expect(celulas(linha)).toEqual(['5', 'Reallocated sectors', '100', '100', '36', '24 sectors']);
    expect(d.querySelectorAll('table')).toHaveLength(1);
  });

  test.each([
    ['at its threshold', 36, 36, true, '36'],
    ['one above it', 36, 37, false, '36'],
    ['threshold 1, current 1', 1, 1, true, '1'],
    ['threshold 253', 253, 100, true, '253'],
    ['no threshold', 0, 1, false, '–'],
    ['threshold 254', 254, 1, false, '254'],
    ['threshold 255', 255, 200, false, '255'],
    ['current 0', 36, 0, false, '36'],
  ])('%s: failing %s', (_, limite, atual, falha, celula) => {
    const d = detalhes({ atributos: [atributo({ limite, atual })] });
    const tr = d.querySelector('tbody tr');
    expect(tr.className).toBe(falha ? 'falha' : '');
    expect(tr.children[4].textContent).toBe(celula);
  });

  test.each([
    [0, '000000000000'],
    [6699, '000000001A2B'],
    [3413550, '00000034162E'],
    [2 ** 48 - 1, 'FFFFFFFFFFFF'],
  ])('without a value text, raw %d shows %s', (bruto, texto) => {
    const d = detalhes({ atributos: [atributo({ bruto, valor: '' })] });
    expect(d.querySelector('tbody tr').children[5].textContent).toBe(texto);
  });

  test('one row per attribute in the order sent; integers without grouping', () => {
    const d = detalhes({
      atributos: [atributo({ id: 194, atual: 113, pior: 99, limite: 0 }), atributo({ id: 1, atual: 1200, pior: 1000 })],
    });
    const linhas = [...d.querySelectorAll('tbody tr')].map(celulas);
    expect(linhas.map((l) => l[0])).toEqual(['194', '1']);
    expect(linhas[1].slice(2, 4)).toEqual(['1200', '1000']);
  });
});

describe('NVMe rows', () => {
  test('seven rows straight in the block, labels and values', () => {
    const d = detalhes({ nvme: { ...NVME, usado: 130 } });
    const tabela = d.querySelector(':scope > table.smart');
    expect(tabela.querySelector('thead')).toBeNull();
    expect(d.querySelector('.tw')).toBeNull();
    const linhas = [...tabela.querySelectorAll('tr')];
    expect(linhas.map(celulas)).toEqual([
      ['Available spare', '100% (minimum 10%)'],
      ['Life used', '130%'],
      ['Total read / written', '31.4 TB / 24.8 TB'],
      ['Times powered on', '1,384'],
      ['Unexpected power losses', '41'],
      ['Data errors', '0'],
      ['Error log entries', '12'],
    ]);
    expect(linhas.map((l) => [...l.children].map((c) => c.className))).toEqual(Array(7).fill(['', 'r']));
  });

  // JSON numbers above 2^53 have already lost their low digits; they show as the parsed number.
  test('counters beyond 2^53 are shown as the number that arrived, grouped', () => {
    const d = detalhes({ nvme: { ...NVME, ciclos: 2 ** 70, registros_de_erro: 18446744073709551616 } });
    const valores = [...d.querySelectorAll('tr')].map((l) => l.children[1].textContent);
    expect(valores[3]).toBe('1,180,591,620,717,411,300,000');
    expect(valores[6]).toBe('18,446,744,073,709,552,000');
  });

  test('the spare numbers follow the language', () => {
    aplicar_idioma('de', false);
    const d = detalhes({ nvme: { ...NVME, reserva: 1000, reserva_minima: 10 } });
    expect(d.querySelector('tr td.r').textContent).toBe('1.000 % (mindestens 10 %)');
  });
});
