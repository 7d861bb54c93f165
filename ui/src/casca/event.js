// Events of the shell: listen for a named event from any window, listen once,
// emit. Loaded on demand.
import { esquecer, invocar, registrar } from './nucleo.js';

// Listens for `evento`; `fn` receives `{event, payload, id}`. Resolves, once the
// shell has confirmed, to `parar`, which drops the callback at once and then
// asks the shell to forget the listener. A refused subscription rejects with
// the shell's error value and leaves nothing registered.
async function escutar(evento, fn, uma_vez) {
  let parado = false;
  let parar = null;
  // A one-shot listener stops itself after its event; the shell's reply to that
  // clean-up has no one waiting for it.
  const parar_sozinho = () => parar?.().catch(() => {});
  const handler = registrar((ev) => {
    if (parado) return;
    if (uma_vez) {
      parado = true;
      parar_sozinho();
    }
    fn(ev);
  }, uma_vez);
  let eventId;
  try {
    eventId = await invocar('plugin:event|listen', { event: evento, target: { kind: 'Any' }, handler });
  } catch (erro) {
    esquecer(handler);
    throw erro;
  }
  let enviado = false;
  parar = () => {
    parado = true;
    if (enviado) return Promise.resolve();
    enviado = true;
    esquecer(handler);
    return invocar('plugin:event|unlisten', { event: evento, eventId });
  };
  if (parado) parar_sozinho();
  return parar;
}

export function ouvir(evento, fn) {
  return escutar(evento, fn, false);
}

export function ouvir_uma_vez(evento, fn) {
  return escutar(evento, fn, true);
}

// Raises an event through the shell.
export function emitir(evento, dados) {
  return invocar('plugin:event|emit', { event: evento, payload: dados });
}
