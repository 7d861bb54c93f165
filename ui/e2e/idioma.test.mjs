// A change of language in a real browser, as inside the window: against a stand-in shell whose
// replies the test holds back, the page turns to the chosen language at once and the core's texts
// follow its replies, never bringing back the rows of an older scan.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { SOBRE, exame } from '../src/amostras_teste.js';
import { foto, na_casca, registrar_vistas, responder, usar_navegador, vistas_registradas } from './apoio.mjs';

const uso = usar_navegador();

const com_casca = (fixas, corpo) => na_casca(uso, fixas, corpo);

const dois_quadros = (pagina) =>
  pagina.evaluate(() => new Promise((pronto) => requestAnimationFrame(() => requestAnimationFrame(pronto))));
const linhas = (pagina) => pagina.$$eval('.drow .fname', (ns) => ns.map((n) => n.textContent));
const traduzida = (...numeros) => numeros.map((n) => exame(n, 'bom', { modelo: 'Modell ' + n }));
const esperando = (pagina, cmd) =>
  pagina.evaluate((cmd) => window.__pedidos.filter((p) => p.cmd === cmd).length, cmd);

// The first frame painted after the picker's change: its value, the document's lang and dir and
// the re-read button's text.
async function primeiro_quadro(pagina, codigo) {
  await pagina.evaluate(() => {
    window.__quadro = null;
    document.addEventListener('change', () => requestAnimationFrame(() => {
      window.__quadro = [
        document.querySelector('.tb-lang select').value,
        document.documentElement.lang,
        document.documentElement.dir,
        document.querySelector('.cab .btn').textContent,
      ];
    }), { capture: true, once: true });
  });
  await pagina.selectOption('.tb-lang select', codigo);
  await pagina.waitForFunction(() => window.__quadro != null);
  return pagina.evaluate(() => window.__quadro);
}

describe('changing the language while the core is slow to answer', () => {
  it('picker, lang and dir turn at the first frame, again and again; the core texts follow its replies', () =>
    com_casca({ sobre: SOBRE, exames: [exame(0, 'bom')] }, async (pagina) => {
      await pagina.waitForSelector('.drow');
      for (const [codigo, dir, botao] of [
        ['ar', 'rtl', 'افحص مرة أخرى'],
        ['de', 'ltr', 'Erneut prüfen'],
        ['en', 'ltr', 'Check again'],
        ['de', 'ltr', 'Erneut prüfen'],
      ])
        assert.deepEqual(await primeiro_quadro(pagina, codigo), [codigo, codigo, dir, botao]);
      assert.equal(await pagina.evaluate(() => localStorage.getItem('idioma')), 'de');
      // Nothing answered yet: the start's language and the four changes wait, the rows keep their texts.
      assert.equal(await esperando(pagina, 'definir_idioma'), 5);
      assert.deepEqual(await linhas(pagina), ['Modelo 0']);
      await foto(pagina, 'idioma-antes-do-nucleo');

      for (let i = 0; i < 5; i++) await responder(pagina, 'definir_idioma', 'de');
      await pagina.waitForFunction(() => window.__pedidos.filter((p) => p.cmd === 'exames_traduzidos').length === 4);
      // The last re-read asked for answers first; those of the earlier changes, coming after it,
      // do not take its place.
      await responder(pagina, 'exames_traduzidos', traduzida(0), { ultimo: true });
      for (let i = 0; i < 3; i++) await responder(pagina, 'exames_traduzidos', [exame(0, 'bom', { modelo: 'Alt 0' })]);
      await dois_quadros(pagina);
      assert.deepEqual(await linhas(pagina), ['Modell 0']);
    }));
});

describe('changing the language during "Check again"', () => {
  it('a re-read of the older scan answering after the newer scan never brings its rows back; the newer scan follows in the new language', () =>
    com_casca({ sobre: SOBRE, definir_idioma: 'de' }, async (pagina) => {
      await responder(pagina, 'exames', [exame(0, 'bom')]);
      await pagina.waitForSelector('.drow');
      await registrar_vistas(pagina, () => [...document.querySelectorAll('.drow .fname')].map((n) => n.textContent).join(', '));
      await pagina.click('.cab .btn');
      await pagina.selectOption('.tb-lang select', 'de');
      await pagina.waitForFunction(() => window.__pedidos.some((p) => p.cmd === 'exames_traduzidos'));

      // The newer scan ends before the re-read of the older one answers: that answer is dropped.
      await responder(pagina, 'exames', [exame(0, 'bom'), exame(1, 'bom')]);
      await pagina.waitForFunction(() => document.querySelectorAll('.drow').length === 2);
      await responder(pagina, 'exames_traduzidos', traduzida(0));
      await dois_quadros(pagina);
      assert.deepEqual(await linhas(pagina), ['Modelo 0', 'Modelo 1']);
      // The core may have read some disks before it took the language: the newer scan is asked
      // for again in it.
      await responder(pagina, 'exames_traduzidos', traduzida(0, 1));
      await pagina.waitForFunction(() => document.querySelector('.drow .fname').textContent === 'Modell 0');
      assert.deepEqual(await linhas(pagina), ['Modell 0', 'Modell 1']);
      assert.deepEqual(await vistas_registradas(pagina), ['Modelo 0', 'Modelo 0, Modelo 1', 'Modell 0, Modell 1']);
      assert.equal(await pagina.$eval('.cab .btn', (b) => b.textContent), 'Erneut prüfen');
    }));
});
