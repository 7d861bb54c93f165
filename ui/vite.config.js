import { defineConfig } from 'vite';

// Every built file is "assets/<stem>-<8-char hash>.<ext>". With the whole sheet in one file
// the bundler calls it "style"; it is named after the page like the main script.
function nome_do_asset(asset) {
  const nome = asset.names?.[0] ?? asset.name ?? '';
  return nome.endsWith('.css') ? 'assets/index-[hash:8][extname]' : 'assets/[name]-[hash:8][extname]';
}

export default defineConfig({
  base: './',
  build: {
    assetsInlineLimit: 0,
    cssCodeSplit: false,
    modulePreload: { polyfill: false },
    rolldownOptions: {
      output: {
        entryFileNames: 'assets/[name]-[hash:8].js',
        chunkFileNames: 'assets/[name]-[hash:8].js',
        assetFileNames: nome_do_asset,
      },
    },
  },
  test: {
    environment: 'jsdom',
    // Some screen tests take seconds of jsdom work; a loaded CI machine must not time them out.
    testTimeout: 30000,
    include: ['src/**/*.test.{js,jsx}', 'scripts/**/*.test.mjs'],
  },
});
