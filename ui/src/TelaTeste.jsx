// The surface test of one disk: choose a mode, follow the read on the 400-cell
// map, stop it, read the outcome and go on to the report. The root keeps the
// last result of each disk; this screen keeps only its own run.
import { memo, useState } from 'react';
import { Caixa, CaixaErro } from './Caixa.jsx';
import { Icone } from './Icone.jsx';
import { NomeDisco } from './TelaDiscos.jsx';
import { usar_foco_mantido } from './foco.js';
import {
  conclusao_teste,
  formatar_duracao,
  formatar_numero,
  formatar_tamanho,
  mensagem_erro_teste,
  traduzir,
} from './idioma.js';
import { ENDERECO_FERROWICK, abrir_endereco, cancelar_teste, testar_disco } from './ponte.js';

const CELULAS = 400;
const PONTOS_DO_RAPIDO = 1000;
const MAPA_VAZIO = Object.freeze(new Array(CELULAS).fill('nao_lida'));

export const CLASSE_BLOCO = Object.freeze({
  nao_lida: 'unread',
  ok: 'ok',
  lenta: 'slow',
  muito_lenta: 'slow2',
  erro: 'bad',
});

const LEGENDA = [
  ['ok', 'mapa-ok'],
  ['slow', 'mapa-lento'],
  ['slow2', 'mapa-muito-lento'],
  ['bad', 'mapa-erro'],
  ['unread', 'mapa-nao-lido'],
];

// A held result always reads 100, whether the test ran to its end or was stopped.
export function porcentagem(resultado, progresso) {
  if (resultado) return 100;
  if (!progresso?.total) return 0;
  return Math.min(100, (progresso.lidos / progresso.total) * 100);
}

// The average rate since the start applied to the bytes still to read; null
// before anything was read and once nothing is left.
export function segundos_restantes(progresso) {
  if (!progresso || !(progresso.lidos > 0) || !(progresso.total > progresso.lidos)) return null;
  return (progresso.segundos / progresso.lidos) * (progresso.total - progresso.lidos);
}

// ErroTeste objects carry the key `erro`; anything else (a plain text of the
// shell, an Error) is shown as its own text.
export function texto_do_erro(erro) {
  if (typeof erro === 'object' && erro !== null && 'erro' in erro) {
    return mensagem_erro_teste(erro) ?? String(erro.mensagem ?? '');
  }
  return String(erro);
}

function Cabecalho({ disco, rodando, onVoltar }) {
  return (
    <>
      <button
        type="button"
        className="link"
        style={{ alignSelf: 'flex-start', marginBlockEnd: 14 }}
        disabled={rodando}
        onClick={onVoltar}
      >
        <Icone i="arrow-left" s={15} className="flip" />
        {traduzir('teste-voltar')}
      </button>
      <div className="eyebrow">{traduzir('teste-eyebrow')}</div>
      <h1 className="h1">
        <NomeDisco disco={disco} />
      </h1>
      <p className="lead">{traduzir('teste-lead')}</p>
    </>
  );
}

function Opcao({ escolhido, titulo, descricao, onEscolher }) {
  return (
    <button type="button" className="opt" role="radio" aria-checked={escolhido} onClick={onEscolher}>
      <span className="radio">
        <Icone i="check" s={12} />
      </span>
      <span>
        <b>{titulo}</b>
        <span>{descricao}</span>
      </span>
    </button>
  );
}

function Escolha({ modo, critico, onModo, onComecar, principal }) {
  return (
    <>
      <div className="options" role="radiogroup" aria-label={traduzir('teste-tipo')}>
        <Opcao
          escolhido={modo === 'rapido'}
          titulo={traduzir('teste-rapido')}
          descricao={traduzir('teste-rapido-d', { pontos: formatar_numero(PONTOS_DO_RAPIDO) })}
          onEscolher={() => onModo('rapido')}
        />
        <Opcao
          escolhido={modo === 'completo'}
          titulo={traduzir('teste-completo')}
          descricao={traduzir('teste-completo-d')}
          onEscolher={() => onModo('completo')}
        />
      </div>
      {critico && modo === 'completo' && (
        <Caixa classe="advice" i="triangle-alert">
          {traduzir('teste-critico')}
        </Caixa>
      )}
      <div className="acoes" style={{ marginBlockStart: 18 }}>
        <button ref={principal} type="button" className="btn btn-primary btn-lg" onClick={onComecar}>
          <Icone i="play" />
          {traduzir('teste-comecar')}
        </button>
      </div>
    </>
  );
}

