// The keyboard in a person's hands, in a real browser, against a stand-in shell whose replies the
// test holds back: the report dialog keeps the keyboard while it is open and gives it back to its
// opener, and a control that is disabled or replaced while its own command runs gets the focus
// back when the command ends.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { SOBRE, exame, resultado_teste } from '../src/amostras_teste.js';
import {
  abrir_pagina,
  acabar_animacoes,
  casca_falsa,
  exigir_limpa,
  foto,
  responder,
  usar_navegador,
} from './apoio.mjs';

const uso = usar_navegador();

// Disk 0 has technical details, so their line stands behind the dialog with the log-on switch.
const ATRIBUTO = { id: 5, nome: 'Reallocated sectors', atual: 100, pior: 100, limite: 36, bruto: 0, valor: '' };
const LEITURA = { atributos: [ATRIBUTO], nvme: null, alerta_do_disco: null, sem_dados: null };
const DISCOS = [exame(0, 'bom', {}, { leitura: LEITURA })];
const FIXAS = {
  definir_idioma: null,
  sobre: SOBRE,
  'plugin:event|listen': 1,
  'plugin:event|unlisten': null,
  cancelar: null,
};

// Opens the disk screen; the first scan is answered, every later one waits for the test.
async function com_casca(corpo) {
  const aberta = await abrir_pagina(uso.navegador, uso.servidor.origem, { antes: casca_falsa(FIXAS) });
  try {
    await responder(aberta.pagina, 'exames', DISCOS);
    await aberta.pagina.waitForSelector('.dpanel:not(.vazio)');
    await corpo(aberta.pagina);
    exigir_limpa(aberta);
  } finally {
    await aberta.fechar();
  }
}

// The focused element, named by its tag, classes and text; "body" when the focus is nowhere.
function foco(pagina) {
  return pagina.evaluate(() => {
    const el = document.activeElement;
    if (!el || el === document.body) return 'body';
    const dentro = el.closest('.modal') ? 'dialog ' : '';
    const id = el.id ? '#' + el.id : '';
    const classes = [...el.classList].map((c) => '.' + c).join('');
    return `${dentro}${el.tagName.toLowerCase()}${id}${classes} ${el.textContent.trim()}`;
  });
}

// Focuses `seletor` and presses `tecla` on it, as a person who reached it with Tab would.
async function pressionar(pagina, seletor, tecla = 'Enter') {
  await pagina.focus(seletor);
  await pagina.keyboard.press(tecla);
}

// The controls that the browser's accessibility tree exposes, as "role name", in document order.
async function controles_acessiveis(pagina) {
  const cdp = await pagina.context().newCDPSession(pagina);
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  await cdp.detach();
  const papeis = ['button', 'switch', 'textbox', 'combobox', 'option', 'radio', 'DisclosureTriangle'];
  return nodes
    .filter((n) => !n.ignored && papeis.includes(n.role?.value))
    .map((n) => `${n.role.value} ${n.name?.value ?? ''}`);
}

const enviados = (pagina, cmd) => pagina.evaluate((cmd) => window.__enviados.filter((c) => c === cmd).length, cmd);

// Waits until `cmd` has been sent `vezes` times in all.
function esperar_envios(pagina, cmd, vezes) {
  return pagina.waitForFunction(([cmd, vezes]) => window.__enviados.filter((c) => c === cmd).length === vezes, [
    cmd,
    vezes,
  ]);
}

