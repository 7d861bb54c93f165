// The switch of the check at log-on. It moves only with the core's answer.
import { useState } from 'react';
import { CaixaErro } from './Caixa.jsx';
import { Icone } from './Icone.jsx';
import { traduzir } from './idioma.js';
import { mudar_aviso } from './ponte.js';

export default function CartaoAviso({ ligado, windows, onMudou }) {
  const [ocupado, setOcupado] = useState(false);
  const [erro, setErro] = useState(null);

  async function alternar() {
    setOcupado(true);
    setErro(null);
    try {
      onMudou(await mudar_aviso(!ligado));
    } catch (e) {
      setErro(String(e));
    } finally {
      setOcupado(false);
    }
  }

  const titulo = traduzir('aviso-titulo');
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
          type="button"
          className={ligado ? 'toggle on' : 'toggle'}
          role="switch"
          aria-checked={ligado}
          aria-label={titulo}
          disabled={ocupado || !windows}
          onClick={alternar}
        >
          <i />
        </button>
      </div>
      <CaixaErro erro={erro} />
    </div>
  );
}
