import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { SOBRE, exame } from './amostras_teste.js';
import { aplicar_idioma } from './idioma.js';

const { default: TelaDiscos } = await import('./TelaDiscos.jsx');

function tela(props = {}) {
  const acoes = { onSel: vi.fn(), onLer: vi.fn(), onTestar: vi.fn(), onRelatorio: vi.fn(), onAviso: vi.fn() };
  const aviso = { ocupado: false, erro: null };
  render(<TelaDiscos sobre={null} exames={null} lendo={false} aviso={aviso} sel={null} {...acoes} {...props} />);
  return acoes;
}

beforeEach(() => {
  aplicar_idioma('en', false);
});
afterEach(cleanup);

describe('heading', () => {
  test.each([
    ['before the first list', null, 'Reading the disks…'],
    ['an empty list', [], 'Your disks are healthy'],
    ['only disks without data', ['sem_dados', 'sem_dados'], 'Your disks are healthy'],
    ['a worsened good disk does not count', [['bom', true]], 'Your disks are healthy'],
    ['one critical disk', ['critico'], '1 disk needs attention'],
    ['critical, warning and good', ['critico', 'atencao', 'bom'], '2 disks need attention'],
  ])('%s', (_, estados, texto) => {
    const exames = estados?.map((e, i) =>
      Array.isArray(e) ? exame(i, e[0], {}, { piorou: e[1] }) : exame(i, e),
    );
    tela({ exames });
    expect(screen.getByRole('heading', { level: 1 }).textContent).toBe(texto);
  });
});

describe('looks', () => {
  test.each([
    [null, true, 'loader', true, 'Querying the S.M.A.R.T. of each disk…'],
    [null, false, 'refresh-cw', false, 'Querying the S.M.A.R.T. of each disk…'],
    [[], false, 'refresh-cw', false, 'No disks found'],
    [[exame(0, 'bom')], true, 'loader', true, 'Modelo 0'],
  ])('exames %j, lendo %s', (exames, lendo, icone, desligado, conteudo) => {
    const { onLer } = tela({ exames, lendo });
    const botao = screen.getByRole('button', { name: /Check again/ });
    expect(botao.disabled).toBe(desligado);
    expect(botao.querySelector('svg').getAttribute('class')).toContain('lucide-' + icone);
    expect(screen.getByRole('listbox', { name: 'Disks' }).textContent).toContain(conteudo);
    expect(screen.getByText('Choose a disk on the left.')).toBeTruthy();
    fireEvent.click(botao);
    expect(onLer).toHaveBeenCalledTimes(desligado ? 0 : 1);
  });
});

describe('banners', () => {
  test.each([
    [null, []],
    [SOBRE, []],
    [{ ...SOBRE, aberto_pelo_aviso: true }, ['erro-box aviso-ligar']],
    [{ ...SOBRE, admin: false }, ['erro-box']],
    [{ ...SOBRE, admin: false, aberto_pelo_aviso: true }, ['erro-box aviso-ligar', 'erro-box']],
  ])('%j', (sobre, classes) => {
    tela({ sobre, exames: [] });
    const caixas = [...document.querySelectorAll('.wrap > .erro-box')];
    expect(caixas.map((c) => c.className)).toEqual(classes);
  });

  test('the log-on banner reads as one run, bold first', () => {
    tela({ sobre: { ...SOBRE, aberto_pelo_aviso: true }, exames: [] });
    const faixa = document.querySelector('.aviso-ligar');
    expect(faixa.querySelector('b').textContent).toBe('The check at computer startup found a problem.');
    expect(faixa.textContent).toContain('problem. See below');
  });
});

