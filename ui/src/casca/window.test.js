import { afterEach, expect, test, vi } from 'vitest';

import { criar_interno_falso } from './interno_falso.js';
import { janela_atual } from './window.js';

afterEach(() => vi.unstubAllGlobals());

test('the current window comes from the page metadata and each operation names it', async () => {
  const falso = criar_interno_falso();
  falso.interno.janela = { rotulo: 'outra' };
  vi.stubGlobal('__KESTRUNE__', falso.interno);
  const janela = janela_atual();
  expect(falso.enviados).toEqual([]);
  expect(janela.rotulo).toBe('outra');
  await janela.minimizar();
  await janela.alternar_maximizar();
  await janela.fechar();
  expect(falso.enviados).toEqual([
    { cmd: 'plugin:window|minimize', args: { label: 'outra' } },
    { cmd: 'plugin:window|toggle_maximize', args: { label: 'outra' } },
    { cmd: 'plugin:window|close', args: { label: 'outra' } },
  ]);
});
