// The current window and its operations. Loaded on demand; no command is sent
// to find the window, its label comes with the page.
import { ouvir } from './event.js';
import { invocar, rotulo_janela } from './nucleo.js';

export function janela_atual() {
  const label = rotulo_janela();
  return {
    rotulo: label,
    minimizar: () => invocar('plugin:window|minimize', { label }),
    alternar_maximizar: () => invocar('plugin:window|toggle_maximize', { label }),
    fechar: () => invocar('plugin:window|close', { label }),
    // Events that reach this window, with the same stop function as `ouvir`.
    ouvir: (evento, fn) => ouvir(evento, fn),
  };
}
