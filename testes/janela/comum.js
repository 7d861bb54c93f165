// Shared by the window tests' hooks: waits, and one line per check on stdout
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
  return { T, pausa, esperar, checar, erro_de, pronto };
})();
