// Test hook for bench/janela.py: "pintado <ms>" from the process start to the
// first painted disk row, then the program ends a second later.
(() => {
  const T = window.__KESTRUNE_TESTE__;
  const olhar = () => {
    if (!document.querySelector('.drow')) return requestAnimationFrame(olhar);
    requestAnimationFrame(async () => {
      await T.relatar(`pintado ${Date.now() - T.inicio}`);
      setTimeout(() => T.sair(0), 1000);
    });
  };
  requestAnimationFrame(olhar);
})();
