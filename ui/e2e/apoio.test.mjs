import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { describe, it } from 'node:test';
import { chave_da_requisicao, politica, POLITICA_BASE } from './apoio.mjs';

const arquivos = new Map(
  ['/index.html', '/assets/index-AAAAAAAA.js', '/assets/event-BBBBBBBB.js', '/assets/window-CCCCCCCC.js',
    '/assets/index-DDDDDDDD.css', '/relatorio.html', '/ajuda/index.html'].map((k) => [k, Buffer.from(k)]),
);

describe('asset serving', () => {
  it('answers each path with its key or a fallback, never an error', () => {
    for (const [caminho, chave] of [
      ['/', '/index.html'],
      ['', '/index.html'],
      ['/index.html', '/index.html'],
      ['/index.html/', '/index.html'],
      ['/assets/index-AAAAAAAA.js', '/assets/index-AAAAAAAA.js'],
      ['/assets/INDEX-AAAAAAAA.JS', '/index.html'],
      ['/assets/%69ndex-AAAAAAAA.js', '/assets/index-AAAAAAAA.js'],
      ['/relatorio', '/relatorio.html'],
      ['/ajuda', '/ajuda/index.html'],
      ['/ajuda/', '/ajuda/index.html'],
      ['/assets/nao-existe.png', '/index.html'],
      ['/%E0%A4%A', '/index.html'],
      ['/../index.html', '/index.html'],
    ])
      assert.equal(chave_da_requisicao(arquivos, caminho), chave, caminho);
  });

  it('adds the three script hashes to the page policy, window chunk, main script, event chunk', () => {
    const hash = (k) => `'sha256-${createHash('sha256').update(k).digest('base64')}'`;
    const texto = politica(arquivos);
    assert.equal(
      texto,
      `${POLITICA_BASE}; script-src 'self' ${hash('/assets/window-CCCCCCCC.js')} ${hash('/assets/index-AAAAAAAA.js')} ${hash('/assets/event-BBBBBBBB.js')}`,
    );
    assert.equal(POLITICA_BASE.length, 97);
    for (const h of texto.match(/'sha256-[^']*'/g)) assert.equal(h.length, 53);
  });
});
