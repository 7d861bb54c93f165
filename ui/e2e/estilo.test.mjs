// The style sheet in a real browser: themes, fonts, height breakpoints and right-to-left rules.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { abrir_navegador, abrir_pagina, exigir_limpa, foto, iniciar_servidor, montar_sonda } from './apoio.mjs';

let servidor;
let navegador;

before(async () => {
  servidor = await iniciar_servidor();
  navegador = await abrir_navegador();
});

after(async () => {
  await navegador?.close();
  await servidor?.fechar();
});

// Computed style values (a letter spacing of 0 reads "normal"), `[selector, property]` → value, of the first element matching each
// selector ("sel::before" reads the pseudo-element).
function estilos(pagina, pedidos) {
  return pagina.evaluate((pedidos) => {
    for (const el of document.querySelectorAll('*')) for (const a of el.getAnimations()) a.finish();
    return pedidos.map(([seletor, propriedade]) => {
      const [sel, pseudo] = seletor.split('::');
      const el = document.querySelector(sel);
      if (!el) return `no element ${sel}`;
      return getComputedStyle(el, pseudo ? `::${pseudo}` : null).getPropertyValue(propriedade);
    });
  }, pedidos);
}

async function conferir_estilos(pagina, casos, rotulo) {
  const valores = await estilos(pagina, casos.map(([s, p]) => [s, p]));
  casos.forEach(([s, p, esperado], i) => assert.equal(valores[i], esperado, `${rotulo}: ${s} ${p}`));
}

describe('the page as it loads', () => {
  for (const [esquema, fundo] of [
    ['light', 'rgb(248, 248, 250)'],
    ['dark', 'rgb(10, 10, 15)'],
  ])
    it(`follows a ${esquema} system with nothing stored, fetches only woff2 fonts, stays clean`, async () => {
      const aberta = await abrir_pagina(navegador, servidor.origem, { esquema });
      try {
        const { pagina } = aberta;
        // The whole screen, after the 700 ms preview scan, asks for every font it shows.
        await pagina.waitForSelector('.drow');
        await pagina.evaluate(() => document.fonts.ready);
        const [corpo] = await estilos(pagina, [['body', 'background-color']]);
        assert.equal(corpo, fundo);
        const fontes = aberta.requisicoes.filter((u) => /\.woff2?$/.test(u));
        assert.ok(fontes.length > 0, 'no font fetched');
        assert.deepEqual(fontes.filter((u) => !u.endsWith('.woff2')), []);
        assert.equal(await pagina.evaluate(() => document.fonts.check('500 12px Inter')), true);
        assert.deepEqual(aberta.requisicoes.filter((u) => /\/assets\/(window|event)-/.test(u)), []);
        await foto(pagina, `estilo-${esquema}`);
        exigir_limpa(aberta);
      } finally {
        await aberta.fechar();
      }
    });
});

