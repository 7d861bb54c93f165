// Test hook for bench/cliques.py, after testes/janela/comum.js: reports where the
// rows of the disks with a 400-reading history are; from then on notes, in every
// animation frame, the selected row, the disk the panel shows and the disk whose
// history bars are drawn, each change with the time (ms since the epoch) its frame
// was painted: the first task after the frame's own, and the time of each click.
// At the Pause key, once nothing has changed for two seconds, it reports them all
// with the clicks since the last report; Escape closes.
(() => {
  const { T, $, pronto, centro, esperar } = window.__JANELA__;
  const vistos = [];
  // When each click happened, by the input event's own time stamp: a click that
  // waited in the queue behind earlier work is timed from when it was made.
  let cliques = [];
  document.addEventListener('mousedown', (ev) => cliques.push(performance.timeOrigin + ev.timeStamp), true);
  const agora = () => {
    const painel = $('.dpanel .verdict bdi')?.textContent ?? null;
    const sel = $('.drow[aria-selected=true] .fname')?.textContent ?? null;
    return { sel, painel, barras: $('.dpanel .hist-linha') ? painel : null };
  };
  const notar = () => {
    const v = agora();
    const u = vistos.at(-1);
    if (!u || u.sel !== v.sel || u.painel !== v.painel || u.barras !== v.barras) {
      const visto = { t: null, ...v };
      vistos.push(visto);
      setTimeout(() => {
        visto.t = Date.now();
      });
    }
    requestAnimationFrame(notar);
  };
  pronto(async () => {
    await document.fonts.ready;
    const exames = await window.__KESTRUNE__.invocar('exames_traduzidos', {});
    const modelos = exames.filter((e) => e.leituras === 400).map((e) => e.disco.modelo);
    const linhas = [...document.querySelectorAll('.drow')].filter((l) => modelos.includes($('.fname', l).textContent));
    document.addEventListener('keydown', async (ev) => {
      if (ev.key === 'Escape') await T.sair(0);
      if (ev.key !== 'Pause') return;
      await esperar(() => Date.now() - (vistos.at(-1).t ?? Date.now()) > 2000, 60000);
      await T.relatar(`vistos ${JSON.stringify({ vistos, cliques })}`);
      cliques = [];
    });
    requestAnimationFrame(notar);
    await T.relatar(`linhas ${JSON.stringify({
      linhas: linhas.map((l) => ({ nome: $('.fname', l).textContent, ponto: centro(l) })),
      vista: [window.innerWidth, window.innerHeight],
    })}`);
  });
})();
