// Shared helpers of the browser tests: a small server over ui/dist that answers like the
// program's own asset serving (fallbacks and content-security policy), and Debian's chromium
// driven by playwright-core, with every console error, request leaving the origin and policy
// violation collected so that a test can demand none.
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { mkdirSync, readdirSync, readFileSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { dirname, extname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before } from 'node:test';
import { chromium } from 'playwright-core';

const AQUI = dirname(fileURLToPath(import.meta.url));
export const DIST = join(AQUI, '..', 'dist');
export const FOTOS = join(AQUI, 'fotos');
export const NAVEGADOR = '/usr/bin/chromium';

export const POLITICA_BASE =
  "default-src 'self'; img-src 'self' data:; style-src 'self' 'unsafe-inline'; font-src 'self' data:";

const TIPOS = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.png': 'image/png',
  '.woff2': 'font/woff2',
  '.woff': 'font/woff',
};

// Every file of the build, keyed like the embedded table: "/" + path inside dist.
export function ler_arquivos(raiz = DIST) {
  const arquivos = new Map();
  const visitar = (rel) => {
    for (const nome of readdirSync(join(raiz, rel))) {
      const caminho = `${rel}/${nome}`;
      if (statSync(join(raiz, caminho)).isDirectory()) visitar(caminho);
      else arquivos.set(caminho, readFileSync(join(raiz, caminho)));
    }
  };
  visitar('');
  return arquivos;
}

// The policy an HTML page is sent with: the base plus the hashes of the scripts, window chunk,
// main script and event chunk in that order.
export function politica(arquivos) {
  const ordem = ['window', 'index', 'event'];
  const scripts = [...arquivos.keys()]
    .filter((k) => k.startsWith('/assets/') && k.endsWith('.js'))
    .sort((a, b) => ordem.indexOf(a.slice(8).split('-')[0]) - ordem.indexOf(b.slice(8).split('-')[0]));
  const hashes = scripts.map((k) => `'sha256-${createHash('sha256').update(arquivos.get(k)).digest('base64')}'`);
  return `${POLITICA_BASE}; script-src 'self' ${hashes.join(' ')}`;
}

// The key a request path is answered with: one trailing "/" trimmed, percent-decoded, the empty
// path taken as the entry page, then the path, path + ".html", path + "/index.html", and at last
// the entry page.
export function chave_da_requisicao(arquivos, caminho) {
  let p = caminho.endsWith('/') ? caminho.slice(0, -1) : caminho;
  try {
    p = decodeURIComponent(p);
  } catch {
    return '/index.html';
  }
  if (p === '') return '/index.html';
  for (const chave of [p, `${p}.html`, `${p}/index.html`]) if (arquivos.has(chave)) return chave;
  return '/index.html';
}

export async function iniciar_servidor(raiz = DIST) {
  const arquivos = ler_arquivos(raiz);
  const cabecalho_politica = politica(arquivos);
  const servidor = createServer((req, res) => {
    const chave = chave_da_requisicao(arquivos, new URL(req.url, 'http://x').pathname);
    const tipo = TIPOS[extname(chave)] ?? 'application/octet-stream';
    const cabecalhos = { 'Content-Type': tipo, 'Cache-Control': 'no-store' };
    if (chave.endsWith('.html')) cabecalhos['Content-Security-Policy'] = cabecalho_politica;
    res.writeHead(200, cabecalhos);
    res.end(arquivos.get(chave));
  });
  await new Promise((ok) => servidor.listen(0, '127.0.0.1', ok));
  const origem = `http://127.0.0.1:${servidor.address().port}`;
  return { origem, politica: cabecalho_politica, fechar: () => new Promise((ok) => servidor.close(ok)) };
}

export async function abrir_navegador() {
  return chromium.launch({
    executablePath: NAVEGADOR,
    headless: true,
    args: [
      '--headless',
      '--no-sandbox',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
    ],
  });
}

// The server and the browser of one test file: started before its tests, closed after them.
// Returns an object whose `servidor` and `navegador` are set once the tests run.
export function usar_navegador() {
  const uso = { servidor: null, navegador: null };
  before(async () => {
    uso.servidor = await iniciar_servidor();
    uso.navegador = await abrir_navegador();
  });
  after(async () => {
    await uso.navegador?.close();
    await uso.servidor?.fechar();
  });
  return uso;
}

