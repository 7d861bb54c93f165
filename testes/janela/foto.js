// Test hook (KESTRUNE_TESTE_JS): waits for the disk list, writes janela.png in
// the working folder and closes the window.
(() => {
  const T = window.__KESTRUNE_TESTE__;
  const pausa = (ms) => new Promise((r) => setTimeout(r, ms));
  window.addEventListener('load', async () => {
    while (!document.querySelector('.drow')) await pausa(50);
    await document.fonts.ready;
    await pausa(300);
    await T.foto('janela.png');
    await window.__KESTRUNE__.invocar('plugin:window|close', { label: 'main' });
  });
})();