describe('rows', () => {
  const lista = [
    exame(0, 'critico', { tipo: 'nvme', barramento: 'nvme', bytes: 1_000_204_886_016, letras: ['C:'] }, { piorou: true }),
    exame(1, 'bom', { tipo: 'hd', barramento: 'usb', bytes: 2_000_398_934_016, letras: ['E:'] }),
    exame(2, 'sem_dados', { tipo: 'desconhecido', barramento: 'usb', bytes: 64_023_257_088, letras: ['F:'], modelo: '' }),
  ];

  test('classes, selection, names, detail lines and chips', () => {
    const { onSel } = tela({ exames: lista, sel: 1 });
    const linhas = screen.getAllByRole('option');
    expect(linhas.map((l) => l.getAttribute('aria-selected'))).toEqual(['false', 'true', 'false']);
    expect(linhas.map((l) => l.querySelector('.ftype').className)).toEqual([
      'ftype est-critico',
      'ftype est-bom',
      'ftype est-sem_dados',
    ]);
    expect(linhas.map((l) => l.querySelector('.ftype svg').getAttribute('class'))).toEqual([
      expect.stringContaining('lucide-cpu'),
      expect.stringContaining('lucide-usb'),
      expect.stringContaining('lucide-usb'),
    ]);
    expect(linhas.map((l) => l.querySelector('.fname bdi').textContent)).toEqual([
      'Modelo 0',
      'Modelo 1',
      'Unnamed disk',
    ]);
    expect(linhas.map((l) => l.querySelector('.fsub').textContent)).toEqual([
      '\u2068SSD NVMe\u2069 · \u20661 TB\u2069 · \u2066C:\u2069',
      '\u2068HD\u2069 · \u20662 TB\u2069 · \u2066E:\u2069 · \u2068USB\u2069',
      '\u2068USB disk\u2069 · \u206664 GB\u2069 · \u2066F:\u2069',
    ]);
    expect(linhas.map((l) => [l.querySelector('.chip').className, l.querySelector('.chip').textContent])).toEqual([
      ['chip danger', 'Critical · got worse'],
      ['chip ok', 'Good'],
      ['chip neutral', 'No information'],
    ]);
    fireEvent.click(linhas[2]);
    expect(onSel).toHaveBeenCalledWith(2);
  });

  test('core texts are shown as text, never as markup', () => {
    tela({ exames: [exame(0, 'bom', { modelo: '<img src=x onerror=alert(1)>' })] });
    expect(document.querySelector('.fname img')).toBeNull();
    expect(screen.getByText('<img src=x onerror=alert(1)>')).toBeTruthy();
  });
});

test('footer shows the version only with an about record', () => {
  tela({ sobre: SOBRE, exames: [] });
  expect(screen.getByText('version 0.1.1', { exact: false })).toBeTruthy();
  cleanup();
  tela({ exames: [] });
  expect(document.querySelector('.wrap > p:last-child').textContent).toBe('');
});

describe('log-on card', () => {
  const chave = () => screen.getByRole('switch', { name: 'Check at computer startup' });
  const caixa = () => document.querySelector('.aviso-card .erro-box');
  const PARADO = { ocupado: false, erro: null };

  test.each([
    ['on and idle', { ...SOBRE, aviso_ao_ligar: true }, PARADO, ['toggle on', 'true', false], null],
    ['running its command', SOBRE, { ocupado: true, erro: null }, ['toggle', 'false', true], null],
    ['after a failure', SOBRE, { ocupado: false, erro: 'denied <b>x</b>' }, ['toggle', 'false', false], 'denied <b>x</b>'],
    ['without an about record', null, PARADO, ['toggle', 'false', false], null],
    ['where the check is not available', { ...SOBRE, windows: false }, PARADO, ['toggle', 'false', true], null],
  ])('%s', (_, sobre, aviso, [classe, marcado, desligado], erro) => {
    tela({ sobre, aviso, exames: [] });
    expect([chave().className, chave().getAttribute('aria-checked'), chave().disabled]).toEqual([classe, marcado, desligado]);
    expect(caixa()?.textContent ?? null).toBe(erro);
  });

  test('a click asks for the opposite of what the switch shows', () => {
    const { onAviso } = tela({ sobre: { ...SOBRE, aviso_ao_ligar: true }, exames: [] });
    fireEvent.click(chave());
    expect(onAviso).toHaveBeenCalledWith(false);
  });
});