// Ends every running animation so that measurements and screenshots see the final look.
export function acabar_animacoes(pagina) {
  return pagina.evaluate(() => {
    for (const el of document.querySelectorAll('*')) for (const a of el.getAnimations()) a.finish();
  });
}

// Measured values with a unit ("1 GB", "2323 MB/s", "38 °C", "1 h 06 min") inside the elements
// matching `seletores` whose unit is drawn before their number, as "GB 1" reads in a right-to-left
// line outside a left-to-right isolate; each as "text of the element: value". Also returns how
// many values were seen, so that a check cannot pass on nothing.
export function unidades_fora_de_ordem(pagina, seletores) {
  return pagina.evaluate((seletores) => {
    const MEDIDA = /(\d[\d.,]*) ?(TB|GB|MB\/s|MB|KB|bytes|°C|rpm|min|h|s)(?![\p{L}])/gu;
    const fora = [];
    let vistos = 0;
    for (const el of document.querySelectorAll(seletores)) {
      const nos = [];
      let texto = '';
      const andar = document.createTreeWalker(el, NodeFilter.SHOW_TEXT);
      while (andar.nextNode()) {
        nos.push([andar.currentNode, texto.length]);
        texto += andar.currentNode.data;
      }
      // The box of the character at `i` of the element's text.
      const caixa = (i) => {
        const [no, inicio] = nos.findLast(([, n]) => n <= i);
        const r = document.createRange();
        r.setStart(no, i - inicio);
        r.setEnd(no, i - inicio + 1);
        return r.getBoundingClientRect();
      };
      for (const m of texto.matchAll(MEDIDA)) {
        vistos += 1;
        const numero = caixa(m.index);
        const unidade = caixa(m.index + m[0].length - m[2].length);
        if (unidade.left < numero.left) fora.push(`${el.textContent.trim()}: ${m[0]}`);
      }
    }
    return { fora, vistos };
  }, seletores);
}

// Opens the page in a fresh context. Options: largura, altura (viewport), idioma (browser
// language), esquema ('light' | 'dark', the system preference), armazenado (local storage
// entries set before the page runs), consulta (query string, e.g. "?disco=1"), so_estilo (the
// main script is refused, leaving the entry page and its style sheet alone, for probing the
// sheet with fixtures; the refusal itself is then a console error), antes (a function, or the
// text of a script, run in the page before its own scripts, e.g. to watch the DOM from the
// first paint).
// Returns { pagina, contexto, erros, fora, violacoes, requisicoes, fechar }.
export async function abrir_pagina(navegador, origem, opcoes = {}) {
  const { largura = 1280, altura = 800, idioma = 'en-US', esquema = 'light', armazenado = {} } = opcoes;
  const { consulta = '', so_estilo = false, antes } = opcoes;
  const contexto = await navegador.newContext({
    viewport: { width: largura, height: altura },
    locale: idioma,
    colorScheme: esquema,
    timezoneId: 'UTC',
  });
  const registro = { erros: [], fora: [], violacoes: [], requisicoes: [] };
  await contexto.exposeBinding('__violacao_de_politica', (_, texto) => registro.violacoes.push(texto));
  await contexto.addInitScript((itens) => {
    for (const [k, v] of Object.entries(itens)) localStorage.setItem(k, v);
    document.addEventListener('securitypolicyviolation', (e) =>
      window.__violacao_de_politica(`${e.violatedDirective} ${e.blockedURI}`),
    );
  }, armazenado);
  if (antes) await contexto.addInitScript(antes);
  await contexto.route('**/*', (rota) => {
    const url = rota.request().url();
    if (so_estilo && /\/assets\/index-[^/]*\.js$/.test(url)) return rota.abort();
    if (url.startsWith(`${origem}/`) || url.startsWith('data:')) return rota.continue();
    registro.fora.push(url);
    return rota.abort();
  });
  const pagina = await contexto.newPage();
  pagina.on('console', (m) => m.type() === 'error' && registro.erros.push(m.text()));
  pagina.on('pageerror', (e) => registro.erros.push(String(e)));
  pagina.on('request', (r) => registro.requisicoes.push(r.url()));
  await pagina.goto(`${origem}/${consulta}`);
  return { pagina, contexto, ...registro, fechar: () => contexto.close() };
}

