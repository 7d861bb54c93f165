// Test hook that breaks the window's start-up into the page's stages: run
// build/kestrune on the demo machine with KESTRUNE_TESTE_JS pointing here. Prints
// one line "estagios <json>", every time in ms from the process start: the entry
// page's request and response, the end of parsing, the root's first content, the
// first disk row in the document, each animation frame until then, and the first
// painted row; then the program ends. The web view keeps no resource timings for
// the program's own scheme, so the files' times are the shell's to tell.
(() => {
  const T = window.__KESTRUNE_TESTE__;
  const desde_o_inicio = () => Date.now() - T.inicio;
  const e = { quadros: [] };
  const marcar = (nome) => {
    if (!(nome in e)) e[nome] = desde_o_inicio();
  };
  document.addEventListener('DOMContentLoaded', () => marcar('analisada'));
  new MutationObserver(() => {
    if (document.getElementById('root')?.firstChild) marcar('montado');
    if (document.querySelector('.drow')) marcar('linha');
  }).observe(document, { childList: true, subtree: true });
  const quadro = () => {
    e.quadros.push(desde_o_inicio());
    if (!document.querySelector('.drow')) return requestAnimationFrame(quadro);
    requestAnimationFrame(async () => {
      marcar('pintado');
      const [pagina] = performance.getEntriesByType('navigation');
      const base = performance.timeOrigin - T.inicio;
      const em = (ms) => Math.round(base + ms);
      if (pagina) e.pagina = [em(pagina.startTime), em(pagina.responseEnd)];
      await T.relatar(`estagios ${JSON.stringify(e)}`);
      T.sair(0);
    });
  };
  requestAnimationFrame(quadro);
})();
