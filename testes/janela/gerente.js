// Reports where the window test should press, then stays until the window closes.
(() => {
  const { T, pronto, centro } = window.__JANELA__;
  pronto(async () => {
    await document.fonts.ready;
    const barra = document.querySelector('.titlebar');
    const acoes = document.querySelector('.tb-actions').getBoundingClientRect();
    const chip = document.querySelector('.src-chip').getBoundingClientRect();
    const botoes = document.querySelectorAll('.winctl button');
    const pontos = {
      vazio: [Math.round((chip.right + acoes.left) / 2), Math.round(barra.getBoundingClientRect().height / 2)],
      marca: centro(document.querySelector('.wordmark')),
      minimizar: centro(botoes[0]),
      maximizar: centro(botoes[1]),
      fechar: centro(botoes[2]),
      vista: [window.innerWidth, window.innerHeight],
    };
    await T.relatar(`pontos ${JSON.stringify(pontos)}`);
  });
})();
