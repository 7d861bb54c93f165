// The title bar of the frameless window: mark, read-only badge, language,
// theme and the window buttons. The shell moves the window by the three
// elements marked as drag regions.
import { Icone } from './Icone.jsx';
import { carregar_faces, faces_do_idioma } from './faces_iniciais.js';
import { IDIOMAS, traduzir } from './idioma.js';
import { ENDERECO_LOGO } from './marca.js';
import { controlar_janela } from './ponte.js';

const ARRASTE = { 'data-kestrune-drag-region': 'true' };

// The faces that languages other than the first screen's need, fetched as soon as
// the picker has the focus: a first switch to one of them then finds them in, and
// is drawn in them from its first frame. Nothing waits for them.
function adiantar_faces() {
  carregar_faces(undefined, IDIOMAS.flatMap(({ codigo }) => faces_do_idioma(codigo)));
}

function SeletorIdioma({ idioma, mudar_idioma }) {
  const rotulo = traduzir('tb-idioma');
  return (
    <label className="tb-lang" title={rotulo}>
      <Icone i="languages" s={15} />
      <select aria-label={rotulo} value={idioma} onFocus={adiantar_faces} onChange={(e) => mudar_idioma(e.target.value)}>
        {IDIOMAS.map(({ codigo, nome }) => (
          <option key={codigo} value={codigo} lang={codigo}>
            {nome}
          </option>
        ))}
      </select>
    </label>
  );
}

function Glifo({ children }) {
  return (
    <svg width="10" height="10" viewBox="0 0 10 10" fill="none" stroke="currentColor" strokeWidth="1" aria-hidden="true">
      {children}
    </svg>
  );
}

function BotoesJanela() {
  const janela = (acao) => () => {
    controlar_janela(acao).catch(() => {});
  };
  return (
    <div className="winctl">
      <button type="button" aria-label={traduzir('tb-minimizar')} onClick={janela('minimizar')}>
        <Glifo>
          <path d="M0 5h10" />
        </Glifo>
      </button>
      <button type="button" aria-label={traduzir('tb-maximizar')} onClick={janela('maximizar')}>
        <Glifo>
          <rect x=".5" y=".5" width="9" height="9" />
        </Glifo>
      </button>
      <button type="button" className="close" aria-label={traduzir('tb-fechar')} onClick={janela('fechar')}>
        <Glifo>
          <path d="M0 0l10 10M10 0L0 10" />
        </Glifo>
      </button>
    </div>
  );
}

export default function BarraTitulo({ idioma, escuro_efetivo, mudar_idioma, alternar_tema }) {
  const garantia = traduzir('tb-garantia');
  const tema = traduzir('tb-tema');
  return (
    <header className="titlebar" {...ARRASTE}>
      <div className="lockup" {...ARRASTE}>
        <img className="logo" src={ENDERECO_LOGO} alt="" />
        <span className="wordmark">Kestrune</span>
      </div>
      <span className="tb-sep" />
      <span className="src-chip on">
        <Icone i="shield-check" s={13} />
        <span title={garantia}>{garantia}</span>
      </span>
      <div className="tb-actions" {...ARRASTE}>
        <SeletorIdioma idioma={idioma} mudar_idioma={mudar_idioma} />
        <button type="button" className="tb-btn" title={tema} aria-label={tema} onClick={alternar_tema}>
          <Icone i={escuro_efetivo ? 'sun' : 'moon'} s={15} />
        </button>
      </div>
      <BotoesJanela />
    </header>
  );
}
