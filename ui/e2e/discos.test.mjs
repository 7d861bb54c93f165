// The disk screen in a real browser, in preview: the first scan, the deep links, the theme
// button, right to left, and the smallest window in every language.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import {
  abrir_pagina,
  acabar_animacoes,
  exigir_limpa,
  foto,
  registro_de_vistas,
  unidades_fora_de_ordem,
  usar_navegador,
  vistas_registradas,
} from './apoio.mjs';

const IDIOMAS = ['pt-BR', 'pt-PT', 'en', 'es', 'fr', 'de', 'it', 'ja', 'ar'];

const uso = usar_navegador();

// The screen's look, recorded from the first paint on, so the check of the reading look cannot
// race the 700 ms preview scan on a busy machine.
function vista_da_tela() {
  const h1 = document.querySelector('h1');
  if (!h1) return undefined;
  return {
    titulo: h1.textContent,
    lendo: document.querySelector('.vazio.lendo') != null,
    desligado: document.querySelector('.cab .btn').disabled,
    linhas: document.querySelectorAll('.drow').length,
  };
}

async function com_pagina(opcoes, corpo) {
  const aberta = await abrir_pagina(uso.navegador, uso.servidor.origem, opcoes);
  try {
    await corpo(aberta.pagina, aberta);
  } finally {
    await aberta.fechar();
  }
}

function linhas(pagina) {
  return pagina.$$eval('.drow', (rs) =>
    rs.map((r) => ({
      nome: r.querySelector('.fname').textContent,
      linha: r.querySelector('.fsub').textContent,
      chip: r.querySelector('.chip').textContent,
      sel: r.getAttribute('aria-selected'),
    })),
  );
}

describe('first scan', () => {
  it('reads for 700 ms, then lists the four samples with the critical disk selected', async () => {
    await com_pagina({ antes: registro_de_vistas(vista_da_tela) }, async (pagina, aberta) => {
      await pagina.waitForSelector('.drow');
      const [primeiro] = await vistas_registradas(pagina);
      assert.deepEqual(primeiro, { titulo: 'Reading the disks…', lendo: true, desligado: true, linhas: 0 });
      assert.equal(await pagina.textContent('h1'), '2 disks need attention');
      assert.deepEqual(await linhas(pagina), [
        { nome: 'Brisvale NX950 1TB', linha: '\u2068SSD NVMe\u2069 · \u20661 TB\u2069 · \u2066C:\u2069', chip: 'Good', sel: 'false' },
        { nome: 'Calderine HD72 1TB', linha: '\u2068HD\u2069 · \u20661 TB\u2069 · \u2066D:\u2069', chip: 'Warning', sel: 'false' },
        {
          nome: 'Calderine Porta 2TB',
          linha: '\u2068HD\u2069 · \u20662 TB\u2069 · \u2066E:\u2069 · \u2068USB\u2069',
          chip: 'Critical · got worse',
          sel: 'true',
        },
        { nome: 'Flashmere Go 64GB', linha: '\u2068USB disk\u2069 · \u206664 GB\u2069 · \u2066F:\u2069', chip: 'No information', sel: 'false' },
      ]);
      assert.equal(await pagina.$eval('.cab .btn', (b) => b.disabled), false);
      assert.equal(await pagina.textContent('.wrap > p:last-child'), 'version 0.1.1');
      await acabar_animacoes(pagina);
      await foto(pagina, 'discos-light');
      exigir_limpa(aberta);
    });
  });

  for (const [consulta, selecionado] of [
    ['?disco=1', 'Calderine HD72 1TB'],
    ['?disco=', 'Brisvale NX950 1TB'],
    ['?disco=abc', undefined],
  ])
    it(`${consulta} selects ${selecionado ?? 'nothing'}`, async () => {
      await com_pagina({ consulta }, async (pagina, aberta) => {
        await pagina.waitForSelector('.drow');
        await pagina.waitForTimeout(50);
        const escolhido = (await linhas(pagina)).find((l) => l.sel === 'true');
        assert.equal(escolhido?.nome, selecionado);
        exigir_limpa(aberta);
      });
    });

  it('?aviso shows the log-on banner before anything else', async () => {
    await com_pagina({ consulta: '?aviso' }, async (pagina) => {
      await pagina.waitForSelector('.aviso-ligar');
      const texto = await pagina.textContent('.aviso-ligar');
      assert.equal(texto, 'The check at computer startup found a problem. See below which disk got worse and what to do now.');
    });
  });
});