function linha_do_resultado(resultado) {
  const partes = [
    traduzir(resultado.modo === 'completo' ? 'teste-completo' : 'teste-rapido'),
    traduzir('teste-lidos-em', {
      lido: formatar_tamanho(resultado.lidos),
      tempo: formatar_duracao(resultado.segundos),
    }),
  ];
  if (resultado.cancelado) partes.push(traduzir('teste-interrompido'));
  return partes.join(' · ');
}

function linha_em_andamento(progresso) {
  const faltam = segundos_restantes(progresso);
  if (faltam == null) return traduzir('teste-comecando');
  return traduzir('teste-faltam', { tempo: formatar_duracao(faltam) });
}

function Topo({ modo, resultado, progresso, principal }) {
  const pct = porcentagem(resultado, progresso);
  let titulo;
  if (resultado) titulo = conclusao_teste(resultado);
  else titulo = traduzir(modo === 'completo' ? 'teste-lendo-tudo' : 'teste-lendo-amostras');
  return (
    <>
      <div className="teste-topo">
        <div className="bigpct">
          {Math.trunc(pct)}
          <small>%</small>
        </div>
        <div className="teste-estado">
          <b>{titulo}</b>
          <span className="muted small">
            {resultado ? linha_do_resultado(resultado) : linha_em_andamento(progresso)}
          </span>
        </div>
        {!resultado && (
          <button
            ref={principal}
            type="button"
            className="btn btn-outline fim"
            onClick={() => cancelar_teste().catch(() => {})}
          >
            <Icone i="square" />
            {traduzir('teste-parar')}
          </button>
        )}
      </div>
      <div className="bar" style={{ marginBlockStart: 12 }}>
        <i style={{ width: `${pct}%` }} />
      </div>
    </>
  );
}

function Estatistica({ rotulo, perigo, children }) {
  return (
    <div className="stat">
      <div className="sk">{rotulo}</div>
      <div className={perigo ? 'sv danger' : 'sv'}>{children}</div>
    </div>
  );
}

function Estatisticas({ fonte, velocidade }) {
  return (
    <div className="stats">
      <Estatistica rotulo={traduzir('teste-lido')}>
        <bdi dir="ltr">{fonte ? formatar_tamanho(fonte.lidos) : '0'}</bdi>
      </Estatistica>
      <Estatistica rotulo={traduzir('teste-velocidade')}>
        <bdi dir="ltr">
          {fonte ? String(Math.round(velocidade)) : '–'} <small>MB/s</small>
        </bdi>
      </Estatistica>
      <Estatistica rotulo={traduzir('teste-lentos')}>
        {fonte ? formatar_numero(fonte.lentos + fonte.muito_lentos) : '0'}
      </Estatistica>
      <Estatistica rotulo={traduzir('teste-nao-leram')} perigo={fonte?.erros > 0}>
        {fonte ? formatar_numero(fonte.erros) : '0'}
      </Estatistica>
    </div>
  );
}

// One cell re-renders only when its own state changes, so a progress record
// touches the few cells that moved.
const Celula = memo(function Celula({ estado }) {
  return <i className={CLASSE_BLOCO[estado]} />;
});

