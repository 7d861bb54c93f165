import { afterEach, expect, test, vi } from 'vitest';

import { invocar } from './nucleo.js';

afterEach(() => vi.unstubAllGlobals());

test('every command carries an argument object, and the reply or error value comes back untouched', async () => {
  const erro = { erro: 'abrir', mensagem: 'x' };
  const invocar_shell = vi.fn((cmd) => (cmd === 'testar' ? Promise.reject(erro) : Promise.resolve([1])));
  vi.stubGlobal('__KESTRUNE__', { invocar: invocar_shell });
  await expect(invocar('sobre')).resolves.toEqual([1]);
  await expect(invocar('testar', { numero: 0 })).rejects.toBe(erro);
  expect(invocar_shell.mock.calls).toEqual([
    ['sobre', {}],
    ['testar', { numero: 0 }],
  ]);
});
