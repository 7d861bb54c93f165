// The shell makes each reply in the script context WebKit handed out last, and
// asks for it anew when that is over a second old: WebKit drops the context it
// reads replies in once unused for ten seconds. Replies made in a context WebKit
// has dropped get their text freed twice, and the program dies. Every reply
// below is the same 400-reading history: 300 held back past the drop, the page
// silent until they come; a few hundred in a row; then some held back for about
// a second, on both sides of the shell's limit, and for a few seconds. Each must
// come back whole, and the window must stay up.
(() => {
  const { T, checar, pronto, ate_o_fim } = window.__JANELA__;
  const K = () => window.__KESTRUNE__;
  const ESPERAS = [900, 950, 990, 1010, 1050, 1100, 1200, 3000, 4000];
  pronto(
    ate_o_fim(async () => {
      const exames = await K().invocar('exames_traduzidos', {});
      const { id } = exames.find((e) => e.leituras === 400).disco;
      const historico = () => K().invocar('historico', { id });
      const texto = JSON.stringify(await historico());

      const parados = await Promise.all(Array.from({ length: 300 }, (_, i) => T.adiar(12500 + 10 * i, texto)));
      const inteiros = parados.filter((p) => p === texto).length;
      await checar('300 respostas depois de 12.5 s parada', inteiros === 300, inteiros);

      let iguais = 0;
      for (let i = 0; i < 300; i++) {
        iguais += JSON.stringify(await historico()) === texto;
        iguais += (await T.adiar(0, texto)) === texto;
      }
      await checar('600 respostas iguais em seguida', iguais === 600, iguais);

      const erradas = [];
      for (const ms of ESPERAS) {
        if ((await T.adiar(ms, texto)) !== texto) erradas.push(ms);
        for (let i = 0; i < 20; i++) if (JSON.stringify(await historico()) !== texto) erradas.push(`${ms}+${i}`);
      }
      await checar('respostas perto de 1 s e de alguns segundos', erradas.length === 0, erradas.join());
    }),
  );
})();
