// Checks the interface's build output: exactly the expected files, each named
// "assets/<stem>-<8 chars of [A-Za-z0-9_-]>.<ext>", the entry page in its fixed form,
// and the main script and style sheet under their size limits.
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

export const LIMITE_SCRIPT = 650_000;
export const LIMITE_FOLHA = 100_000;

const FONTES = [
  ['inter', [400, 500, 600, 700], ['cyrillic-ext', 'cyrillic', 'greek-ext', 'greek', 'vietnamese', 'latin-ext', 'latin']],
  ['montserrat', [300, 500], ['cyrillic-ext', 'cyrillic', 'vietnamese', 'latin-ext', 'latin']],
  ['ibm-plex-sans-arabic', [400, 500, 600, 700], ['arabic']],
];

// "stem.ext" of every file under assets/, by kind.
export function arquivos_esperados() {
  const fontes = [];
  for (const [familia, pesos, subconjuntos] of FONTES)
    for (const peso of pesos)
      for (const sub of subconjuntos)
        for (const ext of ['woff2', 'woff']) fontes.push(`${familia}-${sub}-${peso}-normal.${ext}`);
  return {
    scripts: ['index.js', 'window.js', 'event.js'],
    folhas: ['index.css'],
    imagens: ['logo.png'],
    fontes,
  };
}

const NOME_COM_HASH = /^(.+)-([A-Za-z0-9_-]{8})\.([a-z0-9]+)$/;

// The entry page exactly as the window expects it: no inline code, icon, policy or preload.
export function pagina_esperada(script, folha) {
  return (
    '<!doctype html>\n<html lang="pt-BR">\n  <head>\n    <meta charset="UTF-8" />\n' +
    '    <meta name="viewport" content="width=device-width, initial-scale=1.0" />\n' +
    '    <title>Kestrune</title>\n' +
    `    <script type="module" crossorigin src="./${script}"></script>\n` +
    `    <link rel="stylesheet" crossorigin href="./${folha}">\n` +
    '  </head>\n  <body>\n    <div id="root"></div>\n  </body>\n</html>\n'
  );
}

// `arquivos`: paths relative to dist ("index.html", "assets/x-12345678.js") with their sizes
// and, for the page, its text. Returns { erros, nomes } where nomes maps "stem.ext" to the path.
export function conferir(arquivos) {
  const erros = [];
  const esperados = arquivos_esperados();
  const todos = new Set(Object.values(esperados).flat());
  const nomes = new Map();
  let pagina = null;
  for (const a of arquivos) {
    if (a.caminho === 'index.html') {
      pagina = a;
      continue;
    }
    const m = a.caminho.startsWith('assets/') && a.caminho.slice(7).match(NOME_COM_HASH);
    if (!m) {
      erros.push(`unexpected file name: ${a.caminho}`);
      continue;
    }
    const chave = `${m[1]}.${m[3]}`;
    if (!todos.has(chave)) erros.push(`unexpected file: ${a.caminho}`);
    else if (nomes.has(chave)) erros.push(`two files for ${chave}: ${nomes.get(chave).caminho}, ${a.caminho}`);
    else nomes.set(chave, a);
  }
  for (const chave of todos) if (!nomes.has(chave)) erros.push(`missing: assets/${chave.replace('.', '-XXXXXXXX.')}`);
  if (!pagina) erros.push('missing: index.html');
  else if (nomes.has('index.js') && nomes.has('index.css')) {
    const esperada = pagina_esperada(nomes.get('index.js').caminho, nomes.get('index.css').caminho);
    if (pagina.texto !== esperada) erros.push('index.html differs from the expected entry page');
  }
  const limite = (chave, max) => {
    const a = nomes.get(chave);
    if (a && a.tamanho >= max) erros.push(`${a.caminho} is ${a.tamanho} bytes, the limit is ${max}`);
  };
  limite('index.js', LIMITE_SCRIPT);
  limite('index.css', LIMITE_FOLHA);
  return { erros, nomes };
}

export function ler_dist(raiz) {
  const arquivos = [];
  const visitar = (rel) => {
    for (const nome of readdirSync(join(raiz, rel))) {
      const caminho = rel ? `${rel}/${nome}` : nome;
      const st = statSync(join(raiz, caminho));
      if (st.isDirectory()) visitar(caminho);
      else
        arquivos.push({
          caminho,
          tamanho: st.size,
          texto: caminho === 'index.html' ? readFileSync(join(raiz, caminho), 'utf8') : undefined,
        });
    }
  };
  visitar('');
  return arquivos;
}

function principal() {
  const raiz = join(dirname(fileURLToPath(import.meta.url)), '..', 'dist');
  const arquivos = ler_dist(raiz);
  const { erros, nomes } = conferir(arquivos);
  const e = arquivos_esperados();
  const achados = (lista) => lista.filter((chave) => nomes.has(chave)).length;
  const pagina = arquivos.some((a) => a.caminho === 'index.html') ? 1 : 0;
  const tamanho = (chave) => nomes.get(chave)?.tamanho ?? 0;
  console.log(
    `dist: ${arquivos.length} files (${pagina} page, ${achados(e.scripts)} scripts, ${achados(e.folhas)} sheet, ` +
      `${achados(e.imagens)} image, ${achados(e.fontes)} fonts)`,
  );
  console.log(`main script ${tamanho('index.js')} bytes (limit ${LIMITE_SCRIPT})`);
  console.log(`style sheet ${tamanho('index.css')} bytes (limit ${LIMITE_FOLHA})`);
  for (const erro of erros) console.error(`verificar-dist: ${erro}`);
  process.exitCode = erros.length ? 1 : 0;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) principal();
