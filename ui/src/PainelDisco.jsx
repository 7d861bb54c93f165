// The selected disk, from its exam record alone: traffic light and verdict, the
// copy-now alert, up to four metric cards, the findings, the two actions, the
// history card and the technical details. It keeps no state.
import { useLayoutEffect, useRef } from 'react';
import CartaoHistorico from './CartaoHistorico.jsx';
import DetalhesTecnicos from './DetalhesTecnicos.jsx';
import { Icone } from './Icone.jsx';
import {
  CLASSE_ESTADO,
  ICONE_NIVEL,
  formatar_numero,
  formatar_tamanho,
  linha_disco,
  mensagem_contagem,
  rotulo_estado,
  traduzir,
} from './idioma.js';
import { ENDERECO_FERROWICK, ENDERECO_QUILLARY, abrir_endereco } from './ponte.js';

// Top to bottom: the state that lights each lamp, its colour and its glyph.
const LAMPADAS = [
  ['critico', 'red', 'x'],
  ['atencao', 'amber', 'circle-alert'],
  ['bom', 'green', 'check'],
];

export function Semaforo({ estado }) {
  return (
    <div className="tlight" aria-hidden="true">
      {LAMPADAS.map(([acende, cor, icone]) => (
        <span key={cor} className={acende === estado ? `lamp on ${cor}` : 'lamp'}>
          <Icone i={icone} s={18} w={2.5} />
        </span>
      ))}
    </div>
  );
}

const LIMITE_FLASH = 70;
const LIMITE_DISCO = 55;
const VIDA_BAIXA = 10;

const eh_flash = (disco) => disco.tipo === 'ssd' || disco.tipo === 'nvme';

function cartao(rotulo, icone, valor, dica, ruim = false) {
  return { rotulo: traduzir(rotulo), icone, valor, dica, ruim };
}

function cartao_contagem(rotulo, dica, n) {
  return cartao(rotulo, 'activity', formatar_numero(n), traduzir(n !== 0 ? dica : 'met-nenhum'), n > 0);
}

// Sectors on a spinning disk, else the NVMe media errors, else the sectors an
// SSD reports; nothing when neither is known.
function quarto_cartao(disco, r) {
  const setores = [r.realocados, r.pendentes, r.ilegiveis];
  const com_setores = setores.some((v) => v != null);
  const total_setores = setores.reduce((soma, v) => soma + (v ?? 0), 0);
  if (com_setores && !eh_flash(disco)) return cartao_contagem('met-setores', 'met-setores-h', total_setores);
  if (r.erros_de_midia != null) return cartao_contagem('met-erros', 'met-erros-h', r.erros_de_midia);
  if (com_setores) return cartao_contagem('met-setores', 'met-setores-h', total_setores);
  return null;
}

// The metric cards in their order, at most four; a null value gives no card.
export function cartoes_metricas(disco, r) {
  const cartoes = [];
  if (r.temperatura != null) {
    const limite = eh_flash(disco) ? LIMITE_FLASH : LIMITE_DISCO;
    const dica = traduzir('met-temperatura-h', { limite });
    cartoes.push(cartao('met-temperatura', 'thermometer', `${r.temperatura} °C`, dica, r.temperatura >= limite));
  }
  if (r.horas != null) {
    const dias = Math.round(r.horas / 24);
    cartoes.push(cartao('met-horas', 'clock', `${formatar_numero(r.horas)} h`, mensagem_contagem('met-horas-h', dias)));
  }
  if (r.vida_restante != null) {
    const vida = r.vida_restante;
    cartoes.push(cartao('met-vida', 'gauge', `${vida}%`, traduzir('met-vida-h'), vida <= VIDA_BAIXA));
  }
  const quarto = quarto_cartao(disco, r);
  if (quarto) cartoes.push(quarto);
  if (r.gravados != null && cartoes.length < 4) {
    cartoes.push(cartao('met-gravado', 'hard-drive-download', formatar_tamanho(r.gravados), traduzir('met-gravado-h')));
  }
  return cartoes;
}