describe('the report dialog keeps the keyboard', () => {
  it('opened from the keyboard: nothing takes the focus, Tab and Shift+Tab go round the dialog alone and wrap at its ends, nothing behind is reached', () =>
    com_casca(async (pagina) => {
      await pressionar(pagina, '.dpanel > .acoes .btn-outline');
      await pagina.waitForSelector('.dialogo');
      assert.equal(await foco(pagina), 'body');
      // From nothing focused, twice round and one stop more: past the last control the focus comes
      // back to the first, never to the web view itself, where nothing would show it.
      const RODA = [
        'dialog button.dialogo-x ',
        'dialog input#feito.campo-entrada ',
        'dialog input#cli.campo-entrada ',
        'dialog button.link Open reports folder',
        'dialog button.btn.btn-ghost Close',
        'dialog button.btn.btn-primary Create report',
      ];
      for (const [tecla, roda] of [
        ['Tab', RODA],
        ['Shift+Tab', [...RODA].reverse()],
      ]) {
        await pagina.evaluate(() => document.activeElement?.blur());
        const paradas = [];
        for (let i = 0; i < 13; i++) {
          await pagina.keyboard.press(tecla);
          paradas.push(await foco(pagina));
        }
        assert.deepEqual(paradas, [...roda, ...roda, roda[0]], tecla);
      }
      // Nor by a script's focus, nor by assistive technology.
      const atras = await pagina.evaluate(() =>
        ['.toggle', 'details summary', '.dpanel > .acoes .btn-outline', '.tb-lang select'].map((s) => {
          const el = document.querySelector(s);
          el.focus();
          return document.activeElement === el;
        }),
      );
      assert.deepEqual(atras, [false, false, false, false]);
      assert.deepEqual(await controles_acessiveis(pagina), [
        'button Close',
        'textbox Made by (shop or person)',
        'textbox Customer',
        'button Open reports folder',
        'button Close',
        'button Create report',
      ]);
      await pagina.keyboard.press('Escape');
      assert.equal(await pagina.isVisible('.dialogo'), true, 'no key closes the dialog');
    }));

  // Each opener, then how the dialog is closed.
  const ABRIDORES = [
    ['the panel\'s report action, closed with "Close"', null, '.dpanel > .acoes .btn-outline', '.dialogo-f .btn-ghost'],
    ['the test screen\'s report button, closed with ×', resultado_teste(), '.acoes .btn-outline >> nth=1', '.dialogo-x'],
  ];
  for (const [nome, resultado, abridor, fechar] of ABRIDORES) {
    it(`closed, it gives the focus back to ${nome}`, () =>
      com_casca(async (pagina) => {
        if (resultado) {
          await pressionar(pagina, '.dpanel > .acoes .btn-primary');
          await pressionar(pagina, '.btn-lg');
          await responder(pagina, 'testar', resultado);
          await pagina.waitForSelector('.acoes .btn-outline >> nth=1');
        }
        await pressionar(pagina, abridor);
        await pagina.waitForSelector('.dialogo');
        const texto_do_abridor = await pagina.textContent(abridor);
        await pressionar(pagina, fechar);
        await pagina.waitForSelector('.dialogo', { state: 'detached' });
        assert.match(await foco(pagina), new RegExp(`^button\\.btn\\.btn-outline ${texto_do_abridor}$`));
        assert.equal(await pagina.$$eval('[inert]', (els) => els.length), 0);
      }));
  }

  it('generated from the keyboard: when the report is made the focus is on "Create again", and Enter makes another', () =>
    com_casca(async (pagina) => {
      await pressionar(pagina, '.dpanel > .acoes .btn-outline');
      await pagina.waitForSelector('.dialogo');
      for (let i = 0; i < 40 && !(await foco(pagina)).startsWith('dialog button.btn.btn-primary'); i++)
        await pagina.keyboard.press('Tab');
      assert.equal(await foco(pagina), 'dialog button.btn.btn-primary Create report');
      await pagina.keyboard.press('Enter');
      await pagina.waitForSelector('.dialogo .btn-primary:disabled');
      await responder(pagina, 'relatorio', '/tmp/relatorios/saude-1.html');
      await pagina.waitForSelector('.dialogo .summary-box');
      assert.equal(await foco(pagina), 'dialog button.btn.btn-primary Create again');
      await acabar_animacoes(pagina);
      await foto(pagina, 'dialogo-foco-de-novo');
      await pagina.keyboard.press('Enter');
      await esperar_envios(pagina, 'relatorio', 2);
      await responder(pagina, 'relatorio', '/tmp/relatorios/saude-2.html');
      await pagina.waitForSelector('.dialogo .btn-primary:enabled');
      await pagina.keyboard.press('Shift+Tab');
      assert.equal(await foco(pagina), 'dialog button.btn.btn-ghost Close', 'Tab goes on from the button');
    }));

  it('while a report is made, a field the person moved to keeps the focus', () =>
    com_casca(async (pagina) => {
      await pressionar(pagina, '.dpanel > .acoes .btn-outline');
      await pressionar(pagina, '.dialogo .btn-primary');
      await pagina.focus('#cli');
      await pagina.keyboard.type('Ana');
      await responder(pagina, 'relatorio', '/tmp/relatorios/saude-1.html');
      await pagina.waitForSelector('.dialogo .summary-box');
      assert.equal(await foco(pagina), 'dialog input#cli.campo-entrada ');
      assert.equal(await pagina.inputValue('#cli'), 'Ana');
    }));
});

