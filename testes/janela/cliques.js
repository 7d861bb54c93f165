// Tells janela.py where the rows of the disks with a 400-reading history are
// and when each of its clicks between them arrives; at the Pause key it
// presses after them, how many histories the clicks loaded, and closes.
(() => {
  const { T, $, pronto, centro } = window.__JANELA__;
  const historicos = async () => (await T.comandos()).filter((c) => c === 'historico').length;
  pronto(async () => {
    const exames = await window.__KESTRUNE__.invocar('exames_traduzidos', {});
    const modelos = exames.filter((e) => e.leituras === 400).map((e) => e.disco.modelo);
    const linhas = [...document.querySelectorAll('.drow')].filter((l) => modelos.includes($('.fname', l).textContent));
    const antes = await historicos();
    let cliques = 0;
    const ao_clicar = (ev) => {
      if (ev.target.closest?.('.drow')) T.relatar(`clique ${++cliques}`);
    };
    document.addEventListener('click', ao_clicar, true);
    document.addEventListener('keydown', async (ev) => {
      if (ev.key !== 'Pause') return;
      await T.relatar(`carregados ${(await historicos()) - antes}`);
      await T.sair(0);
    });
    await T.relatar(`linhas ${JSON.stringify({ linhas: linhas.map(centro), vista: [window.innerWidth, window.innerHeight] })}`);
  });
})();
