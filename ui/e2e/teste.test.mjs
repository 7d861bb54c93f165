// The surface test screen and the report dialog in a real browser, in preview: the simulated
// test on the defective disk, a held test, stops, the report, short windows and right to left.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import {
  abrir_pagina,
  acabar_animacoes,
  exigir_limpa,
  foto,
  registrar_vistas,
  unidades_fora_de_ordem,
  usar_navegador,
  vistas_registradas,
} from './apoio.mjs';

const uso = usar_navegador();

// Opens the page on a deep link and waits for the test screen's choice.
async function com_teste(consulta, opcoes, corpo) {
  const aberta = await abrir_pagina(uso.navegador, uso.servidor.origem, { consulta, ...opcoes });
  try {
    await aberta.pagina.waitForSelector('.options');
    await corpo(aberta.pagina, aberta);
    exigir_limpa(aberta);
  } finally {
    await aberta.fechar();
  }
}

function celulas(pagina) {
  return pagina.$$eval('.mapa i', (cs) => {
    const contagem = {};
    for (const c of cs) contagem[c.className] = (contagem[c.className] ?? 0) + 1;
    return contagem;
  });
}

// Presses Stop from inside the page at the first change that shows the test `pct` per cent in: a
// press sent from the test could land after a quick simulated test has ended on a slow machine.
function parar_em(pagina, pct) {
  return pagina.evaluate((pct) => {
    const observador = new MutationObserver(() => {
      const fim = document.querySelector('.fim');
      if (fim && Number.parseInt(document.querySelector('.bigpct')?.textContent ?? '') >= pct) {
        observador.disconnect();
        fim.click();
      }
    });
    observador.observe(document, { subtree: true, childList: true, characterData: true });
  }, pct);
}

const valores = (pagina) => pagina.$$eval('.sv', (vs) => vs.map((v) => [v.textContent, v.classList.contains('danger')]));

// Frame gaps while a test runs, each with the percentage it ended on: a frame that shows a new
// record after the first has re-rendered the map for it, and a gap above one frame would mean
// the page stalled on that record.
function medir_quadros(pagina) {
  return pagina.evaluate(() => {
    window.__quadros = [];
    let antes = performance.now();
    const passo = (agora) => {
      window.__quadros.push([agora - antes, document.querySelector('.bigpct')?.textContent ?? null]);
      antes = agora;
      if (!document.querySelector('.acoes .btn-outline')) requestAnimationFrame(passo);
    };
    requestAnimationFrame(passo);
  });
}

async function quadros_de_registro(pagina) {
  const quadros = await pagina.evaluate(() => window.__quadros);
  const gaps = [];
  for (let i = 1; i < quadros.length; i++) {
    const [gap, pct] = quadros[i];
    const anterior = quadros[i - 1][1];
    if (pct !== anterior && anterior != null && anterior !== '0%') gaps.push(gap);
  }
  return gaps.sort((a, b) => a - b);
}

