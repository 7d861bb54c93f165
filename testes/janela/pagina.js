// The page inside the shell: origin, first requests, the bridge's errors, the
// policy, progress events before their reply, and navigation kept in place.
(() => {
  const { T, pausa, esperar, checar, erro_de, pronto } = window.__JANELA__;
  const K = () => window.__KESTRUNE__;
  pronto(async () => {
    await checar('protocolo', location.protocol === 'kestrune:', location.href);
    await checar('seguro', window.isSecureContext === true && location.origin === 'kestrune://app', location.origin);
    await checar('titulo', document.title === 'Kestrune', document.title);
    await checar('raiz', document.getElementById('root').childElementCount > 0);
    const primeiros = (await T.comandos()).slice(0, 3).join(',');
    await checar('primeiros', primeiros === 'definir_idioma,sobre,exames', primeiros);
    const linhas = document.querySelectorAll('.drow').length;
    await checar('linhas', linhas === 6, String(linhas)); // the demo machine's disks

    const chave_errada = await window.webkit.messageHandlers.kestrune.postMessage(
      JSON.stringify({ cmd: 'sobre', key: 'x'.repeat(20), args: {} }));
    await checar('chave', chave_errada === '{"ok":false,"e":"Invalid invoke key"}', chave_errada);
    const textos = [
      ['Sobre', {}, 'Command Sobre not found'],
      ['plugin:window|maximize', { label: 'main' }, 'Command plugin:window|maximize not allowed by ACL'],
      ['plugin:window|title', { label: 'main' }, 'Command plugin:window|title not implemented'],
    ];
    for (const [cmd, args, esperado] of textos) {
      const e = await erro_de(K().invocar(cmd, args));
      await checar(`erro ${cmd}`, e === esperado, JSON.stringify(e));
    }

    // The key stays in the shell script's closure: the object is frozen and
    // fixed, and a toJSON planted on every object sees no request body.
    const interno = K();
    window.__KESTRUNE__ = null;
    const vistos = [];
    Object.prototype.toJSON = function () { vistos.push(Object.keys(this).join()); return this; };
    const sobre = await K().invocar('sobre', {});
    delete Object.prototype.toJSON;
    await checar('chave-guardada', K() === interno && Object.isFrozen(interno) &&
      sobre !== null && !vistos.some((v) => v.includes('key')), JSON.stringify(vistos));

    // A request of the test hook with a field of the wrong type or value is answered with an error.
    const gancho = window.webkit.messageHandlers.kestrune_teste;
    const errados = [
      [{ op: 'sair', codigo: 'x' }, 'codigo'],
      [{ op: 'sair', codigo: 256 }, 'codigo'],
      [{ op: 'foto', caminho: 5 }, 'caminho'],
      [{ op: 'relatar', texto: {} }, 'texto'],
      [{ op: 'adiar', ms: -1 }, 'ms'],
      [{ op: 'adiar', ms: 5, texto: 1 }, 'texto'],
      [{ op: 7 }, 'op'],
    ];
    for (const [i, [pedido, campo]] of errados.entries()) {
      const r = await gancho.postMessage(JSON.stringify(pedido));
      await checar(`gancho-${i + 1}`, r === `{"ok":false,"e":"invalid field ${campo} in hook request"}`, r);
    }

    const s = document.createElement('script');
    s.textContent = 'window.__embutido = true;';
    document.head.appendChild(s);
    await pausa(100);
    await checar('politica', window.__embutido === undefined);

    const eventos = [];
    const fn = K().registrar((ev) => eventos.push(ev));
    const id = await K().invocar('plugin:event|listen', { event: 'progresso', target: { kind: 'Any' }, handler: fn });
    const resultado = await K().invocar('testar', { numero: 0, modo: 'rapido' });
    const recebidos = eventos.length;
    await K().invocar('plugin:event|unlisten', { event: 'progresso', eventId: id });
    const ultimo = eventos[eventos.length - 1];
    await checar('progresso', recebidos > 0 && ultimo.event === 'progresso' && ultimo.id === id &&
      ultimo.payload.velocidade === 0 && resultado !== null,
      JSON.stringify({ recebidos, ultimo }));

    // Every permission request is refused.
    const local = await new Promise((r) => navigator.geolocation.getCurrentPosition(
      () => r('granted'), (e) => r(e.code === e.PERMISSION_DENIED ? 'denied' : `error ${e.code}`)));
    const aviso = await Notification.requestPermission();
    await checar('permissoes', local === 'denied' && aviso === 'denied', `${local} ${aviso}`);

    const antes = location.href;
    await checar('window.open', window.open('https://example.org/') === null);
    location.href = 'https://example.org/';
    await pausa(1000);
    await checar('navegacao', location.href === antes, location.href);

    const tema = localStorage.getItem('tema');
    const raiz = document.documentElement.classList;
    await T.relatar(`tema ${tema ?? '-'} ${raiz.contains('dark') ? 'dark' : 'light'}`);
    if (!tema) {
      document.querySelector('.tb-btn').click();
      await esperar(() => localStorage.getItem('tema'));
      await T.relatar(`tema-escolhido ${localStorage.getItem('tema')} ${raiz.contains('dark') ? 'dark' : 'light'}`);
    }
    await T.sair(0);
  });
})();
