import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, describe, expect, test } from 'vitest';
import { adiado } from './amostras_teste.js';
import { usar_foco_mantido } from './foco.js';

// A button disabled while its command runs, beside a field the person may move to meanwhile.
function Ocupado({ comando }) {
  const [ocupado, setOcupado] = useState(false);
  const [botao, guardar_foco] = usar_foco_mantido();
  async function executar() {
    guardar_foco();
    setOcupado(true);
    await comando();
    setOcupado(false);
  }
  return (
    <>
      <button ref={botao} disabled={ocupado} onClick={executar}>
        run
      </button>
      <input aria-label="field" />
    </>
  );
}

// Two views, each with its own main button; the press swaps them.
function Vistas() {
  const [vista, setVista] = useState('a');
  const [principal, guardar_foco] = usar_foco_mantido();
  const trocar = () => {
    guardar_foco();
    setVista(vista === 'a' ? 'b' : 'a');
  };
  return (
    <button key={vista} ref={principal} onClick={trocar}>
      {vista}
    </button>
  );
}

afterEach(cleanup);

describe('the focus kept on a busy control', () => {
  // What the browser does with the focus while the command runs (jsdom keeps it on a disabled
  // button, a browser drops it to the body), and where it must be once the command is over.
  test.each([
    ['focused, dropped to the body: back on the control', true, () => document.activeElement.blur(), 'run'],
    ['focused, moved to a field meanwhile: left there', true, () => screen.getByLabelText('field').focus(), 'field'],
    ['pressed without the focus (a pointer that does not focus): left on the body', false, () => {}, 'body'],
  ])('%s', async (_, focado, durante, esperado) => {
    const pedido = adiado();
    render(<Ocupado comando={() => pedido.promessa} />);
    const botao = screen.getByRole('button', { name: 'run' });
    if (focado) botao.focus();
    fireEvent.click(botao);
    expect(botao.disabled).toBe(true);
    durante();
    await act(async () => pedido.resolve());
    expect(botao.disabled).toBe(false);
    const ativo = document.activeElement;
    expect(ativo === document.body ? 'body' : (ativo.getAttribute('aria-label') ?? ativo.textContent)).toBe(esperado);
  });

  test('a control that a new view replaces hands the focus to the one that takes its place', () => {
    render(<Vistas />);
    screen.getByRole('button', { name: 'a' }).focus();
    fireEvent.click(screen.getByRole('button', { name: 'a' }));
    expect(document.activeElement.textContent).toBe('b');
    fireEvent.click(document.activeElement);
    expect(document.activeElement.textContent).toBe('a');
  });
});
