// A stand-in for the shell's `window.__KESTRUNE__` for tests: it records every
// command, keeps the callback registry like the shell does, answers
// `plugin:event|listen` and `…|unlisten` itself, and asks `responder(cmd, args)`
// for every reply: a promise, or undefined for the shell's own answer (an event
// id for listen, null otherwise).
export function criar_interno_falso(responder = () => undefined) {
  const enviados = [];
  const callbacks = new Map();
  const ouvintes = new Map();
  let proximo_id = 1;
  let proximo_evento = 100;

  const interno = {
    invocar(cmd, args) {
      enviados.push({ cmd, args });
      const resposta = responder(cmd, args);
      if (resposta !== undefined) return resposta;
      if (cmd === 'plugin:event|listen') {
        const id = proximo_evento++;
        ouvintes.set(id, args);
        return Promise.resolve(id);
      }
      if (cmd === 'plugin:event|unlisten') ouvintes.delete(args.eventId);
      return Promise.resolve(null);
    },
    registrar(fn, uma_vez) {
      const id = proximo_id++;
      callbacks.set(id, { fn, uma_vez });
      return id;
    },
    esquecer(id) {
      callbacks.delete(id);
    },
    chamar(id, dados) {
      const callback = callbacks.get(id);
      if (!callback) return;
      if (callback.uma_vez) callbacks.delete(id);
      callback.fn(dados);
    },
    janela: { rotulo: 'main' },
  };

  // Raises an event the way the shell does: one call per listener of that name.
  function disparar(evento, payload) {
    for (const [id, args] of [...ouvintes]) {
      if (args.event === evento) interno.chamar(args.handler, { event: evento, payload, id });
    }
  }

  return { interno, enviados, callbacks, ouvintes, disparar, nomes: () => enviados.map((e) => e.cmd) };
}
