// The switch of the check at log-on. It moves only with the core's answer; the
// command, its running state and its error belong to the root, since the card
// goes away while the test screen is open and the command does not.
import { CaixaErro } from './Caixa.jsx';
import { Icone } from './Icone.jsx';
import { usar_foco_mantido } from './foco.js';
import { traduzir } from './idioma.js';

export default function CartaoAviso({ ligado, windows, ocupado, erro, onAlternar }) {
  const titulo = traduzir('aviso-titulo');
  const [chave, guardar_foco] = usar_foco_mantido();
  return (
    <div className="card bloco aviso-card">
      <div className="aviso-linha">
        <span className="conf-ic">
          <Icone i="bell-ring" s={18} />
        </span>
        <div>
          <b>{titulo}</b>
          <p className="muted small">{traduzir('aviso-texto')}</p>
        </div>
        <button
          ref={chave}
          type="button"
          className={ligado ? 'toggle on' : 'toggle'}
          role="switch"
          aria-checked={ligado}
          aria-label={titulo}
          disabled={ocupado || !windows}
          onClick={() => {
            guardar_foco();
            onAlternar(!ligado);
          }}
        >
          <i />
        </button>
      </div>
      <CaixaErro erro={erro} />
    </div>
  );
}