describe('surface test in preview', () => {
  it('?disco=2&tela=teste, quick: the defective stretch, 19 slow and 7 unread areas, the copy button', async (t) => {
    await com_teste('?disco=2&tela=teste', {}, async (pagina) => {
      assert.equal(await pagina.textContent('h1'), 'Calderine Porta 2TB');
      const escolhido = () => pagina.$eval('[aria-checked=true]', (o) => o.querySelector('b').textContent);
      assert.equal(await escolhido(), 'Quick test');
      const cores = await pagina.$eval('.opt', (o) =>
        [o.querySelector('b'), o.querySelector('b + span')].map((e) => getComputedStyle(e).color),
      );
      assert.deepEqual(cores, ['rgb(17, 17, 24)', 'rgb(100, 102, 118)'], 'title in the text colour, description muted');
      await pagina.click('.opt >> nth=1');
      assert.equal(await escolhido(), 'Full test');
      assert.equal(await pagina.isVisible('.advice'), true);
      await acabar_animacoes(pagina);
      await foto(pagina, 'teste-escolha-critico');
      await pagina.click('.opt >> nth=0');
      assert.equal(await pagina.$('.advice'), null);
      await medir_quadros(pagina);
      // Whether Stop shows and whether the back link is disabled.
      await registrar_vistas(pagina, () => [document.querySelector('.fim') != null, document.querySelector('.link').disabled]);
      await pagina.click('.btn-lg');
      await pagina.waitForSelector('.acoes .btn-primary', { timeout: 10000 });
      assert.deepEqual(await vistas_registradas(pagina), [[false, false], [true, true], [false, false]], 'back link disabled while the test runs');
      assert.deepEqual(await celulas(pagina), { ok: 374, bad: 7, slow: 13, slow2: 6 });
      assert.deepEqual((await valores(pagina)).slice(2), [
        ['19', false],
        ['7', true],
      ]);
      assert.equal(await pagina.textContent('.bigpct'), '100%');
      assert.equal(await pagina.textContent('.teste-estado b'), '7 areas could not be read');
      assert.match(await pagina.textContent('.erro-box'), /^Some areas of the disk could not be read\./);
      assert.equal(await pagina.textContent('.acoes .btn-primary'), 'Copy with Ferrowick');
      assert.equal(await pagina.$('.fim'), null);
      const gaps = await quadros_de_registro(pagina);
      t.diagnostic(
        `frames showing a new record: ${gaps.length}, median ${gaps[gaps.length >> 1]?.toFixed(1)} ms, ` +
          `slowest ${gaps.at(-1)?.toFixed(1)} ms`,
      );
      await acabar_animacoes(pagina);
      await pagina.$eval('.scroll', (s) => s.scrollTo(0, s.scrollHeight));
      await foto(pagina, 'teste-disco2-fim');
    });
  });

  it('&parar=0.5 holds at 50 % with 200 cells read and the stop button on view', async () => {
    await com_teste('?disco=2&tela=teste&parar=0.5', {}, async (pagina) => {
      await pagina.click('.btn-lg');
      await pagina.waitForFunction(() => document.querySelector('.bigpct')?.textContent === '50%');
      await pagina.waitForTimeout(300);
      assert.equal(await pagina.textContent('.bigpct'), '50%');
      const { unread, ...lidas } = await celulas(pagina);
      assert.equal(unread, 200);
      assert.equal(Object.values(lidas).reduce((a, b) => a + b, 0), 200);
      assert.equal(await pagina.isVisible('.fim'), true);
      assert.equal(await pagina.$eval('.bar i', (i) => i.style.width), '50%');
      assert.match(await pagina.textContent('.teste-estado .small'), /left$/);
      await acabar_animacoes(pagina);
      await foto(pagina, 'teste-parado-50');
    });
  });

  it('?disco=0: a stop ends on a result that says so, with the end of the map unread', async () => {
    await com_teste('?disco=0&tela=teste', {}, async (pagina) => {
      await parar_em(pagina, 10);
      await pagina.click('.btn-lg');
      await pagina.waitForSelector('.summary-box');
      assert.match(await pagina.textContent('.teste-estado .small'), / · stopped before the end$/);
      assert.equal(await pagina.textContent('.teste-estado b'), 'Test stopped, no problems so far');
      assert.equal(await pagina.textContent('.bigpct'), '100%');
      const ultimas = await pagina.$$eval('.mapa i', (cs) => cs.slice(-40).map((c) => c.className));
      assert.deepEqual(new Set(ultimas), new Set(['unread']));
    });
  });

  it('&parar=abc does not hold: a stop still brings the result', async () => {
    await com_teste('?disco=0&tela=teste&parar=abc', {}, async (pagina) => {
      await parar_em(pagina, 0);
      await pagina.click('.btn-lg');
      await pagina.waitForSelector('.summary-box', { timeout: 5000 });
      assert.match(await pagina.textContent('.teste-estado .small'), /stopped before the end$/);
    });
  });
});

