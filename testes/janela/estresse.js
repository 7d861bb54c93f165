// Large replies, one after another: the 400-reading history of a disk (about
// 95 KB a reply), the translated scan, and an unknown command whose 128 KB name
// comes back in its error. The window must come through all of them.
(() => {
  const { checar, erro_de, pronto, ate_o_fim } = window.__JANELA__;
  const K = () => window.__KESTRUNE__;
  pronto(
    ate_o_fim(async () => {
      const exames = await K().invocar('exames_traduzidos', {});
      const { disco } = exames.find((e) => e.leituras === 400);
      let registros = 0;
      for (let i = 0; i < 1500; i++) registros = (await K().invocar('historico', { id: disco.id })).registros.length;
      await checar('historico 1500 vezes', registros === 400, registros);
      let discos = 0;
      for (let i = 0; i < 300; i++) discos = (await K().invocar('exames_traduzidos', {})).length;
      await checar('exames_traduzidos 300 vezes', discos === exames.length, discos);
      const nome = 'x'.repeat(128 * 1024);
      let e;
      for (let i = 0; i < 30; i++) e = await erro_de(K().invocar(nome, {}));
      await checar('comando de 128 KB 30 vezes', e === `Command ${nome} not found`, String(e).slice(0, 60));
    }),
  );
})();
