// The program end to end in the window: choose a disk, open its test screen, run a quick
// test to its result, make the report from there, then switch to German and see the
// result's texts follow without a new test. janela.py checks the written file and
// what the system was asked to open.
(() => {
  const { T, $, idioma, esperar, checar, pronto, ate_o_fim } = window.__JANELA__;
  const MODELO = 'Haldor HLD1000K7';
  const contar = async (nome) => (await T.comandos()).filter((c) => c === nome).length;
  // React takes a field's text through the element's own value setter and an input event.
  const digitar = (campo, texto) => {
    Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(campo, texto);
    campo.dispatchEvent(new Event('input', { bubbles: true }));
  };
  const estado = () => ({
    pct: $('.bigpct')?.textContent,
    negrito: $('.teste-estado b')?.textContent,
    linha: $('.teste-estado .small')?.textContent,
  });

  pronto(
    ate_o_fim(async () => {
      idioma('en');
      await esperar(() => document.documentElement.lang === 'en');
      const linha = [...document.querySelectorAll('.drow')].find((r) => $('.fname', r).textContent === MODELO);
      await checar('disco listado', linha != null, MODELO);
      linha.click();
      await esperar(() => $('.drow[aria-selected=true] .fname')?.textContent === MODELO);
      $('.dpanel > .acoes .btn-primary').click();

      const comecar = await esperar(() => $('.btn-lg'));
      const primeira_opcao = $('[role=radio]');
      await checar(
        'tela de teste',
        $('h1 bdi')?.textContent === MODELO && primeira_opcao.getAttribute('aria-checked') === 'true',
        $('h1')?.textContent,
      );
      comecar.click();
      // A quick test of the demo machine takes a few seconds.
      await esperar(() => !$('.fim') && $('.acoes .btn-outline'), 300000);
      const antes = estado();
      const celulas = [...document.querySelectorAll('.mapa i')].map((c) => c.className);
      await checar(
        'resultado',
        antes.pct === '100%' && celulas.length === 400 && !celulas.includes('unread'),
        JSON.stringify({ antes, celulas: celulas.length }),
      );

      document.querySelectorAll('.acoes .btn-outline')[1].click();
      const dialogo = await esperar(() => $('[role=dialog]'));
      await checar(
        'dialogo com o teste',
        $('.dialogo-h p', dialogo).textContent.includes('the result of its read test'),
        $('.dialogo-h p', dialogo).textContent,
      );
      digitar($('#feito'), 'Oficina Sul');
      $('.dialogo-f .btn-primary', dialogo).click();
      await esperar(() => $('.summary-box, .erro-box', dialogo), 60000);
      await checar('relatorio gerado', $('.erro-box', dialogo) == null, dialogo.textContent);
      await checar('um relatorio', (await contar('relatorio')) === 1);
      $('.dialogo-f .btn-ghost', dialogo).click();
      await esperar(() => !$('[role=dialog]'));

      idioma('de');
      await esperar(() => estado().negrito !== antes.negrito);
      const depois = estado();
      await checar(
        'alemao sem novo teste',
        depois.pct === '100%' && depois.linha.startsWith('Schneller Test') && (await contar('testar')) === 1,
        JSON.stringify({ antes, depois }),
      );
      await T.foto('teste.png');
    }),
  );
})();
