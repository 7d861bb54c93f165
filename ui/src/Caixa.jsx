// The boxes of the screens: information, advice and errors, each an icon
// beside its text.
import { Icone } from './Icone.jsx';

export function Caixa({ classe, i, children }) {
  return (
    <div className={classe}>
      <Icone i={i} />
      <span>{children}</span>
    </div>
  );
}

// A screen's error box, drawn only while it holds a text.
export function CaixaErro({ erro }) {
  if (erro == null) return null;
  return (
    <Caixa classe="erro-box" i="triangle-alert">
      {erro}
    </Caixa>
  );
}