// A stand-in for the shell, for what the preview cannot show (a reply held back, a command that
// fails): passed as `antes`, it makes the page run as inside the window. `fixas` answers those
// commands at once; every other command waits until the test settles it with `responder`. The
// names of all commands sent are kept in window.__enviados.
export function casca_falsa(fixas) {
  const instalar = (fixas) => {
    window.__enviados = [];
    window.__pedidos = [];
    window.__KESTRUNE__ = {
      invocar(cmd, args) {
        window.__enviados.push(cmd);
        if (cmd in fixas) return Promise.resolve(fixas[cmd]);
        return new Promise((ok, falha) => window.__pedidos.push({ cmd, args, ok, falha }));
      },
      registrar: () => 0,
      esquecer: () => {},
      janela: { rotulo: 'main' },
    };
  };
  return `(${instalar})(${JSON.stringify(fixas)})`;
}

// Opens a page with casca_falsa(fixas) in the browser of `uso` (see usar_navegador), runs
// `corpo` on it and then demands a clean page.
export async function na_casca(uso, fixas, corpo) {
  const aberta = await abrir_pagina(uso.navegador, uso.servidor.origem, { antes: casca_falsa(fixas) });
  try {
    await corpo(aberta.pagina);
    exigir_limpa(aberta);
  } finally {
    await aberta.fechar();
  }
}

// Settles the oldest waiting `cmd` of a page opened with casca_falsa (the newest when `ultimo` is
// set), with `valor` as its reply, or as its error when `falha` is set.
export async function responder(pagina, cmd, valor, { falha = false, ultimo = false } = {}) {
  await pagina.waitForFunction((cmd) => window.__pedidos.some((p) => p.cmd === cmd), cmd);
  await pagina.evaluate(
    ([cmd, valor, falha, ultimo]) => {
      const i = window.__pedidos[ultimo ? 'findLastIndex' : 'findIndex']((p) => p.cmd === cmd);
      const [pedido] = window.__pedidos.splice(i, 1);
      if (falha) pedido.falha(valor);
      else pedido.ok(valor);
    },
    [cmd, valor, falha, ultimo],
  );
}

// Records in window.__vistas each look the page takes, as `vista` (a function run in the page)
// reads it after every change to the document; a look equal to the last recorded is left out,
// and so is one `vista` gives as undefined. A look the page only passes through, such as a
// control disabled while a timed reply is awaited, is then read from the record after the fact
// instead of racing the page to see it in time, however slowly the machine runs the test.
// `registro_de_vistas(vista)` is the script that starts the record, for abrir_pagina's `antes`
// (from the first paint); registrar_vistas starts it at once on an open page.
export function registro_de_vistas(vista) {
  const instalar = (vista) => {
    window.__vistas = [];
    const anotar = () => {
      const atual = vista();
      if (atual !== undefined && JSON.stringify(atual) !== JSON.stringify(window.__vistas.at(-1))) window.__vistas.push(atual);
    };
    anotar();
    new MutationObserver(anotar).observe(document, { subtree: true, childList: true, attributes: true, characterData: true });
  };
  return `(${instalar})(${vista})`;
}

export const registrar_vistas = (pagina, vista) => pagina.evaluate(registro_de_vistas(vista));

export const vistas_registradas = (pagina) => pagina.evaluate(() => window.__vistas);

// Replaces the body of a page opened with so_estilo by a fixture, and sets the html element's
// class, lang and dir (attributes left out are removed).
export async function montar_sonda(pagina, html, { classe = '', lang = 'en', dir = 'ltr' } = {}) {
  await pagina.evaluate(
    ([html, classe, lang, dir]) => {
      const raiz = document.documentElement;
      raiz.className = classe;
      raiz.lang = lang;
      raiz.dir = dir;
      document.body.innerHTML = html;
    },
    [html, classe, lang, dir],
  );
}

// Screenshot into e2e/fotos/<nome>.png, kept for a person to look at.
export async function foto(pagina, nome) {
  mkdirSync(FOTOS, { recursive: true });
  await pagina.screenshot({ path: join(FOTOS, `${nome}.png`) });
}

// Fails when the page logged an error, asked for anything outside its origin or broke the policy.
export function exigir_limpa(aberta) {
  assert.deepEqual(aberta.erros, [], 'console errors');
  assert.deepEqual(aberta.fora, [], 'requests leaving the origin');
  assert.deepEqual(aberta.violacoes, [], 'content-security-policy violations');
}
