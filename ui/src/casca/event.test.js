import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';

import { emitir, ouvir, ouvir_uma_vez } from './event.js';
import { criar_interno_falso } from './interno_falso.js';

let falso;
const instalar = (responder) => {
  falso = criar_interno_falso(responder);
  vi.stubGlobal('__KESTRUNE__', falso.interno);
};

beforeEach(() => instalar());
afterEach(() => vi.unstubAllGlobals());

describe('ouvir', () => {
  test('listens for the event from any window with a registered handler and hands each event on', async () => {
    const recebidos = [];
    await ouvir('progresso', (ev) => recebidos.push(ev));
    const [{ cmd, args }] = falso.enviados;
    expect(cmd).toBe('plugin:event|listen');
    expect(args).toEqual({ event: 'progresso', target: { kind: 'Any' }, handler: expect.any(Number) });
    expect(falso.callbacks.has(args.handler)).toBe(true);

    falso.disparar('progresso', { lidos: 1 });
    falso.disparar('outro', { lidos: 2 });
    falso.disparar('progresso', { lidos: 3 });
    expect(recebidos).toEqual([
      { event: 'progresso', payload: { lidos: 1 }, id: 100 },
      { event: 'progresso', payload: { lidos: 3 }, id: 100 },
    ]);
  });

  test('parar drops the callback before the shell is asked to unlisten, with the id the shell gave', async () => {
    const fn = vi.fn();
    const parar = await ouvir('progresso', fn);
    const { handler } = falso.enviados[0].args;
    let registrado_ao_enviar;
    falso.interno.invocar = ((original) => (cmd, args) => {
      registrado_ao_enviar = falso.callbacks.has(handler);
      return original(cmd, args);
    })(falso.interno.invocar);

    const pendente = parar();
    // Dropped at once: an event delivered while the unlisten is in flight goes nowhere.
    falso.interno.chamar(handler, { event: 'progresso', payload: {}, id: 100 });
    await pendente;
    expect(registrado_ao_enviar).toBe(false);
    expect(falso.enviados.at(-1)).toEqual({ cmd: 'plugin:event|unlisten', args: { event: 'progresso', eventId: 100 } });
    expect(fn).not.toHaveBeenCalled();

    await parar();
    expect(falso.nomes().filter((c) => c === 'plugin:event|unlisten')).toHaveLength(1);
  });

  test('a refused subscription rejects with the shell value as it came and leaves no callback behind', async () => {
    const recusa = { motivo: 'negado' };
    instalar((cmd) => (cmd === 'plugin:event|listen' ? Promise.reject(recusa) : undefined));
    await expect(ouvir('progresso', () => {})).rejects.toBe(recusa);
    expect(falso.callbacks.size).toBe(0);
  });
});

describe('ouvir_uma_vez', () => {
  test('delivers one event, then unlistens by itself', async () => {
    const fn = vi.fn();
    await ouvir_uma_vez('progresso', fn);
    expect(falso.callbacks.get(falso.enviados[0].args.handler).uma_vez).toBe(true);
    falso.disparar('progresso', 'a');
    falso.disparar('progresso', 'b');
    await Promise.resolve();
    expect(fn.mock.calls).toEqual([[{ event: 'progresso', payload: 'a', id: 100 }]]);
    expect(falso.nomes()).toEqual(['plugin:event|listen', 'plugin:event|unlisten']);
  });
});

test('emitir sends the event name and its payload', async () => {
  await emitir('progresso', { x: 1 });
  expect(falso.enviados).toEqual([{ cmd: 'plugin:event|emit', args: { event: 'progresso', payload: { x: 1 } } }]);
});
