// Cards that wait for the core, in a real browser: the page runs as inside the window, against a
// stand-in shell whose replies the test holds back or fails, which the preview cannot do.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { SOBRE, exame } from '../src/amostras_teste.js';
import { foto, na_casca, registrar_vistas, responder, usar_navegador, vistas_registradas } from './apoio.mjs';

const uso = usar_navegador();

const com_casca = (fixas, corpo) => na_casca(uso, fixas, corpo);

const enviados = (pagina, cmd) => pagina.evaluate((cmd) => window.__enviados.filter((c) => c === cmd).length, cmd);

describe('log-on switch', () => {
  it('left for the test screen while its command runs: shown again disabled, one call; it comes back without an earlier error', () =>
    com_casca({ definir_idioma: null, sobre: SOBRE, exames: [exame(0, 'bom')] }, async (pagina) => {
      await pagina.waitForSelector('.drow');
      const ir = async () => {
        await pagina.click('.dpanel > .acoes .btn-primary');
        await pagina.waitForSelector('.options');
      };
      const voltar = async () => {
        await pagina.click('button:has-text("Back to disks")');
        await pagina.waitForSelector('.toggle');
      };
      const falhar = () => responder(pagina, 'aviso_ao_ligar', 'Windows did not create the task: denied', { falha: true });
      const estado = () =>
        pagina.evaluate(() => [
          document.querySelector('.toggle').disabled,
          document.querySelector('.toggle').getAttribute('aria-checked'),
          document.querySelector('.aviso-card .erro-box')?.textContent ?? null,
        ]);
      await pagina.click('.toggle');
      await ir();
      await voltar();
      assert.equal(await pagina.$eval('.toggle', (b) => b.disabled), true);
      await pagina.click('.toggle', { force: true });
      assert.equal(await enviados(pagina, 'aviso_ao_ligar'), 1);

      // It fails while the card is away: the card comes back without it, showing the real state.
      await ir();
      await falhar();
      await voltar();
      assert.deepEqual(await estado(), [false, 'false', null]);
      await foto(pagina, 'aviso-de-volta');

      // A failure shown on the card goes with it.
      await pagina.click('.toggle');
      await falhar();
      await pagina.waitForSelector('.aviso-card .erro-box');
      assert.deepEqual(await estado(), [false, 'false', 'Windows did not create the task: denied']);
      await ir();
      await voltar();
      assert.deepEqual(await estado(), [false, 'false', null]);
    }));
});

describe('history card', () => {
  const DIA = 86400;
  const T0 = Date.UTC(2026, 0, 2) / 1000;
  // Disk 0 after its second reading, with `realocados` reallocated sectors.
  const disco = (realocados) => {
    const e = exame(0, 'critico', {}, { leituras: 2 });
    e.diagnostico = { ...e.diagnostico, resumo: { realocados } };
    return e;
  };
  const historico = (realocados) => ({
    modelo: 'Modelo 0',
    serie: '',
    registros: [
      { quando: T0, estado: 'bom', resumo: { realocados: 0 } },
      { quando: T0 + DIA, estado: 'critico', resumo: { realocados } },
    ],
  });
  const subiram = (n) => `Defects have gone up by ${n} since the first reading.`;
  const PARADOS = 'Defects have not gone up since the first reading.';

  it('a re-read under the same count draws no bars of the file before it, only the reloaded history', () =>
    com_casca({ definir_idioma: null, sobre: SOBRE }, async (pagina) => {
      await responder(pagina, 'exames', [disco(50)]);
      await responder(pagina, 'historico', historico(50));
      await pagina.waitForSelector('.hist-linha');
      await registrar_vistas(pagina, () => [document.querySelectorAll('.hist-linha i').length, document.querySelector('.hist > p').textContent]);

      await pagina.click('.cab .btn-outline');
      await responder(pagina, 'exames', [disco(60)]);
      await pagina.waitForFunction(() => window.__pedidos.some((p) => p.cmd === 'historico'));
      assert.equal(await pagina.locator('.hist-linha i').count(), 0);
      assert.equal(await pagina.textContent('.hist > p'), PARADOS);

      await responder(pagina, 'historico', historico(60));
      await pagina.waitForFunction((texto) => document.querySelector('.hist > p').textContent.startsWith(texto), subiram(60));
      const vistas = await vistas_registradas(pagina);
      assert.deepEqual(
        vistas.map(([barras, frase]) => [barras, frase.slice(0, subiram(60).length)]),
        [
          [2, subiram(50)],
          [0, PARADOS],
          [2, subiram(60)],
        ],
      );
      assert.equal(await enviados(pagina, 'historico'), 2);
    }));
});
