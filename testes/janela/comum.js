// Shared by the window tests' hooks: waits, page helpers, and one line per check on stdout
// ("ok <name>" or "falha <name>: <detail>"), read by janela.py.
window.__JANELA__ = (() => {
  const T = window.__KESTRUNE_TESTE__;
  const pausa = (ms) => new Promise((r) => setTimeout(r, ms));
  const esperar = async (f, ms = 20000) => {
    for (const fim = Date.now() + ms; Date.now() < fim; await pausa(50)) {
      const v = f();
      if (v) return v;
    }
    throw new Error('timed out');
  };
  const $ = (seletor, raiz = document) => raiz.querySelector(seletor);
  // An element's centre in the page, where janela.py clicks it.
  const centro = (el) => {
    const r = el.getBoundingClientRect();
    return [Math.round(r.left + r.width / 2), Math.round(r.top + r.height / 2)];
  };
  // The interface's own language picker, as a person would use it.
  const idioma = (codigo) => {
    const lista = $('.tb-lang select');
    lista.value = codigo;
    lista.dispatchEvent(new Event('change', { bubbles: true }));
  };
  const checar = async (nome, condicao, detalhe = '') =>
    T.relatar(condicao ? `ok ${nome}` : `falha ${nome}: ${detalhe}`);
  // The error value of a call that must fail.
  const erro_de = (p) => p.then((v) => ({ resolveu: v }), (e) => e);
  const pronto = (fn) => window.addEventListener('load', async () => {
    try {
      await esperar(() => document.querySelectorAll('.drow').length > 0);
      await fn();
    } catch (e) {
      await T.relatar(`falha hook: ${e}`);
    }
  });
  // A failed step ends the program at once; janela.py sees the missing checks.
  const ate_o_fim = (passos) => async () => {
    try {
      await passos();
    } catch (e) {
      const tela = document.querySelector('.app')?.innerText.replace(/\s+/g, ' ').slice(0, 600);
      await T.relatar(`falha hook: ${e} (${tela})`);
    } finally {
      await T.sair(0);
    }
  };
  return { T, $, centro, idioma, pausa, esperar, checar, erro_de, pronto, ate_o_fim };
})();
