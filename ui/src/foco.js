// The keyboard's focus kept in a person's hands when the control that holds it
// is disabled or replaced while its command runs.
import { useCallback, useLayoutEffect, useRef } from 'react';

// The focus is nowhere: on the page's body, where the browser drops it when the
// focused control is disabled, made inert or removed. From there Tab and Enter
// reach nothing the person can see.
function foco_perdido() {
  const ativo = document.activeElement;
  return ativo == null || ativo === document.body;
}

// For a control that is disabled while its own command runs, or that a new view
// replaces: `guardar`, called just before the change, notes whether the focus is
// on the control in the returned ref. After the next render in which the control
// then in that ref (the same one enabled again, or the one that took its place)
// can take the focus, the focus goes to it, unless the person has put it
// somewhere else in the meantime.
export function usar_foco_mantido() {
  const controle = useRef(null);
  const devolver = useRef(false);
  useLayoutEffect(() => {
    if (!devolver.current || controle.current?.disabled) return;
    devolver.current = false;
    if (foco_perdido()) controle.current?.focus();
  });
  const guardar = useCallback(() => {
    devolver.current = controle.current != null && document.activeElement === controle.current;
  }, []);
  return [controle, guardar];
}

// For a control that a change of view brings back, such as the one that opened
// the view now going: `pedir`, called with the change, sends the focus to the
// control in the returned ref after the next render. When no control is there
// then, the request lapses rather than wait for one to come later.
export function usar_foco_de_volta() {
  const controle = useRef(null);
  const pedido = useRef(false);
  useLayoutEffect(() => {
    if (!pedido.current) return;
    pedido.current = false;
    controle.current?.focus();
  });
  const pedir = useCallback(() => {
    pedido.current = true;
  }, []);
  return [controle, pedir];
}
