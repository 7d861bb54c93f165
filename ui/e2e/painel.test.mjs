// The disk panel in preview, as a person sees it: the sample disks chosen through the page
// address, in English, in both themes.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { abrir_pagina, exigir_limpa, foto, usar_navegador } from './apoio.mjs';

const uso = usar_navegador();

// Tall enough for disk 2's whole panel, details open, to show without scrolling.
const ALTURA_DO_PAINEL_TODO = 2000;

// Opens `?disco=N` in the given system theme, runs the checks, then keeps a screenshot
// (painel-N-theme unless named) and demands a clean page.
async function no_disco(numero, esquema, corpo, { altura = 800, nome = `painel-${numero}-${esquema}` } = {}) {
  const aberta = await abrir_pagina(uso.navegador, uso.servidor.origem, { consulta: `?disco=${numero}`, esquema, altura });
  try {
    const { pagina } = aberta;
    await pagina.waitForSelector('.dpanel:not(.vazio)');
    await pagina.evaluate(() => document.fonts.ready);
    await corpo(pagina);
    await foto(pagina, nome);
    exigir_limpa(aberta);
  } finally {
    await aberta.fechar();
  }
}

// What the panel shows, read in one go.
function ler_painel(pagina) {
  return pagina.evaluate(() => {
    const p = document.querySelector('.dpanel');
    const textos = (sel) => [...p.querySelectorAll(sel)].map((e) => e.textContent);
    return {
      lampadas: [...p.querySelectorAll('.tlight .lamp')].map((l) => l.className),
      chip: p.querySelector('.verdict-chip').className,
      botoes_alerta: textos('.alert.copiar .acoes button'),
      cartoes: [...p.querySelectorAll('.metrics .metric')].map((c) => [
        c.querySelector('.mv').textContent,
        c.querySelector('.mh').textContent,
        c.classList.contains('bad'),
      ]),
      achados: [...p.querySelectorAll('.achados-l > li')].map((l) => l.className),
      barras: [...p.querySelectorAll('.hist-linha i')].map((i) => i.className),
      historico: p.querySelector('.hist') ? p.querySelector('.hist > p').textContent : null,
      atributos: [...p.querySelectorAll('details .tw tbody tr')].map((tr) => [...tr.children].map((c) => c.textContent)),
      nvme: [...p.querySelectorAll('details > table.smart tr')].map((tr) => tr.children[1].textContent),
      detalhes: p.querySelector('details') != null,
    };
  });
}

