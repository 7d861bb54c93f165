import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, expect, test, vi } from 'vitest';
import { aplicar_idioma } from './idioma.js';

const controlar_janela = vi.fn(() => Promise.resolve());
vi.mock('./ponte.js', () => ({ controlar_janela: (a) => controlar_janela(a) }));
const { default: BarraTitulo } = await import('./BarraTitulo.jsx');

function barra(props = {}) {
  const acoes = { mudar_idioma: vi.fn(), alternar_tema: vi.fn() };
  render(<BarraTitulo idioma="en" escuro_efetivo={false} {...acoes} {...props} />);
  return acoes;
}

beforeEach(() => {
  aplicar_idioma('en', false);
  controlar_janela.mockClear();
});
afterEach(cleanup);

test('language picker: every language in its own script, the current one chosen', () => {
  const { mudar_idioma } = barra({ idioma: 'ja' });
  const lista = screen.getByRole('combobox', { name: 'Language' });
  const opcoes = [...lista.querySelectorAll('option')];
  expect(opcoes.map((o) => [o.value, o.lang])).toEqual(
    ['pt-BR', 'pt-PT', 'en', 'es', 'fr', 'de', 'it', 'ja', 'ar'].map((c) => [c, c]),
  );
  expect(opcoes.at(-1).textContent).toBe('العربية');
  expect(lista.value).toBe('ja');
  fireEvent.change(lista, { target: { value: 'ar' } });
  expect(mudar_idioma).toHaveBeenCalledWith('ar');
});

test('the picker asks for the faces of the other languages as soon as it has the focus, and changes nothing', async () => {
  document.fonts = { load: vi.fn(() => new Promise(() => {})) };
  try {
    const { mudar_idioma } = barra();
    fireEvent.focus(screen.getByRole('combobox', { name: 'Language' }));
    await vi.waitFor(() => expect(document.fonts.load).toHaveBeenCalledTimes(4));
    expect(document.fonts.load.mock.calls.map(([face]) => face)).toEqual(
      [400, 500, 600, 700].map((peso) => `${peso} 1em "IBM Plex Sans Arabic"`),
    );
    expect(mudar_idioma).not.toHaveBeenCalled();
  } finally {
    delete document.fonts;
  }
});

test.each([
  [true, 'lucide-sun'],
  [false, 'lucide-moon'],
])('theme button with dark %s shows %s', (escuro, icone) => {
  const { alternar_tema } = barra({ escuro_efetivo: escuro });
  const botao = screen.getByRole('button', { name: 'Light/dark theme' });
  expect(botao.title).toBe('Light/dark theme');
  expect(botao.querySelector('svg').getAttribute('class')).toContain(icone);
  fireEvent.click(botao);
  expect(alternar_tema).toHaveBeenCalledTimes(1);
});

test('window buttons: accessible names, no tooltips, one action word each', () => {
  barra();
  for (const [nome, acao] of [
    ['Minimize', 'minimizar'],
    ['Maximize', 'maximizar'],
    ['Close', 'fechar'],
  ]) {
    const botao = screen.getByRole('button', { name: nome });
    expect(botao.hasAttribute('title')).toBe(false);
    fireEvent.click(botao);
    expect(controlar_janela).toHaveBeenLastCalledWith(acao);
  }
});

test('the drag region is exactly the bar, the lockup and the actions group', () => {
  const { container } = render(
    <BarraTitulo idioma="en" escuro_efetivo={false} mudar_idioma={() => {}} alternar_tema={() => {}} />,
  );
  const marcados = [...container.querySelectorAll('[data-kestrune-drag-region]')];
  expect(marcados.map((e) => [e.className, e.getAttribute('data-kestrune-drag-region')])).toEqual([
    ['titlebar', 'true'],
    ['lockup', 'true'],
    ['tb-actions', 'true'],
  ]);
});

test('the read-only badge carries its sentence as text and tooltip', () => {
  barra();
  const texto = screen.getByText('Read-only · nothing is written to your disks');
  expect(texto.title).toBe(texto.textContent);
  expect(texto.parentElement.className).toBe('src-chip on');
  expect(document.querySelector('img.logo').getAttribute('alt')).toBe('');
});
