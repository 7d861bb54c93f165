import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterAll, afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { adiado, resultado_teste } from './amostras_teste.js';
import { criar_interno_falso } from './casca/interno_falso.js';
import { aplicar_idioma } from './idioma.js';

// The real bridge over a stand-in shell, so the checks see the command's own arguments.
const respostas = {};
const falso = criar_interno_falso((cmd, args) => respostas[cmd]?.(args));
vi.stubGlobal('__KESTRUNE__', falso.interno);
const { default: DialogoRelatorio } = await import('./DialogoRelatorio.jsx');

function dialogo(props = {}) {
  const onFechar = vi.fn();
  render(<DialogoRelatorio numero={2} teste={null} onFechar={onFechar} {...props} />);
  return onFechar;
}

const botao = (nome) => screen.getByRole('button', { name: nome });
const gerar = () => screen.getByRole('button', { name: /Create (report|again)/ });
const fundo = () => screen.getByRole('dialog', { name: 'Health report' });
const relatorios = () => falso.enviados.filter((e) => e.cmd === 'relatorio').map((e) => e.args);
const caixas = () => [...document.querySelectorAll('.summary-box, .erro-box')].map((c) => [c.className, c.textContent]);

function escrever(rotulo, texto) {
  fireEvent.change(screen.getByLabelText(rotulo), { target: { value: texto } });
}

// A press and a release, and the click the browser makes of them on their common ancestor.
function clicar(pressionado, solto = pressionado, alvo_do_clique = solto) {
  fireEvent.mouseDown(pressionado);
  fireEvent.mouseUp(solto);
  fireEvent.click(alvo_do_clique);
}

beforeEach(() => {
  aplicar_idioma('en', false);
  falso.enviados.length = 0;
  for (const k of Object.keys(respostas)) delete respostas[k];
});
afterEach(cleanup);
afterAll(() => vi.unstubAllGlobals());

describe('opening', () => {
  test.each([
    ['without a stored result', null, 'Kestrune creates a page with the health of this disk, ready'],
    ['with a stored result', resultado_teste(), 'Kestrune creates a page with the health of this disk and the result'],
  ])('%s', (_, teste, texto) => {
    dialogo({ teste });
    const d = fundo();
    expect(d.getAttribute('aria-modal')).toBe('true');
    expect(d.className).toBe('modal on');
    expect(d.querySelector('.dialogo-h p').textContent.startsWith(texto)).toBe(true);
    expect(screen.getByLabelText('Made by (shop or person)').value).toBe('');
    expect(screen.getByLabelText('Customer').id).toBe('cli');
    expect(caixas()).toEqual([]);
    expect(gerar().textContent).toBe('Create report');
    expect(document.activeElement).toBe(document.body);
  });
});