describe('theme', () => {
  it('follows a dark system with nothing stored; one press stores the light look', async () => {
    await com_pagina({ esquema: 'dark' }, async (pagina) => {
      await pagina.waitForSelector('.drow');
      assert.equal(await pagina.evaluate(() => document.documentElement.className), 'dark');
      assert.equal(await pagina.evaluate(() => localStorage.getItem('tema')), null);
      await acabar_animacoes(pagina);
      await foto(pagina, 'discos-dark');
      await pagina.click('.tb-btn');
      assert.equal(await pagina.evaluate(() => document.documentElement.className), 'light');
      assert.equal(await pagina.evaluate(() => localStorage.getItem('tema')), 'claro');
      const fundo = await pagina.evaluate(() => getComputedStyle(document.body).backgroundColor);
      assert.equal(fundo, 'rgb(248, 248, 250)');
    });
  });
});

describe('Arabic', () => {
  it('runs right to left with Latin digits', async () => {
    await com_pagina({ armazenado: { idioma: 'ar' } }, async (pagina, aberta) => {
      await pagina.waitForSelector('.drow');
      await acabar_animacoes(pagina);
      const medidas = await pagina.evaluate(() => {
        const x = (s) => document.querySelector(s).getBoundingClientRect();
        return {
          dir: document.documentElement.dir,
          lista: x('.dlist').left,
          painel: x('.dpanel').left,
          botoes: x('.winctl').right,
          logo: x('.logo').left,
          eyebrow: getComputedStyle(document.querySelector('.eyebrow')).letterSpacing,
          wordmark: getComputedStyle(document.querySelector('.wordmark')).letterSpacing,
          numeros: [...document.querySelectorAll('.fsub')].map((f) => f.textContent).join(' '),
        };
      });
      assert.equal(medidas.dir, 'rtl');
      assert.ok(medidas.lista > medidas.painel, 'the list sits right of the panel');
      assert.ok(medidas.botoes < medidas.logo, 'the window buttons sit left of the logo');
      assert.equal(medidas.eyebrow, 'normal');
      assert.equal(medidas.wordmark, '2.3px');
      assert.match(medidas.numeros, /64/);
      assert.doesNotMatch(medidas.numeros, /[\u0660-\u0669\u06f0-\u06f9]/);
      // Every row's parts run right to left, whether "USB" or a Latin kind stands among them.
      const partes = await pagina.evaluate(() =>
        [...document.querySelectorAll('.fsub')].map((f) => {
          const no = f.firstChild;
          const inicios = [0, ...[...no.data.matchAll(/ · /g)].map((m) => m.index + 3)];
          return inicios.map((i) => {
            const r = document.createRange();
            // The part's first letter, past its isolate mark.
            r.setStart(no, i + 1);
            r.setEnd(no, i + 2);
            return [no.data.slice(i + 1, i + 3), Math.round(r.getBoundingClientRect().right)];
          });
        }),
      );
      assert.equal(partes.length, 4);
      for (const linha of partes) {
        const direitas = linha.map(([, direita]) => direita);
        assert.deepEqual(direitas, [...direitas].sort((a, b) => b - a), JSON.stringify(linha));
      }
      await foto(pagina, 'discos-ar');
      exigir_limpa(aberta);
    });
  });

  // The NVMe disk (its health page) and the hard disk (its attribute values), details open.
  for (const [consulta, nome] of [
    ['?disco=0', 'NVMe disk'],
    ['?disco=1', 'hard disk'],
  ])
    it(`${nome}: every measured value with a unit reads number first, left to right`, async () => {
      await com_pagina({ armazenado: { idioma: 'ar' }, consulta }, async (pagina, aberta) => {
        await pagina.waitForSelector('.dpanel .details');
        await pagina.click('.details summary');
        await acabar_animacoes(pagina);
        const { fora, vistos } = await unidades_fora_de_ordem(pagina, '.fsub, .verdict p, .mv, .mh, .smart td');
        assert.deepEqual(fora, []);
        assert.ok(vistos >= 8, `only ${vistos} measured values seen`);
        await pagina.$eval('.smart', (t) => t.scrollIntoView({ block: 'end' }));
        await foto(pagina, `detalhes-ar-${consulta.slice(-1)}`);
        exigir_limpa(aberta);
      });
    });
});

describe('title bar', () => {
  for (const idioma of ['en', 'ar'])
    it(`${idioma}: the window buttons follow the actions 6 px after them`, async () => {
      await com_pagina({ armazenado: { idioma } }, async (pagina) => {
        await pagina.waitForSelector('.drow');
        const vao = await pagina.evaluate(() => {
          const acoes = document.querySelector('.tb-actions').getBoundingClientRect();
          const botoes = document.querySelector('.winctl').getBoundingClientRect();
          return document.documentElement.dir === 'rtl' ? acoes.left - botoes.right : botoes.left - acoes.right;
        });
        assert.equal(vao, 6);
      });
    });
});

