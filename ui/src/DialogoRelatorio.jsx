// The report dialog: who made the report and for whom, then the core writes the
// HTML file and opens it. The root mounts it afresh at every opening.
import { useId, useLayoutEffect, useRef, useState } from 'react';
import { Caixa, CaixaErro } from './Caixa.jsx';
import { ESTILO_GIRANDO, Icone } from './Icone.jsx';
import { usar_foco_mantido } from './foco.js';
import { traduzir } from './idioma.js';
import { abrir_pasta_relatorios, pedir_relatorio } from './ponte.js';

function Campo({ id, rotulo, exemplo, valor, onValor }) {
  return (
    <div className="campo">
      <label className="campo-l" htmlFor={id}>
        {traduzir(rotulo)}
      </label>
      <input
        id={id}
        className="campo-entrada"
        type="text"
        placeholder={traduzir(exemplo)}
        value={valor}
        onChange={(e) => onValor(e.target.value)}
      />
    </div>
  );
}

// The controls that Tab stops at, in document order.
function paradas_do_tab(raiz) {
  return [...raiz.querySelectorAll('*')].filter((el) => el.tabIndex >= 0 && !el.disabled);
}

// Tab goes round the dialog: from its last control to its first, and Shift+Tab
// from the first to the last. Past either end, or from nowhere (nothing takes the
// focus when the dialog opens), the browser would hand the focus to the web view
// itself, where nothing on screen shows it.
//
// The window's web view names Shift+Tab's key "Unidentified" (the shifted Tab key
// is another key symbol to it), so the key is known by its place as well.
function tab_em_volta(dialogo) {
  return (e) => {
    const tab = e.key === 'Tab' || e.code === 'Tab';
    if (!tab || e.altKey || e.ctrlKey || e.metaKey) return;
    const controles = paradas_do_tab(dialogo);
    if (controles.length === 0) return;
    // The control the key leaves the dialog from, and the one it enters it at.
    const [sai, entra] = e.shiftKey ? [controles[0], controles.at(-1)] : [controles.at(-1), controles[0]];
    const ativo = document.activeElement;
    if (ativo !== sai && dialogo.contains(ativo)) return;
    e.preventDefault();
    entra.focus();
  };
}

// While the dialog is open nothing behind it can be reached or pressed, from the
// keyboard or by assistive technology: everything beside the backdrop is inert,
// which also takes the focus off the control that opened it, and Tab goes round
// the dialog alone. On closing, the focus goes back to that control (one no
// longer in the page takes nothing).
function usar_modal(fundo) {
  useLayoutEffect(() => {
    const abridor = document.activeElement;
    const atras = [...fundo.current.parentElement.children].filter(
      (el) => el !== fundo.current && !el.hasAttribute('inert'),
    );
    for (const el of atras) el.setAttribute('inert', '');
    const tab = tab_em_volta(fundo.current);
    document.addEventListener('keydown', tab);
    return () => {
      document.removeEventListener('keydown', tab);
      for (const el of atras) el.removeAttribute('inert');
      abridor?.focus();
    };
  }, [fundo]);
}

export default function DialogoRelatorio({ numero, teste, onFechar }) {
  const [feito, setFeito] = useState('');
  const [cliente, setCliente] = useState('');
  const [ocupado, setOcupado] = useState(false);
  const [pronto, setPronto] = useState(null);
  const [erro, setErro] = useState(null);
  // Selecting text in a field and letting go over the backdrop also makes a
  // click on the backdrop: only a press that began there closes.
  const pressionado_no_fundo = useRef(false);
  const titulo = useId();
  const fundo = useRef(null);
  usar_modal(fundo);
  const [botao_gerar, guardar_foco] = usar_foco_mantido();

  async function gerar() {
    guardar_foco();
    setOcupado(true);
    setErro(null);
    try {
      const caminho = await pedir_relatorio(numero, teste, feito, cliente);
      setPronto(caminho ?? '');
    } catch (e) {
      setErro(String(e));
    } finally {
      setOcupado(false);
    }
  }

  function clique_no_fundo(e) {
    const fechar = pressionado_no_fundo.current && e.target === e.currentTarget;
    pressionado_no_fundo.current = false;
    if (fechar && !ocupado) onFechar();
  }

  return (
    <div
      ref={fundo}
      className="modal on"
      role="dialog"
      aria-modal="true"
      aria-labelledby={titulo}
      onMouseDown={(e) => {
        pressionado_no_fundo.current = e.target === e.currentTarget;
      }}
      onClick={clique_no_fundo}
    >
      <div className="card dialogo">
        <div className="dialogo-h">
          <span className="conf-ic">
            <Icone i="file-text" s={20} />
          </span>
          <div>
            <h2 id={titulo} className="h3">
              {traduzir('relp-titulo')}
            </h2>
            <p className="muted small" style={{ marginBlockStart: 4 }}>
              {traduzir(teste ? 'relp-texto-com-teste' : 'relp-texto')}
            </p>
          </div>
          <button
            type="button"
            className="dialogo-x"
            aria-label={traduzir('tb-fechar')}
            disabled={ocupado}
            onClick={onFechar}
          >
            <Icone i="x" />
          </button>
        </div>
        <div className="dialogo-corpo">
          <div className="campos">
            <Campo id="feito" rotulo="relp-loja" exemplo="relp-loja-ex" valor={feito} onValor={setFeito} />
            <Campo id="cli" rotulo="relp-cliente" exemplo="relp-cliente-ex" valor={cliente} onValor={setCliente} />
          </div>
          {pronto != null && (
            <Caixa classe="summary-box" i="circle-check">
              {traduzir('relp-pronto')}
            </Caixa>
          )}
          <CaixaErro erro={erro} />
        </div>
        <div className="dialogo-f">
          <button type="button" className="link" onClick={() => abrir_pasta_relatorios().catch(() => {})}>
            <Icone i="folder-open" s={14} />
            {traduzir('relp-pasta')}
          </button>
          <div className="end">
            <button type="button" className="btn btn-ghost" disabled={ocupado} onClick={onFechar}>
              {traduzir('tb-fechar')}
            </button>
            <button ref={botao_gerar} type="button" className="btn btn-primary" disabled={ocupado} onClick={gerar}>
              {ocupado ? <Icone i="loader" style={ESTILO_GIRANDO} /> : <Icone i="file-text" />}
              {traduzir(pronto != null ? 'relp-de-novo' : 'relp-gerar')}
            </button>
          </div>
        </div>
      </div>
    </div>
  );
}
