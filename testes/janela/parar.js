// A complete test of disk 0 on the demo machine is still running 1.5 s after
// it starts; janela.py then clicks Stop for real, and the result, marked as
// stopped, must show while the test, hours long on that disk, would still be
// running. How long it took is said with the check, not held to a limit: a
// loaded machine may be slow to paint, and the stop itself is what is checked.
(() => {
  const { T, $, idioma, pausa, esperar, checar, pronto, ate_o_fim, centro } = window.__JANELA__;
  const linha = () => $('.teste-estado .small')?.textContent ?? '';

  pronto(
    ate_o_fim(async () => {
      idioma('en');
      await esperar(() => document.documentElement.lang === 'en');
      const exames = await window.__KESTRUNE__.invocar('exames_traduzidos', {});
      const { modelo } = exames.find((e) => e.disco.numero === 0).disco;
      [...document.querySelectorAll('.drow')].find((r) => $('.fname', r).textContent === modelo).click();
      await esperar(() => $('.drow[aria-selected=true] .fname')?.textContent === modelo);
      $('.dpanel > .acoes .btn-primary').click();
      await esperar(() => $('.btn-lg'));
      const completo = document.querySelectorAll('[role=radio]')[1];
      completo.click();
      await esperar(() => completo.getAttribute('aria-checked') === 'true');
      $('.btn-lg').click();

      await pausa(1500);
      const parar = $('.fim');
      const pct = Number($('.bigpct')?.firstChild?.textContent);
      await checar('completo ainda roda 1.5 s depois', parar != null && pct < 100, `${pct}% ${linha()}`);
      let clique = null;
      const ao_clicar = (ev) => {
        if (ev.target.closest?.('.fim')) clique = { t: performance.now(), real: ev.isTrusted };
      };
      document.addEventListener('click', ao_clicar, true);
      const vista = [window.innerWidth, window.innerHeight];
      await T.relatar(`parar ${JSON.stringify({ ponto: centro(parar), vista })}`);

      await esperar(() => clique && linha().includes('stopped before the end'), 20000);
      const ms = Math.round(performance.now() - clique.t);
      await checar(`parar mostra o resultado interrompido (${ms} ms depois do clique)`, clique.real, linha());
      await T.foto('parado.png');
    }),
  );
})();