function Mapa({ mapa }) {
  return (
    <div className="card mapcard">
      <div className="map-h">
        <b className="h3">{traduzir('mapa-titulo')}</b>
        <span className="map-read">{traduzir('mapa-sentido')}</span>
      </div>
      <div className="mapa">
        {mapa.map((estado, i) => (
          <Celula key={i} estado={estado} />
        ))}
      </div>
      <div className="legend">
        {LEGENDA.map(([classe, rotulo]) => (
          <span key={classe} className="lg">
            <span className={'sw ' + classe} />
            {traduzir(rotulo)}
          </span>
        ))}
      </div>
    </div>
  );
}

function caixa_do_resultado(resultado) {
  if (resultado.erros) return ['erro-box', 'triangle-alert', 'teste-fim-erros'];
  if (resultado.lentos + resultado.muito_lentos) return ['summary-box', 'circle-question-mark', 'teste-fim-lentos'];
  return ['summary-box', 'circle-check', 'teste-fim-ok'];
}

function Desfecho({ resultado, onDeNovo, onRelatorio, principal }) {
  const [classe, icone, texto] = caixa_do_resultado(resultado);
  const amostras = resultado.modo === 'rapido' && !resultado.erros;
  return (
    <>
      <Caixa classe={classe} i={icone}>
        {traduzir(texto)}
        {amostras && ' ' + traduzir('teste-fim-amostras')}
      </Caixa>
      <div className="acoes" style={{ marginBlockStart: 16 }}>
        <button ref={principal} type="button" className="btn btn-outline" onClick={onDeNovo}>
          <Icone i="refresh-cw" />
          {traduzir('teste-de-novo')}
        </button>
        <button type="button" className="btn btn-outline" onClick={onRelatorio}>
          <Icone i="file-text" />
          {traduzir('teste-relatorio')}
        </button>
        {resultado.erros > 0 && (
          <button
            type="button"
            className="btn btn-primary"
            onClick={() => abrir_endereco(ENDERECO_FERROWICK).catch(() => {})}
          >
            <Icone i="hard-drive-upload" />
            {traduzir('copiar-backup')}
          </button>
        )}
      </div>
    </>
  );
}

export default function TelaTeste({ exame, anterior, onFim, onVoltar, onRelatorio }) {
  const [modo, setModo] = useState('rapido');
  const [progresso, setProgresso] = useState(null);
  const [resultado, setResultado] = useState(anterior ?? null);
  const [rodando, setRodando] = useState(false);
  const [erro, setErro] = useState(null);
  const { disco } = exame;
  // Each view has one main control (start, stop, test again); a start, the end
  // of a run and "test again" replace the view, and the focus follows to the
  // control of the new one.
  const [principal, guardar_foco] = usar_foco_mantido();

  async function comecar() {
    guardar_foco();
    setErro(null);
    setResultado(null);
    setProgresso(null);
    setRodando(true);
    try {
      const r = await testar_disco(disco.numero, modo, setProgresso);
      setResultado(r);
      onFim(r);
    } catch (e) {
      setErro(texto_do_erro(e));
    } finally {
      guardar_foco();
      setRodando(false);
    }
  }

  function de_novo() {
    guardar_foco();
    setResultado(null);
  }

  const fonte = resultado ?? progresso;
  const velocidade = resultado ? resultado.velocidade_media : progresso?.velocidade;
  return (
    <section className="screen active">
      <div className="scroll">
        <div className="wrap">
          <Cabecalho disco={disco} rodando={rodando} onVoltar={onVoltar} />
          {!rodando && !resultado ? (
            <Escolha
              modo={modo}
              critico={exame.diagnostico.estado === 'critico'}
              onModo={setModo}
              onComecar={comecar}
              principal={principal}
            />
          ) : (
            <>
              <Topo modo={modo} resultado={resultado} progresso={progresso} principal={principal} />
              <Estatisticas fonte={fonte} velocidade={velocidade} />
              <Mapa mapa={fonte?.mapa ?? MAPA_VAZIO} />
              {resultado && (
                <Desfecho resultado={resultado} onDeNovo={de_novo} onRelatorio={onRelatorio} principal={principal} />
              )}
            </>
          )}
          <CaixaErro erro={erro} />
        </div>
      </div>
    </section>
  );
}