describe('generating', () => {
  test.each([
    ['empty fields', '', '', null, null],
    ['spaces only', '  ', ' ', '  ', ' '],
    ['names with spaces kept', ' Oficina Sul ', 'Ana  Lima', ' Oficina Sul ', 'Ana  Lima'],
  ])('%s', async (_, feito, cliente, feitoPor, cliente_enviado) => {
    const teste = resultado_teste({ erros: 1 });
    respostas.relatorio = () => Promise.resolve('/tmp/relatorios/saude-x-1.html');
    dialogo({ teste });
    escrever('Made by (shop or person)', feito);
    escrever('Customer', cliente);
    await act(async () => fireEvent.click(gerar()));
    expect(relatorios()).toHaveLength(1);
    expect(relatorios()[0]).toStrictEqual({ numero: 2, teste, feitoPor, cliente: cliente_enviado });
    expect(relatorios()[0].teste).toBe(teste);
  });

  test('without a stored result the command gets null', async () => {
    dialogo();
    fireEvent.click(gerar());
    expect(relatorios()[0].teste).toBeNull();
  });

  test('the fields go as they are at the click', async () => {
    const pedido = adiado();
    respostas.relatorio = () => pedido.promessa;
    dialogo();
    escrever('Customer', 'Ana');
    fireEvent.click(gerar());
    escrever('Customer', 'Ana Lima');
    expect(screen.getByLabelText('Customer').value).toBe('Ana Lima');
    await act(async () => pedido.resolve('/r.html'));
    expect(relatorios().map((a) => a.cliente)).toEqual(['Ana']);
  });

  test('busy: closes disabled, backdrop ignored, loader turning, fields and folder link usable', async () => {
    const pedido = adiado();
    respostas.relatorio = () => pedido.promessa;
    const onFechar = dialogo();
    fireEvent.click(gerar());
    const [x, fechar] = screen.getAllByRole('button', { name: 'Close' });
    expect([x.disabled, fechar.disabled, gerar().disabled]).toEqual([true, true, true]);
    const icone = gerar().querySelector('svg');
    expect(icone.getAttribute('class')).toContain('lucide-loader');
    expect(icone.style.animation).toBe('spin 1s linear infinite');
    clicar(fundo());
    fireEvent.click(gerar());
    expect(onFechar).not.toHaveBeenCalled();
    expect(relatorios()).toHaveLength(1);
    escrever('Made by (shop or person)', 'Loja');
    expect(screen.getByLabelText('Made by (shop or person)').value).toBe('Loja');
    fireEvent.click(botao('Open reports folder'));
    expect(falso.nomes()).toContain('abrir_relatorios');
    await act(async () => pedido.resolve('/r.html'));
    expect([x.disabled, fechar.disabled, gerar().disabled]).toEqual([false, false, false]);
    expect(gerar().querySelector('svg').getAttribute('class')).toContain('lucide-file-text');
  });

  test('success, then a failure: both boxes; the path never shows', async () => {
    const caminho = '/tmp/relatorios/saude-Disco-1700000000.html';
    const segundo = adiado();
    const pedidos = [Promise.resolve(caminho), segundo.promessa];
    respostas.relatorio = () => pedidos.shift();
    dialogo();
    await act(async () => fireEvent.click(gerar()));
    const pronto = 'The report was created and opened. It stays saved in the reports folder.';
    expect(caixas()).toEqual([['summary-box', pronto]]);
    expect(gerar().textContent).toBe('Create again');
    fireEvent.click(gerar());
    expect(caixas()).toEqual([['summary-box', pronto]]);
    await act(async () => segundo.reject('Permission denied'));
    expect(caixas()).toEqual([
      ['summary-box', pronto],
      ['erro-box', 'Permission denied'],
    ]);
    expect(gerar().textContent).toBe('Create again');
    expect(document.body.textContent).not.toContain('saude-Disco');
  });

  test('a failure keeps the button text and the fields; the next try clears the error', async () => {
    const pedidos = [Promise.reject('Disk not found'), adiado().promessa];
    respostas.relatorio = () => pedidos.shift();
    dialogo();
    escrever('Customer', 'Ana');
    await act(async () => fireEvent.click(gerar()));
    expect(caixas()).toEqual([['erro-box', 'Disk not found']]);
    expect(gerar().textContent).toBe('Create report');
    expect(screen.getByLabelText('Customer').value).toBe('Ana');
    fireEvent.click(gerar());
    expect(caixas()).toEqual([]);
  });
});

describe('closing', () => {
  test.each([
    ['a click on the backdrop', () => clicar(fundo()), 1],
    ['a click on the card', () => clicar(document.querySelector('.dialogo')), 0],
    ['a click in a field', () => clicar(screen.getByLabelText('Customer')), 0],
    [
      'a press in a field released on the backdrop',
      () => clicar(screen.getByLabelText('Customer'), fundo(), fundo()),
      0,
    ],
    ['a press on the backdrop released on the card', () => clicar(fundo(), document.querySelector('.dialogo'), fundo()), 1],
    ['the header close button', () => fireEvent.click(screen.getAllByRole('button', { name: 'Close' })[0]), 1],
    ['the footer close button', () => fireEvent.click(screen.getAllByRole('button', { name: 'Close' })[1]), 1],
    ['Escape', () => fireEvent.keyDown(fundo(), { key: 'Escape' }), 0],
  ])('%s', (_, acao, vezes) => {
    const onFechar = dialogo();
    acao();
    expect(onFechar).toHaveBeenCalledTimes(vezes);
  });

  test('a press on the backdrop does not carry over to a later click', () => {
    const onFechar = dialogo();
    fireEvent.mouseDown(fundo());
    fireEvent.click(fundo());
    fireEvent.mouseDown(screen.getByLabelText('Customer'));
    fireEvent.click(fundo());
    expect(onFechar).toHaveBeenCalledTimes(1);
  });
});