// Every frame from a change of language on, as the page is about to paint it: direction, the
// picker, the heading, the core's verdict text and whether the Arabic faces are in.
function gravar_quadros(pagina) {
  return pagina.evaluate(() => {
    window.__quadros = [];
    let mudou = false;
    document.addEventListener('change', () => (mudou = true), { capture: true, once: true });
    const passo = () => {
      const plex = [...document.fonts].filter((f) => f.family === 'IBM Plex Sans Arabic');
      if (mudou)
        window.__quadros.push({
          dir: document.documentElement.dir,
          seletor: document.querySelector('.tb-lang select').value,
          titulo: document.querySelector('h1').textContent,
          veredito: document.querySelector('.verdict h2').textContent,
          faces: plex.length > 0 && plex.every((f) => f.status === 'loaded'),
        });
      if (window.__quadros.length < 30) requestAnimationFrame(passo);
    };
    requestAnimationFrame(passo);
  });
}

describe('changing the language', () => {
  it('to Arabic and back: picker, direction and screen turn at the first frame, Arabic in its faces fetched when the picker took the focus', async () => {
    await com_pagina({ consulta: '?disco=2' }, async (pagina, aberta) => {
      await pagina.waitForSelector('.dpanel .alert');
      // A person's click on the picker focuses it well before an option is chosen.
      await pagina.focus('.tb-lang select');
      await pagina.waitForFunction(() => {
        const plex = [...document.fonts].filter((f) => f.family === 'IBM Plex Sans Arabic');
        return plex.length > 0 && plex.every((f) => f.status === 'loaded');
      });
      const arabe = /[\u0600-\u06ff]/;
      for (const [codigo, dir, titulo] of [
        ['ar', 'rtl', 'قرصان يحتاجان إلى انتباه'],
        ['en', 'ltr', '2 disks need attention'],
      ]) {
        await gravar_quadros(pagina);
        await pagina.selectOption('.tb-lang select', codigo);
        await pagina.waitForFunction(() => window.__quadros.length >= 30);
        const quadros = await pagina.evaluate(() => window.__quadros);
        for (const q of quadros) {
          assert.deepEqual([q.dir, q.seletor, q.titulo], [dir, codigo, titulo], JSON.stringify(q));
          if (dir === 'rtl') assert.ok(q.faces, `Arabic without its faces: ${JSON.stringify(q)}`);
        }
        // The core's texts follow its reply, in preview at once.
        assert.equal(arabe.test(quadros.at(-1).veredito), dir === 'rtl', JSON.stringify(quadros.at(-1)));
      }
      exigir_limpa(aberta);
    });
  });
});

describe('the smallest window, 1024 × 560', () => {
  for (const idioma of IDIOMAS)
    it(`${idioma}: nothing runs off sideways and only the badge text gives way`, async () => {
      const opcoes = { largura: 1024, altura: 560, armazenado: { idioma } };
      await com_pagina(opcoes, async (pagina, aberta) => {
        await pagina.waitForSelector('.drow');
        await pagina.click('.drow');
        await acabar_animacoes(pagina);
        const m = await pagina.evaluate(() => {
          const transborda = (el) => el.scrollWidth > el.clientWidth;
          const cortados = [...document.querySelectorAll('.titlebar *')]
            .filter((el) => el.children.length === 0 && el.textContent && transborda(el))
            .map((el) => (el.parentElement.classList.contains('src-chip') ? 'badge' : el.className || el.tagName));
          return {
            pagina: document.documentElement.scrollWidth > window.innerWidth,
            areas: ['.scroll', '.dlist', '.dpanel'].filter((s) => transborda(document.querySelector(s))),
            botoes: Math.max(...[...document.querySelectorAll('.winctl button')].map((b) => b.getBoundingClientRect().right)),
            larguras: [...document.querySelectorAll('.winctl button')].map((b) => b.getBoundingClientRect().width),
            cortados,
          };
        });
        assert.equal(m.pagina, false, 'the page scrolls sideways');
        assert.deepEqual(m.areas, []);
        assert.ok(m.botoes <= 1024, `window buttons end at ${m.botoes}`);
        assert.deepEqual(m.larguras, [46, 46, 46]);
        for (const c of m.cortados) assert.equal(c, 'badge', `${c} is cut`);
        await foto(pagina, `discos-1024x560-${idioma}`);
        exigir_limpa(aberta);
      });
    });
});
