// The page side of the shell's script interface. The shell defines a frozen
// `window.__KESTRUNE__` before any page script runs; everything that reaches
// it goes through here, so the event and window modules share this one copy.

function interno() {
  return window.__KESTRUNE__;
}

// Sends a command to the shell. Every command carries an argument object, an
// empty one when it takes none. The promise resolves with the reply or rejects
// with the error value exactly as the shell parsed it.
export function invocar(cmd, args = {}) {
  return interno().invocar(cmd, args);
}

// Registers a callback that the shell calls by its numeric id; with `uma_vez`
// the shell forgets it after the first call.
export function registrar(fn, uma_vez = false) {
  return interno().registrar(fn, uma_vez);
}

export function esquecer(id) {
  interno().esquecer(id);
}

// The label of the window this page lives in.
export function rotulo_janela() {
  return interno().janela.rotulo;
}
