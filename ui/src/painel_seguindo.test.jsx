import { act, renderHook } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { PAUSA_DA_RAJADA_MS, usar_disco_do_painel } from './painel_seguindo.js';

// The root's selection with the panel that follows it.
function usar_tela() {
  const [sel, setSel] = useState(null);
  const [painel, escolher] = usar_disco_do_painel(sel, setSel);
  return { sel, setSel, painel, escolher };
}

describe('the panel follows the selected row', () => {
  let agora;
  beforeEach(() => {
    vi.useFakeTimers();
    agora = 10_000;
    vi.spyOn(performance, 'now').mockImplementation(() => agora);
  });
  afterEach(() => {
    vi.useRealTimers();
    vi.restoreAllMocks();
  });

  const montar = () => renderHook(usar_tela);
  const clicar = (tela, disco, depois_de_ms) => {
    agora += depois_de_ms;
    act(() => tela.result.current.escolher(disco, agora));
  };
  const esperar = (ms) => {
    agora += ms;
    act(() => vi.advanceTimersByTime(ms));
  };

  test('a click after a pause, and a row the program picks, show their panel in the same render', () => {
    const tela = montar();
    act(() => tela.result.current.setSel(0));
    expect(tela.result.current.painel).toBe(0);
    clicar(tela, 2, 10);
    expect(tela.result.current.painel).toBe(2);
    clicar(tela, 1, PAUSA_DA_RAJADA_MS);
    expect(tela.result.current.painel).toBe(1);
  });

  test('in a run of quick clicks the rows follow each one and the panel the pause after the last', () => {
    const tela = montar();
    clicar(tela, 0, 1000);
    for (const disco of [1, 2, 4, 0, 1, 2]) {
      clicar(tela, disco, 160);
      expect(tela.result.current.sel).toBe(disco);
      expect(tela.result.current.painel).toBe(0);
    }
    esperar(PAUSA_DA_RAJADA_MS - 1);
    expect(tela.result.current.painel).toBe(0);
    esperar(1);
    expect(tela.result.current.painel).toBe(2);
    clicar(tela, 4, PAUSA_DA_RAJADA_MS);
    expect(tela.result.current.painel).toBe(4);
  });

  test('a run that ends on the panel shown keeps it, and no late timer moves it', () => {
    const tela = montar();
    clicar(tela, 0, 1000);
    clicar(tela, 1, 100);
    clicar(tela, 0, 100);
    esperar(10 * PAUSA_DA_RAJADA_MS);
    expect(tela.result.current.painel).toBe(0);
  });

  test('clicks handled late, or together after a long paint, are timed by when they were made', () => {
    const tela = montar();
    clicar(tela, 0, 1000);
    agora += 600;
    act(() => tela.result.current.escolher(1, agora - 300));
    act(() => tela.result.current.escolher(2, agora - 140));
    expect(tela.result.current.painel).toBe(1);
    esperar(PAUSA_DA_RAJADA_MS - 1);
    expect(tela.result.current.painel).toBe(1);
    esperar(1);
    expect(tela.result.current.painel).toBe(2);
  });

  test('a scan that picks another row right after a click shows it at once', () => {
    const tela = montar();
    clicar(tela, 0, 1000);
    clicar(tela, 1, 100);
    act(() => tela.result.current.setSel(3));
    expect(tela.result.current.painel).toBe(3);
  });
});
