import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { SOBRE, adiado, exame } from './amostras_teste.js';

const chamadas = [];
const respostas = {};
vi.mock('./ponte.js', () => {
  const chamar = (nome) => (arg) => {
    chamadas.push([nome, arg]);
    return respostas[nome]?.(arg) ?? new Promise(() => {});
  };
  return {
    modo_previa: false,
    enviar_idioma: chamar('enviar_idioma'),
    ler_sobre: chamar('ler_sobre'),
    ler_exames: chamar('ler_exames'),
    ler_exames_traduzidos: chamar('ler_exames_traduzidos'),
    mudar_aviso: chamar('mudar_aviso'),
    controlar_janela: chamar('controlar_janela'),
  };
});
const direcoes = [];
vi.mock('./BarraTitulo.jsx', () => ({
  default: ({ mudar_idioma, alternar_tema }) => {
    direcoes.push(document.documentElement.dir);
    return (
      <header>
        <button onClick={() => mudar_idioma('de')}>idioma</button>
        <button onClick={() => mudar_idioma('fr')}>outro idioma</button>
        <button onClick={alternar_tema}>tema</button>
      </header>
    );
  },
}));

const { default: Aplicativo, escolher_disco, resultado_do_disco } = await import('./Aplicativo.jsx');

function nomes() {
  return chamadas.map(([nome]) => nome);
}

function selecionado() {
  return screen.queryAllByRole('option').find((o) => o.getAttribute('aria-selected') === 'true')
    ?.textContent;
}

beforeEach(() => {
  chamadas.length = 0;
  direcoes.length = 0;
  for (const k of Object.keys(respostas)) delete respostas[k];
  localStorage.clear();
  localStorage.setItem('idioma', 'en');
  document.documentElement.className = '';
  window.matchMedia = undefined;
});
afterEach(cleanup);

describe('start-up', () => {
  test('language, about and scan leave at once, in that order', () => {
    render(<Aplicativo />);
    expect(nomes()).toEqual(['enviar_idioma', 'ler_sobre', 'ler_exames']);
    expect(chamadas[0][1]).toBe('en');
  });

  test('a stored Arabic choice is right-to-left before the first paint', () => {
    localStorage.setItem('idioma', 'ar');
    render(<Aplicativo />);
    expect(direcoes[0]).toBe('rtl');
    expect(chamadas[0]).toEqual(['enviar_idioma', 'ar']);
  });

  test('a failed scan ends the reading look and keeps the list it had', async () => {
    const lista = [exame(0, 'bom')];
    let vez = 0;
    respostas.ler_exames = () => (vez++ === 0 ? Promise.resolve(lista) : Promise.reject('x'));
    render(<Aplicativo />);
    await screen.findByRole('option', { name: /Modelo 0/ });
    await act(async () => fireEvent.click(screen.getByText('Check again')));
    expect(screen.getByRole('option', { name: /Modelo 0/ })).toBeTruthy();
    expect(screen.getByText('Check again').disabled).toBe(false);
  });
});

describe('selection after a scan', () => {
  test.each([
    ['kept when still listed', 3, ['bom', 'critico', 'bom'], 3],
    ['first critical, even when not first', null, ['bom', 'atencao', 'critico', 'critico'], 3],
    ['first disk when none is critical', null, ['atencao', 'bom'], 1],
    ['first critical when the kept one is gone', 9, ['bom', 'critico'], 2],
    ['none for an empty list', 1, [], null],
  ])('%s', (_, sel, estados, esperado) => {
    const lista = estados.map((estado, i) => exame(i + 1, estado));
    expect(escolher_disco(sel, lista)).toBe(esperado);
  });

  test('a click made during the scan counts', async () => {
    const primeira = adiado();
    const segunda = adiado();
    const leituras = [primeira, segunda];
    respostas.ler_exames = () => leituras.shift().promessa;
    render(<Aplicativo />);
    await act(async () => primeira.resolve([exame(0, 'critico'), exame(1, 'bom')]));
    expect(selecionado()).toContain('Modelo 0');
    fireEvent.click(screen.getByText('Check again'));
    fireEvent.click(screen.getByText('Modelo 1'));
    await act(async () => segunda.resolve([exame(0, 'critico'), exame(1, 'bom')]));
    expect(selecionado()).toContain('Modelo 1');
  });
});

