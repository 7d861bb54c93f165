// Tells janela.py where the rows of the disks with a 400-reading history are
// and when each of its clicks between them has shown its disk; at the Pause key it
// presses after them, how many histories the clicks loaded, and closes.
(() => {
  const { T, $, pronto, centro, pausa } = window.__JANELA__;
  const historicos = async () => (await T.comandos()).filter((c) => c === 'historico').length;
  pronto(async () => {
    const exames = await window.__KESTRUNE__.invocar('exames_traduzidos', {});
    const modelos = exames.filter((e) => e.leituras === 400).map((e) => e.disco.modelo);
    const linhas = [...document.querySelectorAll('.drow')].filter((l) => modelos.includes($('.fname', l).textContent));
    const antes = await historicos();
    let cliques = 0;
    // A click counts once the panel shows its disk, as a person sees the screen
    // change before clicking again.
    const painel_mostra = (nome, depois) => {
      if ($('.dpanel .verdict bdi')?.textContent === nome) depois();
      else requestAnimationFrame(() => painel_mostra(nome, depois));
    };
    const ao_clicar = (ev) => {
      const linha = ev.target.closest?.('.drow');
      if (linha) painel_mostra($('.fname', linha).textContent, () => T.relatar(`clique ${++cliques}`));
    };
    document.addEventListener('click', ao_clicar, true);
    document.addEventListener('keydown', async (ev) => {
      if (ev.key !== 'Pause') return;
      // The last panel asks for its history just after it is painted.
      let carregados = (await historicos()) - antes;
      for (const fim = Date.now() + 3000; carregados < cliques && Date.now() < fim; await pausa(50)) {
        carregados = (await historicos()) - antes;
      }
      await T.relatar(`carregados ${carregados}`);
      await T.sair(0);
    });
    await T.relatar(`linhas ${JSON.stringify({ linhas: linhas.map(centro), vista: [window.innerWidth, window.innerHeight] })}`);
  });
})();