// Tab and Shift+Tab go round the dialog: the browser moves the focus between two controls, the
// dialog only across its ends, where the browser would leave the page.
describe('Tab round the dialog', () => {
  const x = () => screen.getAllByRole('button', { name: 'Close' })[0];
  const pasta = () => botao('Open reports folder');
  const loja = () => screen.getByLabelText('Made by (shop or person)');
  test.each([
    ['Tab on the last control goes to the first', false, gerar, false, x],
    ['Shift+Tab on the first goes to the last', false, x, true, gerar],
    ['busy, Tab on the last enabled control goes to the first enabled one', true, pasta, false, loja],
    ['busy, Shift+Tab on the first enabled control goes to the last enabled one', true, loja, true, pasta],
    ['Tab with nothing focused goes to the first control', false, () => document.body, false, x],
    ['Shift+Tab with nothing focused goes to the last control', false, () => document.body, true, gerar],
  ])('%s', (_, ocupado, de, shiftKey, para) => {
    respostas.relatorio = () => new Promise(() => {});
    dialogo();
    if (ocupado) fireEvent.click(gerar());
    if (de() === document.body) document.activeElement.blur();
    else de().focus();
    const seguiu = fireEvent.keyDown(de(), { key: 'Tab', code: 'Tab', shiftKey });
    expect(seguiu).toBe(false);
    expect(document.activeElement).toBe(para());
  });

  // How the window's web view reports Shift+Tab.
  test('Shift+Tab whose key is unnamed but in the place of Tab goes round too', () => {
    dialogo();
    x().focus();
    expect(fireEvent.keyDown(x(), { key: 'Unidentified', code: 'Tab', shiftKey: true })).toBe(false);
    expect(document.activeElement).toBe(gerar());
  });

  test.each([
    ['Tab inside the dialog', () => screen.getByLabelText('Customer'), { key: 'Tab' }],
    ['Shift+Tab inside the dialog', () => screen.getByLabelText('Customer'), { key: 'Tab', shiftKey: true }],
    ['Ctrl+Tab on the last control', gerar, { key: 'Tab', ctrlKey: true }],
    ['another key on the last control', gerar, { key: 'Enter' }],
  ])('%s is left to the browser', (_, de, tecla) => {
    dialogo();
    de().focus();
    expect(fireEvent.keyDown(de(), tecla)).toBe(true);
    expect(document.activeElement).toBe(de());
  });
});

describe('the page behind', () => {
  // The dialog drawn after a title bar and a stage, as the root draws it, opened from the
  // stage's button; `aberto` says whether it is drawn.
  function Pagina({ aberto, ja_inerte = false }) {
    return (
      <div className="app">
        <header inert={ja_inerte}>
          <button>language</button>
        </header>
        <main>
          <button>Create report</button>
        </main>
        {aberto && <DialogoRelatorio numero={2} teste={null} onFechar={() => {}} />}
      </div>
    );
  }
  const inertes = () => [...document.querySelectorAll('[inert]')].map((el) => el.tagName.toLowerCase());

  test('is inert while the dialog is open; on closing the focus goes back to the opener', () => {
    const { rerender } = render(<Pagina aberto={false} />);
    const abridor = screen.getByRole('button', { name: 'Create report' });
    abridor.focus();
    rerender(<Pagina aberto />);
    expect(inertes()).toEqual(['header', 'main']);
    fundo().querySelector('input').focus();
    rerender(<Pagina aberto={false} />);
    expect(inertes()).toEqual([]);
    expect(document.activeElement).toBe(abridor);
  });

  test('what was inert before the dialog stays inert after it', () => {
    const { rerender } = render(<Pagina aberto ja_inerte />);
    rerender(<Pagina aberto={false} ja_inerte />);
    expect(inertes()).toEqual(['header']);
  });
});
