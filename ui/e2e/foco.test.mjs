// The keyboard's focus ring in a real browser, in preview: every control reached with Tab shows
// the double ring, also those that draw shadows of their own, in both themes.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { describe, it } from 'node:test';
import { FOTOS, abrir_pagina, acabar_animacoes, exigir_limpa, usar_navegador } from './apoio.mjs';

const uso = usar_navegador();

// The ring's two colours, `--surface` and `--brand` at 55 %, as the browser writes them.
const ANEL = {
  light: 'rgb(255, 255, 255) 0px 0px 0px 2px, rgba(115, 89, 173, 0.55) 0px 0px 0px 4px',
  dark: 'rgb(19, 19, 27) 0px 0px 0px 2px, rgba(150, 124, 214, 0.55) 0px 0px 0px 4px',
};

// Presses Tab until the focus is on an element matching `seletor`; returns its box-shadow.
async function tab_ate(pagina, seletor) {
  for (let i = 0; i < 60; i++) {
    await pagina.keyboard.press('Tab');
    const sombra = await pagina.evaluate((s) => {
      const el = document.activeElement;
      return el?.matches(s) ? getComputedStyle(el).boxShadow : null;
    }, seletor);
    if (sombra != null) return sombra;
  }
  throw new Error(`Tab never reached ${seletor}`);
}

// A close-up of the focused element with its ring, into e2e/fotos/<nome>.png.
async function foto_do_foco(pagina, nome) {
  const caixa = await pagina.evaluate(() => {
    const r = document.activeElement.getBoundingClientRect();
    return { x: r.x - 16, y: r.y - 16, width: r.width + 32, height: r.height + 32 };
  });
  mkdirSync(FOTOS, { recursive: true });
  await pagina.screenshot({ path: join(FOTOS, `${nome}.png`), clip: caixa });
}

async function com_pagina(consulta, esquema, corpo) {
  const aberta = await abrir_pagina(uso.navegador, uso.servidor.origem, { consulta, esquema });
  try {
    await corpo(aberta.pagina);
    exigir_limpa(aberta);
  } finally {
    await aberta.fechar();
  }
}

describe('focus ring', () => {
  for (const esquema of ['light', 'dark']) {
    it(`${esquema}: the copy button, "Run read test", the log-on switch and the dialog's create button`, () =>
      com_pagina('?disco=2', esquema, async (pagina) => {
        await pagina.waitForSelector('.dpanel .alert');
        await acabar_animacoes(pagina);
        for (const [seletor, foto] of [
          ['.alert .btn-primary', null],
          ['.dpanel > .acoes .btn-primary', `foco-botao-${esquema}`],
          ['.toggle', null],
        ]) {
          const sombra = await tab_ate(pagina, seletor);
          assert.ok(sombra.startsWith(ANEL[esquema]), `${seletor}: ${sombra}`);
          if (foto) await foto_do_foco(pagina, foto);
        }
        await pagina.click('.dpanel > .acoes .btn-outline');
        await pagina.waitForSelector('.dialogo');
        await acabar_animacoes(pagina);
        const criar = await tab_ate(pagina, '.dialogo .btn-primary');
        assert.ok(criar.startsWith(ANEL[esquema]), `create button: ${criar}`);
      }));

    it(`${esquema}: the mode tiles and the start button on the test screen`, () =>
      com_pagina('?disco=2&tela=teste', esquema, async (pagina) => {
        await pagina.waitForSelector('.options');
        await acabar_animacoes(pagina);
        const escolhido = await tab_ate(pagina, '.opt[aria-checked=true]');
        assert.ok(escolhido.startsWith(ANEL[esquema]), `chosen tile: ${escolhido}`);
        assert.match(escolhido, /, rgb\(\d+, \d+, \d+\) 0px 0px 0px 1px/, 'the chosen tile keeps its own ring under the focus');
        await foto_do_foco(pagina, `foco-opcao-${esquema}`);
        const outro = await tab_ate(pagina, '.opt[aria-checked=false]');
        assert.ok(outro.startsWith(ANEL[esquema]), `other tile: ${outro}`);
        const comecar = await tab_ate(pagina, '.btn-primary.btn-lg');
        assert.ok(comecar.startsWith(ANEL[esquema]), `start button: ${comecar}`);
      }));
  }
});