describe('disk panel in preview', () => {
  for (const esquema of ['light', 'dark']) {
    it(`?disco=2 (${esquema}): the critical USB disk with its alert, three cards, history and attributes`, () =>
      no_disco(
        2,
        esquema,
        async (pagina) => {
          await pagina.waitForSelector('.hist-linha');
          await pagina.click('details.details summary');
          const v = await ler_painel(pagina);
          assert.deepEqual(v.lampadas, ['lamp on red', 'lamp', 'lamp']);
          assert.equal(v.chip, 'chip danger verdict-chip');
          assert.deepEqual(v.botoes_alerta, ['Copy with Ferrowick', 'Files gone? Quillary']);
          assert.deepEqual(v.cartoes, [
            ['44 °C', 'normal up to 55 °C', false],
            ['9,812 h', 'about 409 days powered on', false],
            ['1,376', 'replaced, waiting to be replaced or unreadable', true],
          ]);
          assert.deepEqual(v.achados, ['achado critico', 'achado atencao', 'achado atencao', 'achado atencao']);
          assert.deepEqual(v.barras, ['est-bom', ...Array(7).fill('est-atencao'), 'est-critico']);
          assert.match(v.historico, /^Defects have gone up by 1,184 since the first reading\. /);
          assert.equal(v.atributos.length, 8);
          assert.deepEqual([v.atributos[0][0], v.atributos[0][5]], ['1', '00000034162E']);
          assert.equal(await pagina.evaluate(() => document.querySelector('details').open), true);
          await pagina.evaluate(() => {
            for (const a of document.getAnimations()) if (a.effect?.target?.matches?.('.chev')) a.finish();
          });
        },
        { altura: ALTURA_DO_PAINEL_TODO },
      ));

    it(`?disco=0 (${esquema}): the healthy NVMe disk with four good cards and its health rows`, () =>
      no_disco(0, esquema, async (pagina) => {
        await pagina.waitForSelector('.hist-linha');
        const v = await ler_painel(pagina);
        assert.deepEqual(v.lampadas, ['lamp', 'lamp', 'lamp on green']);
        assert.deepEqual(v.botoes_alerta, []);
        assert.deepEqual(
          v.cartoes.map(([valor, , ruim]) => [valor, ruim]),
          [
            ['41 °C', false],
            ['6,120 h', false],
            ['94%', false],
            ['0', false],
          ],
        );
        assert.equal(v.cartoes[3][1], 'none so far');
        assert.equal(v.nvme.length, 7);
        assert.equal(v.nvme[1], '6%');
        assert.equal(v.nvme[2], '31.4 TB / 24.8 TB');
        assert.deepEqual(v.atributos, []);
      }));

    it(`?disco=3 (${esquema}): no health data, so no lamp, cards, details or history`, () =>
      no_disco(3, esquema, async (pagina) => {
        const v = await ler_painel(pagina);
        assert.deepEqual(v.lampadas, ['lamp', 'lamp', 'lamp']);
        assert.equal(v.chip, 'chip neutral verdict-chip');
        assert.equal(await pagina.locator('.dpanel .metrics').count(), 0);
        assert.equal(v.detalhes, false);
        assert.equal(v.historico, null);
        assert.deepEqual(v.achados, ['achado info']);
      }));
  }

  // The reason is the system's text, in its own language and direction; in Arabic it stays one
  // run between its isolates. Either way the line stays inside the card, under the header.
  for (const [idioma, dir, inicio] of [
    ['en-US', 'ltr', 'This reading was not added to the history ('],
    ['ar', 'rtl', 'لم يُحفظ هذا الفحص في السجل ('],
  ])
    it(`?disco=1&nao_gravou (${idioma}): the history card says the reading was not saved, and it fits`, async () => {
      const aberta = await abrir_pagina(uso.navegador, uso.servidor.origem, { consulta: '?disco=1&nao_gravou', idioma });
      try {
        const { pagina } = aberta;
        await pagina.waitForSelector('.hist-linha');
        await pagina.evaluate(() => document.fonts.ready);
        const v = await pagina.evaluate(() => {
          const cartao = document.querySelector('.hist.card');
          const linha = cartao.querySelector('.hist-erro');
          const [c, l, h] = [cartao, linha, cartao.querySelector('.hist-h')].map((e) => e.getBoundingClientRect());
          return {
            dir: document.documentElement.dir,
            texto: linha.textContent,
            cor: getComputedStyle(linha).color === getComputedStyle(cartao.querySelector('.hist-h span')).color,
            dentro: l.left >= c.left && l.right <= c.right && l.top >= h.bottom && l.bottom <= c.bottom,
            transborda: linha.scrollWidth > linha.clientWidth,
          };
        });
        assert.equal(v.dir, dir);
        assert.ok(v.texto.startsWith(inicio), v.texto);
        assert.ok(v.texto.includes('Access is denied. (os error 5)'), v.texto);
        assert.deepEqual([v.cor, v.dentro, v.transborda], [false, true, false]);
        await pagina.$eval('.hist.card', (c) => c.scrollIntoView({ block: 'center' }));
        await foto(pagina, `painel-1-nao-gravou-${idioma}`);
        exigir_limpa(aberta);
      } finally {
        await aberta.fechar();
      }
    });

  it('dark casing of the traffic light', () =>
    no_disco(0, 'dark', async (pagina) => {
      assert.equal(
        await pagina.evaluate(() => getComputedStyle(document.querySelector('.tlight')).backgroundColor),
        'rgb(7, 7, 11)',
      );
    }));

  // The panel's padding is smaller on short windows; the limit is the panel's own width either way.
  for (const altura of [800, 760])
    it(`the metric row has four columns down to a 501 px panel and two from 500 px (window ${altura} px high)`, () =>
      no_disco(
        0,
        'light',
        async (pagina) => {
          for (const [largura, colunas] of [
            [520, 4],
            [501, 4],
            [500, 2],
            [480, 2],
          ]) {
            const n = await pagina.evaluate((largura) => {
              const painel = document.querySelector('.dpanel');
              painel.style.width = `${largura}px`;
              return [painel.getBoundingClientRect().width, getComputedStyle(document.querySelector('.metrics')).gridTemplateColumns.split(' ').length];
            }, largura);
            assert.deepEqual(n, [largura, colunas], `panel ${largura} px`);
          }
          await pagina.evaluate(() => {
            document.querySelector('.dpanel').style.width = '500px';
          });
        },
        { altura, nome: `painel-0-500-${altura}` },
      ));

  it('another disk chosen from a scrolled panel shows its verdict', () =>
    no_disco(
      2,
      'light',
      async (pagina) => {
        await pagina.waitForSelector('.hist-linha');
        await pagina.$eval('.dpanel', (p) => p.scrollTo(0, p.scrollHeight));
        const rolado = await pagina.$eval('.dpanel', (p) => p.scrollTop);
        assert.ok(rolado > 200, `the panel scrolled only ${rolado} px`);
        await pagina.click('.drow >> nth=1');
        await pagina.waitForFunction(() => document.querySelector('.dpanel h2').textContent.includes('24'));
        const m = await pagina.evaluate(() => {
          const painel = document.querySelector('.dpanel').getBoundingClientRect();
          const veredito = document.querySelector('.dpanel .diag').getBoundingClientRect();
          return { topo: document.querySelector('.dpanel').scrollTop, dentro: veredito.top >= painel.top && veredito.bottom <= painel.bottom };
        });
        assert.deepEqual(m, { topo: 0, dentro: true });
      },
      { altura: 640, nome: 'painel-outro-disco' },
    ));
});
