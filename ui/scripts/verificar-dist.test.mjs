import { describe, expect, it } from 'vitest';
import { arquivos_esperados, conferir, LIMITE_FOLHA, LIMITE_SCRIPT, pagina_esperada } from './verificar-dist.mjs';

// A dist as the build makes it: every expected file with a well-formed hash.
function dist_completa() {
  const e = arquivos_esperados();
  const arquivos = Object.values(e)
    .flat()
    .map((chave, i) => {
      const [stem, ext] = [chave.slice(0, chave.lastIndexOf('.')), chave.slice(chave.lastIndexOf('.') + 1)];
      return { caminho: `assets/${stem}-${String(i).padStart(4, '0')}aB_-.${ext}`, tamanho: 1000 };
    });
  const script = arquivos.find((a) => a.caminho.startsWith('assets/index-') && a.caminho.endsWith('.js'));
  const folha = arquivos.find((a) => a.caminho.endsWith('.css'));
  arquivos.push({ caminho: 'index.html', tamanho: 400, texto: pagina_esperada(script.caminho, folha.caminho) });
  return arquivos;
}

const trocar = (arquivos, prefixo, novo) =>
  arquivos.map((a) => (a.caminho.startsWith(prefixo) ? { ...a, ...novo(a) } : a));

describe('verificar-dist', () => {
  it('accepts the 90 files the window loads', () => {
    const arquivos = dist_completa();
    expect(arquivos).toHaveLength(90);
    expect(arquivos_esperados().fontes).toHaveLength(84);
    expect(conferir(arquivos).erros).toEqual([]);
  });

  it.each([
    ['a missing chunk', (d) => d.filter((a) => !a.caminho.startsWith('assets/window-')), /missing: assets\/window-/],
    ['a missing woff fallback', (d) => d.filter((a) => !/inter-greek-600-normal-.*\.woff$/.test(a.caminho)), /missing: assets\/inter-greek-600-normal-XXXXXXXX\.woff$/],
    ['a missing page', (d) => d.filter((a) => a.caminho !== 'index.html'), /missing: index\.html/],
    ['an extra font subset', (d) => [...d, { caminho: 'assets/inter-latin-400-italic-Abcdefgh.woff2', tamanho: 1 }], /unexpected file: .*italic/],
    ['a second sheet', (d) => [...d, { caminho: 'assets/index-Zbcdefgh.css', tamanho: 1 }], /two files for index\.css/],
    ['a file outside assets', (d) => [...d, { caminho: 'favicon-abcdefgh.ico', tamanho: 1 }], /unexpected file name: favicon/],
    ['a seven-character hash', (d) => trocar(d, 'assets/logo-', () => ({ caminho: 'assets/logo-abcdefg.png' })), /unexpected file name: assets\/logo-abcdefg/],
    ['a hash with a dot', (d) => trocar(d, 'assets/event-', () => ({ caminho: 'assets/event-abc.efgh.js' })), /unexpected file name/],
    ['an upper-case extension', (d) => trocar(d, 'assets/logo-', () => ({ caminho: 'assets/logo-abcdefgh.PNG' })), /unexpected file name/],
    ['a preload link in the page', (d) => trocar(d, 'index.html', (a) => ({ texto: a.texto.replace('</head>', '<link rel="modulepreload" href="./assets/x.js">\n  </head>') })), /index\.html differs/],
    ['a page naming another script', (d) => trocar(d, 'index.html', (a) => ({ texto: a.texto.replace(/index-[^"]*\.js/, 'index-Qwertyui.js') })), /index\.html differs/],
    ['a main script at the limit', (d) => trocar(d, 'assets/index-', (a) => (a.caminho.endsWith('.js') ? { tamanho: LIMITE_SCRIPT } : {})), /index-.*\.js is 650000 bytes/],
    ['a sheet over the limit', (d) => trocar(d, 'assets/index-', (a) => (a.caminho.endsWith('.css') ? { tamanho: LIMITE_FOLHA + 1 } : {})), /\.css is 100001 bytes/],
  ])('rejects %s', (_, mudar, erro) => {
    const { erros } = conferir(mudar(dist_completa()));
    expect(erros.some((e) => erro.test(e)), erros.join('\n')).toBe(true);
  });
});
