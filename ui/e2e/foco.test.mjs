// The keyboard's focus ring in a real browser, in preview: every control reached with Tab shows
// the double ring, also those that draw shadows of their own, in both themes, and no box clips it.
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
// The same ring drawn inside, where the control fills a box that clips what lies outside it.
const ANEL_DENTRO = {
  light: 'rgb(255, 255, 255) 0px 0px 0px 2px inset, rgba(115, 89, 173, 0.55) 0px 0px 0px 4px inset',
  dark: 'rgb(19, 19, 27) 0px 0px 0px 2px inset, rgba(150, 124, 214, 0.55) 0px 0px 0px 4px inset',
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

// Tabs once round the page from its start: every element that takes the focus, as
// [tag.classes, box-shadow, clipped], in order; clipped is true when an outer ring reaches past a
// box of the page that hides its overflow (the window's own edge is not one). `ao_focar(descricao)` runs at each stop.
async function volta_de_tab(pagina, ao_focar = async () => {}) {
  const paradas = [];
  for (let i = 0; i < 80; i++) {
    await pagina.keyboard.press('Tab');
    const parada = await pagina.evaluate(() => {
      const el = document.activeElement;
      if (!el || el === document.body) return null;
      const classes = [...el.classList].map((c) => '.' + c).join('');
      const marcado = el.hasAttribute('aria-checked') ? `[aria-checked=${el.getAttribute('aria-checked')}]` : '';
      const sombra = getComputedStyle(el).boxShadow;
      const r = el.getBoundingClientRect();
      let cortado = false;
      for (let a = el.parentElement; a !== document.body && !sombra.includes('inset'); a = a.parentElement) {
        if (!['hidden', 'clip'].includes(getComputedStyle(a).overflow)) continue;
        const c = a.getBoundingClientRect();
        cortado ||= r.left - 4 < c.left || r.top - 4 < c.top || r.right + 4 > c.right || r.bottom + 4 > c.bottom;
      }
      return [el.tagName.toLowerCase() + classes + marcado, sombra, cortado];
    });
    if (parada == null || (paradas.length && parada[0] === paradas[0][0] && i > 3)) break;
    paradas.push(parada);
    await ao_focar(parada[0]);
  }
  return paradas;
}

function exigir_anel(paradas, esquema, esperados) {
  for (const [el, sombra, cortado] of paradas) {
    assert.ok(sombra.startsWith(ANEL[esquema]) || sombra === ANEL_DENTRO[esquema], `${el}: ${sombra}`);
    assert.equal(cortado, false, `${el}: its ring is clipped`);
  }
  const elementos = paradas.map(([el]) => el);
  for (const e of esperados) assert.ok(elementos.includes(e), `Tab never reached ${e}: ${elementos.join(' ')}`);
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
    it(`${esquema}: on every stop of Tab round the disk screen, the copy button, "Run read test", the switch and the details line among them`, () =>
      com_pagina('?disco=2', esquema, async (pagina) => {
        await pagina.waitForSelector('.dpanel .alert');
        await acabar_animacoes(pagina);
        const paradas = await volta_de_tab(pagina, async (el) => {
          if (el === 'button.btn.btn-primary' && !(await pagina.evaluate(() => document.activeElement.closest('.alert'))))
            await foto_do_foco(pagina, `foco-botao-${esquema}`);
          if (el === 'summary') await foto_do_foco(pagina, `foco-detalhes-${esquema}`);
        });
        exigir_anel(paradas, esquema, [
          'button.btn.btn-primary',
          'button.toggle[aria-checked=false]',
          'select',
          'button.drow',
          'summary',
        ]);
        assert.equal(paradas.filter(([el]) => el === 'button.btn.btn-primary').length, 2, 'the copy button and "Run read test"');

        await pagina.click('.dpanel > .acoes .btn-outline');
        await pagina.waitForSelector('.dialogo');
        await acabar_animacoes(pagina);
        const criar = await tab_ate(pagina, '.dialogo .btn-primary');
        assert.ok(criar.startsWith(ANEL[esquema]), `create button: ${criar}`);
      }));

    it(`${esquema}: on every stop of Tab round the test screen, both mode tiles and the start button among them`, () =>
      com_pagina('?disco=2&tela=teste', esquema, async (pagina) => {
        await pagina.waitForSelector('.options');
        await acabar_animacoes(pagina);
        const paradas = await volta_de_tab(pagina, async (el) => {
          if (el === 'button.opt[aria-checked=true]') await foto_do_foco(pagina, `foco-opcao-${esquema}`);
        });
        exigir_anel(paradas, esquema, [
          'button.opt[aria-checked=true]',
          'button.opt[aria-checked=false]',
          'button.btn.btn-primary.btn-lg',
        ]);
        const [, escolhido] = paradas.find(([el]) => el === 'button.opt[aria-checked=true]');
        assert.match(escolhido, /, rgb\(\d+, \d+, \d+\) 0px 0px 0px 1px/, 'the chosen tile keeps its own ring under the focus');
      }));
  }
});