describe('report dialog in preview', () => {
  it('from the test screen: the text with the test, the information box after 400 ms, no path', async () => {
    await com_teste('?disco=2&tela=teste', {}, async (pagina) => {
      await pagina.click('.btn-lg');
      await pagina.waitForSelector('.acoes .btn-primary', { timeout: 10000 });
      await pagina.click('text=Create report');
      const dialogo = pagina.locator('[role=dialog]');
      assert.match(await dialogo.locator('.dialogo-h p').textContent(), /and the result of its read test/);
      const foco = await pagina.evaluate(() => document.querySelector('[role=dialog]').contains(document.activeElement));
      assert.equal(foco, false, 'the dialog took the focus');
      await pagina.fill('#feito', 'Oficina Sul');
      await pagina.fill('#cli', 'Ana Lima');
      // Whether "Close" and × are disabled, and whether the information box shows.
      await registrar_vistas(pagina, () => {
        const d = document.querySelector('[role=dialog]');
        if (!d) return undefined;
        return [d.querySelector('.btn-ghost').disabled, d.querySelector('.dialogo-x').disabled, d.querySelector('.summary-box') != null];
      });
      const inicio = Date.now();
      await dialogo.locator('.btn-primary').click();
      await dialogo.locator('.summary-box').waitFor();
      assert.ok(Date.now() - inicio >= 380, 'the information box came too early');
      const vistas = await vistas_registradas(pagina);
      assert.deepEqual(vistas, [[false, false, false], [true, true, false], [false, false, true]], 'both closes disabled while the report is made');
      assert.equal(await dialogo.locator('.btn-primary').textContent(), 'Create again');
      assert.doesNotMatch(await pagina.textContent('body'), /saude-disco|relatorios/);
      assert.equal(await pagina.inputValue('#cli'), 'Ana Lima');
      await acabar_animacoes(pagina);
      await foto(pagina, 'relatorio-gerado');
    });
  });

  it('selecting text in a field and letting go over the backdrop keeps the dialog; a backdrop click closes', async () => {
    await com_teste('?disco=1&tela=teste', {}, async (pagina) => {
      await pagina.click('.btn-lg');
      await pagina.waitForSelector('.acoes .btn-outline', { timeout: 10000 });
      await pagina.click('text=Create report');
      await pagina.fill('#feito', 'Oficina Sul');
      await acabar_animacoes(pagina);
      const campo = await pagina.locator('#feito').boundingBox();
      const cartao = await pagina.locator('.dialogo').boundingBox();
      await pagina.mouse.move(campo.x + campo.width - 4, campo.y + campo.height / 2);
      await pagina.mouse.down();
      await pagina.mouse.move(cartao.x - 20, campo.y + campo.height / 2, { steps: 5 });
      await pagina.mouse.up();
      assert.equal(await pagina.isVisible('[role=dialog]'), true);
      assert.equal(await pagina.inputValue('#feito'), 'Oficina Sul');
      await pagina.mouse.click(cartao.x + 10, cartao.y + 10);
      assert.equal(await pagina.isVisible('[role=dialog]'), true);
      await pagina.keyboard.press('Escape');
      assert.equal(await pagina.isVisible('[role=dialog]'), true);
      await pagina.mouse.click(cartao.x - 20, cartao.y + 10);
      assert.equal(await pagina.$('[role=dialog]'), null);
      assert.equal(await pagina.isVisible('.bigpct'), true);
    });
  });
});

describe('test screen layout', () => {
  it('660 px high: the percentage drops to 34 px', async () => {
    await com_teste('?disco=2&tela=teste&parar=0.5', { altura: 660 }, async (pagina) => {
      await pagina.click('.btn-lg');
      await pagina.waitForSelector('.bigpct');
      assert.equal(await pagina.$eval('.bigpct', (e) => getComputedStyle(e).fontSize), '34px');
      assert.equal(await pagina.isVisible('.lead'), false);
    });
  });

  it('Arabic: the first map cell sits top right and the back arrow points right', async () => {
    await com_teste('?disco=2&tela=teste&parar=0.5', { armazenado: { idioma: 'ar' } }, async (pagina) => {
      await pagina.click('.btn-lg');
      await pagina.waitForSelector('.mapa');
      await acabar_animacoes(pagina);
      const [primeira, ultima_da_linha, mapa] = await pagina.$$eval('.mapa', ([m]) =>
        [m.children[0], m.children[39], m].map((e) => e.getBoundingClientRect().toJSON()),
      );
      assert.ok(primeira.top - mapa.top < 1, 'first cell not on the top row');
      assert.ok(mapa.right - primeira.right < 1, 'first cell not at the right edge');
      assert.ok(ultima_da_linha.left - mapa.left < 1, 'cell 40 not at the left edge');
      assert.equal(await pagina.$eval('.link .flip', (e) => getComputedStyle(e).transform), 'matrix(-1, 0, 0, 1, 0, 0)');
      await foto(pagina, 'teste-ar');
    });
  });

  // The running test is held at 50 %, its 200 cells read, so that it is still running when read.
  for (const [quando, consulta, mostrado, vistos, nome] of [
    ['running', '?disco=2&tela=teste&parar=0.5', () => document.querySelectorAll('.mapa i:not(.unread)').length === 200, 2, 'teste-ar-correndo'],
    ['at the end', '?disco=2&tela=teste', () => document.querySelector('.summary-box, .erro-box') != null, 4, 'teste-ar-lido'],
  ])
    it(`Arabic, ${quando}: the figures read and the speed, and the status line read number first`, async () => {
      await com_teste(consulta, { armazenado: { idioma: 'ar' } }, async (pagina) => {
        await pagina.click('.btn-lg');
        await pagina.waitForFunction(mostrado);
        await acabar_animacoes(pagina);
        const lido = await unidades_fora_de_ordem(pagina, '.sv, .teste-estado .small');
        assert.deepEqual(lido.fora, []);
        assert.ok(lido.vistos >= vistos, `seen ${lido.vistos}`);
        await foto(pagina, nome);
      });
    });
});