function Metricas({ disco, resumo }) {
  const cartoes = cartoes_metricas(disco, resumo);
  if (cartoes.length === 0) return null;
  return (
    <div className="metrics">
      {cartoes.map((c) => (
        <div key={c.rotulo} className={c.ruim ? 'card metric bad' : 'card metric'}>
          <div className="mk">
            <Icone i={c.icone} s={14} /> {c.rotulo}
          </div>
          <div className="mv">
            <bdi dir="ltr">{c.valor}</bdi>
          </div>
          <div className="mh">{c.dica}</div>
        </div>
      ))}
    </div>
  );
}

// The link command answers nothing the panel shows, so a failure stays silent.
function abrir(url) {
  abrir_endereco(url).catch(() => {});
}

function AlertaCopiar() {
  return (
    <div className="alert copiar">
      <div className="alert-ic">
        <Icone i="hard-drive-upload" s={22} />
      </div>
      <div>
        <h2>{traduzir('copiar-titulo')}</h2>
        <p>{traduzir('copiar-texto')}</p>
        <div className="acoes" style={{ marginBlockStart: 12 }}>
          <button type="button" className="btn btn-primary" onClick={() => abrir(ENDERECO_FERROWICK)}>
            <Icone i="hard-drive-upload" />
            {traduzir('copiar-backup')}
          </button>
          <button type="button" className="btn btn-outline" onClick={() => abrir(ENDERECO_QUILLARY)}>
            <Icone i="hard-drive-download" />
            {traduzir('copiar-rescue')}
          </button>
        </div>
      </div>
    </div>
  );
}

function Achados({ achados }) {
  return (
    <ul className="achados-l">
      {achados.map((a, i) => (
        <li key={i} className={'achado ' + a.nivel}>
          <span className="ach-ic">
            <Icone i={a.codigo === 'saudavel' ? 'circle-check' : ICONE_NIVEL[a.nivel]} s={17} />
          </span>
          <div>
            <b>{a.titulo}</b>
            <p>{a.explicacao}</p>
            <p className="fazer">
              <span>{traduzir('rel-o-que-fazer')}</span> {a.o_que_fazer}
            </p>
          </div>
        </li>
      ))}
    </ul>
  );
}

function Veredito({ disco, diagnostico }) {
  const { estado } = diagnostico;
  return (
    <div className="diag">
      <Semaforo estado={estado} />
      <div className="verdict">
        <span className={`chip ${CLASSE_ESTADO[estado]} verdict-chip`}>{rotulo_estado(estado)}</span>
        <h2>{diagnostico.frase}</h2>
        <p>
          <bdi>{disco.modelo || traduzir('disco-sem-nome')}</bdi>
          {' · ' + linha_disco(disco)}
          {disco.sistema && ' · ' + traduzir('painel-sistema')}
        </p>
      </div>
    </div>
  );
}

export default function PainelDisco({ e, botao_testar, onTestar, onRelatorio }) {
  const { disco, leitura, diagnostico } = e;
  const com_detalhes = leitura.atributos.length > 0 || leitura.nvme != null;
  // The same element serves every disk, so another disk would open where the last
  // one was scrolled to, its verdict perhaps out of sight.
  const painel = useRef(null);
  useLayoutEffect(() => {
    painel.current.scrollTop = 0;
  }, [disco.numero]);
  return (
    <div className="card dpanel" ref={painel}>
      <Veredito disco={disco} diagnostico={diagnostico} />
      {diagnostico.copiar_agora && <AlertaCopiar />}
      <Metricas disco={disco} resumo={diagnostico.resumo} />
      <Achados achados={diagnostico.achados} />
      <div className="acoes" style={{ marginBlockStart: 16 }}>
        <button ref={botao_testar} type="button" className="btn btn-primary" onClick={() => onTestar()}>
          <Icone i="play" />
          {traduzir('painel-testar')}
        </button>
        <button type="button" className="btn btn-outline" onClick={() => onRelatorio()}>
          <Icone i="file-text" />
          {traduzir('painel-relatorio')}
        </button>
      </div>
      <CartaoHistorico e={e} />
      {com_detalhes && <DetalhesTecnicos e={e} />}
    </div>
  );
}