describe('the test screen gives the keyboard back', () => {
  it('Back, pressed from the keyboard, puts the focus on the panel\'s "Run read test" that opened the screen', () =>
    com_casca(async (pagina) => {
      await pressionar(pagina, '.dpanel > .acoes .btn-primary');
      await pagina.waitForSelector('.options');
      await pressionar(pagina, 'button:has-text("Back to disks")');
      await pagina.waitForSelector('.dpanel');
      assert.equal(await foco(pagina), 'button.btn.btn-primary Run read test');
      await pagina.keyboard.press('Enter');
      await pagina.waitForSelector('.options');
    }));
});

describe('a control busy with its own command keeps the focus', () => {
  // The control, the key, the command it sends and its reply.
  const CONTROLES = [
    ['the log-on switch', '.toggle', 'Space', 'aviso_ao_ligar', true],
    ['"Check again"', '.cab .btn-outline', 'Enter', 'exames', DISCOS],
  ];
  for (const [nome, seletor, tecla, cmd, resposta] of CONTROLES) {
    it(`${nome}: disabled while it runs, focused again when it ends`, () =>
      com_casca(async (pagina) => {
        await pagina.waitForSelector(`${seletor}:enabled`);
        const antes = await enviados(pagina, cmd);
        await pressionar(pagina, seletor, tecla);
        await pagina.waitForSelector(`${seletor}:disabled`);
        await responder(pagina, cmd, resposta);
        await pagina.waitForSelector(`${seletor}:enabled`);
        const focado = await pagina.evaluate((s) => document.activeElement === document.querySelector(s), seletor);
        assert.equal(focado, true, `the focus is on ${await foco(pagina)}`);
        await pagina.keyboard.press(tecla);
        await esperar_envios(pagina, cmd, antes + 2);
      }));
  }

  it('the test screen: the focus goes from start to stop, to "Test again", to start, and stays on start after a failed start', () =>
    com_casca(async (pagina) => {
      await pressionar(pagina, '.dpanel > .acoes .btn-primary');
      await pagina.waitForSelector('.options');
      await pressionar(pagina, '.btn-lg');
      await pagina.waitForSelector('.fim');
      assert.equal(await foco(pagina), 'button.btn.btn-outline.fim Stop');
      await pagina.keyboard.press('Enter');
      await esperar_envios(pagina, 'cancelar', 1);
      await responder(pagina, 'testar', resultado_teste({ cancelado: true }));
      await pagina.waitForSelector('.summary-box');
      assert.equal(await foco(pagina), 'button.btn.btn-outline Test again');
      await pagina.keyboard.press('Enter');
      await pagina.waitForSelector('.options');
      assert.equal(await foco(pagina), 'button.btn.btn-primary.btn-lg Start test');
      await pagina.keyboard.press('Enter');
      await responder(pagina, 'testar', 'The disk could not be opened.', { falha: true });
      await pagina.waitForSelector('.options');
      assert.equal(await foco(pagina), 'button.btn.btn-primary.btn-lg Start test');
    }));
});