// The sheet alone (the main script refused), probed with small fixtures.
describe('style sheet', () => {
  let aberta;
  const abrir = async (opcoes) => {
    await aberta?.fechar();
    aberta = await abrir_pagina(navegador, servidor.origem, { so_estilo: true, ...opcoes });
    await aberta.pagina.waitForFunction(() => document.styleSheets.length > 0);
    return aberta.pagina;
  };
  after(() => aberta?.fechar());

  it('takes the theme from the class, else from the system; the dark-only rules need the class', async () => {
    const SONDA = `
      <div class="tlight"></div>
      <div class="opt" aria-checked="true"><span class="radio"><svg></svg></span></div>
      <div class="alert-ic"></div>`;
    const claro = 'rgb(248, 248, 250)';
    const escuro = 'rgb(10, 10, 15)';
    for (const [esquema, classe, fundo, casco, glifo] of [
      ['light', '', claro, 'rgb(22, 22, 31)', 'rgb(255, 255, 255)'],
      ['dark', '', escuro, 'rgb(22, 22, 31)', 'rgb(255, 255, 255)'],
      ['dark', 'light', claro, 'rgb(22, 22, 31)', 'rgb(255, 255, 255)'],
      ['light', 'dark', escuro, 'rgb(7, 7, 11)', escuro],
      ['dark', 'dark', escuro, 'rgb(7, 7, 11)', escuro],
    ]) {
      const pagina = await abrir({ esquema });
      await montar_sonda(pagina, SONDA, { classe });
      const esquema_efetivo = fundo === claro ? 'light' : 'dark';
      await conferir_estilos(
        pagina,
        [
          ['body', 'background-color', fundo],
          ['html', 'color-scheme', esquema_efetivo],
          ['.tlight', 'background-color', casco],
          ['.radio', 'color', glifo],
          ['.alert-ic', 'color', glifo],
        ],
        `${esquema} system, class "${classe}"`,
      );
    }
  });

  it('compacts at 760 px of height and drops the lead at 660; the wide column keeps its spacing', async () => {
    const SONDA = `
      <div class="wrap"><p class="eyebrow">e</p><h1 class="h1">T</h1><p class="lead">l</p><div class="bigpct">5</div></div>
      <div class="wrap wide"></div>
      <div class="dg"><div class="dpanel"></div></div>`;
    for (const [altura, h1, lead, topo, eyebrow, dg, painel, bigpct] of [
      [761, '28px', 'block', '32px', '8px', '24px', '24px', '44px'],
      [760, '24px', 'block', '24px', '6px', '16px', '20px', '44px'],
      [660, '22px', 'none', '24px', '6px', '16px', '20px', '34px'],
    ]) {
      const pagina = await abrir({ largura: 1280, altura });
      await montar_sonda(pagina, SONDA);
      await conferir_estilos(
        pagina,
        [
          ['.h1', 'font-size', h1],
          ['.lead', 'display', lead],
          ['.wrap', 'padding-top', topo],
          ['.wrap.wide', 'padding-top', '28px'],
          ['.wrap.wide', 'padding-bottom', '24px'],
          ['.eyebrow', 'margin-bottom', eyebrow],
          ['.dg', 'margin-top', dg],
          ['.dpanel', 'padding-top', painel],
          ['.bigpct', 'font-size', bigpct],
        ],
        `height ${altura}`,
      );
    }
  });

  it('spaces error boxes: 16 px above in the column and between blocks, none inside the log-on card', async () => {
    const SONDA = `
      <div class="wrap">
        <div class="erro-box" id="na-coluna"></div>
        <div class="card bloco" id="bloco-1"></div>
        <div class="card bloco aviso-card" id="cartao">
          <div class="aviso-linha"></div>
          <div class="erro-box" id="no-cartao"></div>
        </div>
      </div>`;
    const pagina = await abrir({});
    await montar_sonda(pagina, SONDA);
    await conferir_estilos(
      pagina,
      [
        ['#na-coluna', 'margin-top', '16px'],
        ['#cartao', 'margin-top', '16px'],
        ['#no-cartao', 'margin-top', '0px'],
      ],
      'boxes',
    );
    const vao = await pagina.evaluate(
      () =>
        document.querySelector('#no-cartao').getBoundingClientRect().top -
        document.querySelector('.aviso-linha').getBoundingClientRect().bottom,
    );
    assert.equal(vao, 10, 'the card gap alone separates the row and its error box');
  });

  // The report dialog's two close buttons are disabled while a report is made.
  for (const [nome, classe, cursor] of [
    ['"Close" of the footer', 'btn btn-ghost', 'pointer'],
    ['× of the header', 'dialogo-x', 'default'],
  ])
    it(`dims the report dialog's disabled ${nome} like the other disabled controls, and hovering it changes nothing`, async () => {
      const pagina = await abrir({});
      await montar_sonda(pagina, `<button class="${classe}" id="vivo">a</button> <button class="${classe}" id="parado" disabled>b</button>`);
      const olhar = async (id, pairar) => {
        if (pairar) await pagina.hover(`#${id}`);
        else await pagina.mouse.move(0, 0);
        const [opacidade, cursor, fundo] = await estilos(pagina, [
          [`#${id}`, 'opacity'],
          [`#${id}`, 'cursor'],
          [`#${id}`, 'background-color'],
        ]);
        return { opacidade, cursor, fundo };
      };
      const SEM_FUNDO = 'rgba(0, 0, 0, 0)';
      assert.deepEqual(await olhar('vivo', false), { opacidade: '1', cursor, fundo: SEM_FUNDO });
      assert.notEqual((await olhar('vivo', true)).fundo, SEM_FUNDO, 'a live button answers the pointer');
      for (const pairar of [false, true])
        assert.deepEqual(await olhar('parado', pairar), { opacidade: '0.45', cursor: 'not-allowed', fundo: SEM_FUNDO });
    });

  it('dims a disabled link button like the other disabled controls, and hovering it underlines nothing', async () => {
    const pagina = await abrir({});
    await montar_sonda(pagina, '<button class="link" id="vivo">a</button> <button class="link" id="parado" disabled>b</button>');
    const olhar = async (id) => {
      await pagina.hover(`#${id}`);
      const [opacidade, cursor, sublinhado] = await estilos(pagina, [
        [`#${id}`, 'opacity'],
        [`#${id}`, 'cursor'],
        [`#${id}`, 'text-decoration-line'],
      ]);
      return { opacidade, cursor, sublinhado };
    };
    assert.deepEqual(await olhar('vivo'), { opacidade: '1', cursor: 'pointer', sublinhado: 'underline' });
    assert.deepEqual(await olhar('parado'), { opacidade: '0.45', cursor: 'not-allowed', sublinhado: 'none' });
  });

  it('mirrors through logical sides, keeping the knob, the badge and the sheen physical', async () => {
    const SONDA = `
      <button class="toggle"><i></i></button><button class="toggle on"><i></i></button>
      <svg class="flip"></svg>
      <ul class="achados-l"><li class="achado critico"></li></ul>
      <div class="stats"><div class="stat"></div><div class="stat"></div></div>
      <div class="alert copiar"></div>
      <span class="src-chip on"><span>x</span></span>
      <details class="card details"><summary><svg class="chev"></svg></summary></details>
      <details class="card details" open><summary><svg class="chev"></svg></summary></details>
      <input class="campo-entrada"><input type="checkbox">
      <div class="bar"><i style="width: 50%"></i></div>`;
    const pagina = await abrir({});
    for (const [dir, flip, chev, lado, fora] of [
      ['ltr', 'none', 'none', 'left', 'right'],
      ['rtl', 'matrix(-1, 0, 0, 1, 0, 0)', 'matrix(-1, 0, 0, 1, 0, 0)', 'right', 'left'],
    ]) {
      await montar_sonda(pagina, SONDA, { lang: dir === 'rtl' ? 'ar' : 'en', dir });
      await conferir_estilos(
        pagina,
        [
          ['.flip', 'transform', flip],
          ['.details:not([open]) .chev', 'transform', chev],
          ['.details[open] .chev', 'transform', 'matrix(0, 1, -1, 0, 0, 0)'],
          ['.achado', `border-${lado}-width`, '3px'],
          ['.achado', `border-${fora}-width`, '0px'],
          ['.stat + .stat', `border-${lado}-width`, '1px'],
          ['.alert::before', lado, '0px'],
          ['.src-chip.on', 'padding-left', '8px'],
          ['.src-chip.on', 'padding-right', '10px'],
          ['.campo-entrada', 'unicode-bidi', dir === 'rtl' ? 'plaintext' : 'normal'],
          ['input[type=checkbox]', 'unicode-bidi', 'normal'],
        ],
        dir,
      );
      const posicoes = await pagina.evaluate(() => {
        for (const el of document.querySelectorAll('*')) for (const a of el.getAnimations()) a.finish();
        return [...document.querySelectorAll('.toggle')].map((t) => {
          const knob = t.querySelector('i').getBoundingClientRect();
          return Math.round(knob.left - t.getBoundingClientRect().left);
        });
      });
      assert.deepEqual(posicoes, [3, 21], `${dir}: knob offset off, on`);
      const faixa = await pagina.evaluate(() => {
        const a = document.querySelector('.bar i').getAnimations({ subtree: true })[0];
        a.pause();
        a.currentTime = 0;
        const inicio = document.querySelector('.bar i').getBoundingClientRect();
        const sheen = getComputedStyle(document.querySelector('.bar i'), '::after').transform;
        return { sheen, largura: Math.round(inicio.width) };
      });
      assert.equal(faixa.sheen, `matrix(1, 0, 0, 1, -${faixa.largura}, 0)`, `${dir}: the sheen starts left of the fill`);
    }
  });

  it('sets Arabic in Plex without letter spacing except the wordmark, and Japanese with strict breaks', async () => {
    const SONDA = `
      <p class="eyebrow">حالة الأقراص</p><h1 class="h1">أقراصك سليمة 2</h1>
      <table class="smart"><tr><th>x</th></tr></table>
      <span class="wordmark">Kestrune <b>x</b></span>`;
    const pagina = await abrir({});
    await montar_sonda(pagina, SONDA, { lang: 'ar', dir: 'rtl' });
    await pagina.evaluate(() => document.fonts.ready);
    await conferir_estilos(
      pagina,
      [
        ['.eyebrow', 'letter-spacing', 'normal'],
        ['.h1', 'letter-spacing', 'normal'],
        ['.smart th', 'letter-spacing', 'normal'],
        ['.wordmark', 'letter-spacing', '2.3px'],
        ['.wordmark b', 'letter-spacing', '2.3px'],
        ['.wordmark', 'font-family', 'Montserrat, Inter, sans-serif'],
        ['body', 'font-family', '"IBM Plex Sans Arabic", Inter, "Segoe UI", system-ui, sans-serif'],
        ['body', 'font-feature-settings', 'normal'],
      ],
      'ar',
    );
    assert.equal(await pagina.evaluate(() => document.fonts.check('600 12px "IBM Plex Sans Arabic"', 'حالة')), true);
    assert.ok(aberta.requisicoes.some((u) => /\/ibm-plex-sans-arabic-arabic-600-normal-[\w-]{8}\.woff2$/.test(u)));
    await foto(pagina, 'estilo-sonda-ar');

    await montar_sonda(pagina, '<p class="eyebrow">ディスク</p>', { lang: 'ja' });
    await conferir_estilos(
      pagina,
      [
        ['body', 'line-break', 'strict'],
        ['body', 'font-family', 'Inter, "Noto Sans JP", "Yu Gothic UI", "Yu Gothic", "Meiryo UI", Meiryo, system-ui, sans-serif'],
        ['.eyebrow', 'letter-spacing', '0.72px'],
      ],
      'ja',
    );
  });
});
