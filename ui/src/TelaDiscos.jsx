// The home screen: how many disks need attention, the list of disks with their
// state, the panel of the selected disk and the log-on check. It holds no
// state: everything comes from the root.
import CartaoAviso from './CartaoAviso.jsx';
import { ESTILO_GIRANDO, Icone } from './Icone.jsx';
import PainelDisco from './PainelDisco.jsx';
import { usar_foco_mantido } from './foco.js';
import {
  CLASSE_ESTADO,
  icone_disco,
  linha_disco,
  mensagem_contagem,
  rotulo_estado,
  traduzir,
} from './idioma.js';

export function titulo_discos(exames) {
  if (exames == null) return traduzir('discos-lendo');
  const problemas = exames.filter((e) => ['critico', 'atencao'].includes(e.diagnostico.estado));
  if (problemas.length === 0) return traduzir('discos-saudaveis');
  return mensagem_contagem('discos-problemas', problemas.length);
}

function Cabecalho({ exames, lendo, onLer }) {
  const [botao, guardar_foco] = usar_foco_mantido();
  return (
    <div className="cab">
      <div>
        <div className="eyebrow">{traduzir('discos-eyebrow')}</div>
        <h1 className="h1">{titulo_discos(exames)}</h1>
        <p className="lead">{traduzir('discos-lead')}</p>
      </div>
      <button
        ref={botao}
        type="button"
        className="btn btn-outline"
        disabled={lendo}
        onClick={() => {
          guardar_foco();
          onLer();
        }}
      >
        {lendo ? <Icone i="loader" style={ESTILO_GIRANDO} /> : <Icone i="refresh-cw" />}
        {traduzir('discos-verificar')}
      </button>
    </div>
  );
}

function Faixas({ sobre }) {
  if (!sobre) return null;
  return (
    <>
      {sobre.aberto_pelo_aviso && (
        <div className="erro-box aviso-ligar">
          <Icone i="bell-ring" />
          <span>
            <b>{traduzir('discos-aviso-b')}</b> {traduzir('discos-aviso')}
          </span>
        </div>
      )}
      {!sobre.admin && (
        <div className="erro-box">
          <Icone i="triangle-alert" />
          <span>{traduzir('discos-sem-admin')}</span>
        </div>
      )}
    </>
  );
}

export function NomeDisco({ disco }) {
  return <bdi>{disco.modelo || traduzir('disco-sem-nome')}</bdi>;
}

function LinhaDisco({ exame, selecionado, onSel }) {
  const { disco, diagnostico } = exame;
  const estado = diagnostico.estado;
  return (
    <button
      type="button"
      className="drow"
      role="option"
      aria-selected={selecionado}
      onClick={() => onSel(disco.numero)}
    >
      <span className={'ftype est-' + estado}>
        <Icone i={icone_disco(disco)} s={18} />
      </span>
      <span>
        <div className="fname">
          <NomeDisco disco={disco} />
        </div>
        <div className="fsub">{linha_disco(disco)}</div>
        <span className={'chip ' + CLASSE_ESTADO[estado]}>
          {rotulo_estado(estado)}
          {exame.piorou && ' · ' + traduzir('discos-piorou')}
        </span>
      </span>
    </button>
  );
}

function ListaDiscos({ exames, sel, onSel }) {
  let conteudo;
  if (exames == null) {
    conteudo = (
      <div className="vazio lendo">
        <Icone i="loader" s={22} style={ESTILO_GIRANDO} />
        <p className="muted small">{traduzir('discos-consultando')}</p>
      </div>
    );
  } else if (exames.length === 0) {
    conteudo = (
      <div className="vazio">
        <b>{traduzir('discos-nenhum')}</b>
        <p className="muted small">{traduzir('discos-nenhum-d')}</p>
      </div>
    );
  } else {
    conteudo = exames.map((exame) => (
      <LinhaDisco
        key={exame.disco.numero}
        exame={exame}
        selecionado={exame.disco.numero === sel}
        onSel={onSel}
      />
    ));
  }
  return (
    <div className="card dlist" role="listbox" aria-label={traduzir('discos-lista')}>
      {conteudo}
    </div>
  );
}

function PainelVazio() {
  return (
    <div className="card dpanel vazio">
      <Icone i="hard-drive" s={28} />
      <p>{traduzir('discos-escolha')}</p>
    </div>
  );
}

// `botao_testar` is a ref given to the panel's test button.
export default function TelaDiscos({
  sobre,
  exames,
  lendo,
  aviso,
  sel,
  botao_testar,
  onSel,
  onLer,
  onTestar,
  onRelatorio,
  onAviso,
}) {
  const versao = sobre?.versao;
  const exame = exames?.find((e) => e.disco.numero === sel);
  return (
    <section className="screen active">
      <div className="scroll">
        <div className="wrap wide">
          <Cabecalho exames={exames} lendo={lendo} onLer={onLer} />
          <Faixas sobre={sobre} />
          <div className="dg">
            <ListaDiscos exames={exames} sel={sel} onSel={onSel} />
            {exame ? (
              <PainelDisco
                e={exame}
                botao_testar={botao_testar}
                onTestar={() => onTestar(sel)}
                onRelatorio={() => onRelatorio(sel)}
              />
            ) : (
              <PainelVazio />
            )}
          </div>
          <CartaoAviso
            ligado={sobre?.aviso_ao_ligar ?? false}
            windows={sobre?.windows ?? true}
            ocupado={aviso.ocupado}
            erro={aviso.erro}
            onAlternar={onAviso}
          />
          <p className="muted small" style={{ marginBlockStart: 14 }}>{versao ? traduzir('discos-versao', { versao }) : ''}</p>
        </div>
      </div>
    </section>
  );
}