describe('language change', () => {
  test('during the first scan the translated list is not taken', async () => {
    const scan = adiado();
    respostas.ler_exames = () => scan.promessa;
    respostas.enviar_idioma = () => Promise.resolve();
    respostas.ler_exames_traduzidos = () => Promise.resolve([exame(7, 'bom')]);
    render(<Aplicativo />);
    await act(async () => fireEvent.click(screen.getByText('idioma')));
    expect(nomes()).toContain('ler_exames_traduzidos');
    expect(screen.queryAllByRole('option')).toHaveLength(0);
    await act(async () => scan.resolve([exame(0, 'bom')]));
    expect(screen.getAllByRole('option')).toHaveLength(1);
    expect(screen.getByRole('option', { name: /Modelo 0/ })).toBeTruthy();
  });

  test('an empty translated list replaces a full one; the selection keeps its number', async () => {
    respostas.ler_exames = () => Promise.resolve([exame(0, 'bom'), exame(1, 'critico')]);
    respostas.enviar_idioma = () => Promise.resolve();
    respostas.ler_exames_traduzidos = () => Promise.resolve([]);
    render(<Aplicativo />);
    await screen.findByRole('option', { name: /Modelo 1/ });
    await act(async () => fireEvent.click(screen.getByText('idioma')));
    expect(screen.queryAllByRole('option')).toHaveLength(0);
    respostas.ler_exames_traduzidos = () => Promise.resolve([exame(0, 'bom'), exame(1, 'critico')]);
    await act(async () => fireEvent.click(screen.getByText('outro idioma')));
    expect(selecionado()).toContain('Modelo 1');
  });
});

describe('theme', () => {
  test('follows a dark system without storing anything; one press stores light', async () => {
    window.matchMedia = (q) => ({ matches: q === '(prefers-color-scheme: dark)' });
    render(<Aplicativo />);
    expect(document.documentElement.classList.contains('dark')).toBe(true);
    expect(localStorage.getItem('tema')).toBeNull();
    await act(async () => fireEvent.click(screen.getByText('tema')));
    expect(document.documentElement.classList.contains('light')).toBe(true);
    expect(document.documentElement.classList.contains('dark')).toBe(false);
    expect(localStorage.getItem('tema')).toBe('claro');
  });

  test('a stored choice wins over the system; a throwing storage is ignored', () => {
    window.matchMedia = () => ({ matches: true });
    localStorage.setItem('tema', 'claro');
    render(<Aplicativo />);
    expect(document.documentElement.className).toBe('light');
    cleanup();
    const ler = vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
      throw new Error('no storage');
    });
    render(<Aplicativo />);
    expect(document.documentElement.className).toBe('dark');
    ler.mockRestore();
  });
});

describe('log-on switch without an about record', () => {
  test('a successful answer is not kept', async () => {
    respostas.ler_sobre = () => Promise.reject('no');
    respostas.ler_exames = () => Promise.resolve([]);
    respostas.mudar_aviso = () => Promise.resolve(true);
    render(<Aplicativo />);
    const chave = await screen.findByRole('switch');
    await act(async () => fireEvent.click(chave));
    expect(chave.getAttribute('aria-checked')).toBe('false');
  });

  test('with an about record the answered state is shown', async () => {
    respostas.ler_sobre = () => Promise.resolve(SOBRE);
    respostas.ler_exames = () => Promise.resolve([]);
    respostas.mudar_aviso = () => Promise.resolve(true);
    render(<Aplicativo />);
    await screen.findByText('version 0.1.1', { exact: false });
    const chave = screen.getByRole('switch');
    await act(async () => fireEvent.click(chave));
    expect(chave.getAttribute('aria-checked')).toBe('true');
  });
});

describe('a session result travels only with its own disk', () => {
  const resultado = { modo: 'rapido' };
  test.each([
    ['same number and id', { 2: { id: 'id2', resultado } }, [exame(2, 'bom')], resultado],
    ['same number, another disk', { 2: { id: 'outro', resultado } }, [exame(2, 'bom')], null],
    ['disk no longer listed', { 2: { id: 'id2', resultado } }, [exame(1, 'bom')], null],
    ['no list yet', { 2: { id: 'id2', resultado } }, null, null],
    ['never tested', {}, [exame(2, 'bom')], null],
  ])('%s', (_, resultados, exames, esperado) => {
    expect(resultado_do_disco(resultados, exames, 2)).toBe(esperado);
  });
});
