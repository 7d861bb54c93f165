// The root: every piece of state that outlives a screen, the start-up sequence
// against the core, and the choice of screen below the title bar.
import { useCallback, useLayoutEffect, useRef, useState } from 'react';
import { flushSync } from 'react-dom';
import BarraTitulo from './BarraTitulo.jsx';
import DialogoRelatorio from './DialogoRelatorio.jsx';
import TelaDiscos from './TelaDiscos.jsx';
import TelaTeste from './TelaTeste.jsx';
import { carregar_faces, faces_do_idioma, no_prazo } from './faces_iniciais.js';
import { aplicar_idioma, idioma_inicial } from './idioma.js';
import { enviar_idioma, ler_exames, ler_exames_traduzidos, ler_sobre, mudar_aviso } from './ponte.js';
import { parametros_previa } from './previa.js';

// The stored theme choice: `claro`, `escuro` or none (follow the system).
export function tema_salvo() {
  try {
    const tema = globalThis.localStorage?.getItem('tema');
    return tema === 'claro' || tema === 'escuro' ? tema : null;
  } catch {
    return null;
  }
}

function sistema_escuro() {
  return globalThis.matchMedia?.('(prefers-color-scheme: dark)')?.matches === true;
}

// The selection after a scan: kept when still listed, else the first critical
// disk, else the first disk, else none.
export function escolher_disco(sel, lista) {
  if (sel != null && lista.some((e) => e.disco.numero === sel)) return sel;
  const critico = lista.find((e) => e.diagnostico.estado === 'critico');
  return (critico ?? lista[0])?.disco.numero ?? null;
}

export function exame_do_numero(exames, numero) {
  return exames?.find((e) => e.disco.numero === numero) ?? null;
}

// A stored test result travels on only while the listed disk with that number
// is still the disk it was taken on: numbers move when USB disks come and go.
export function resultado_do_disco(resultados, exames, numero) {
  const guardado = resultados[numero];
  const exame = exame_do_numero(exames, numero);
  return guardado && exame && exame.disco.id === guardado.id ? guardado.resultado : null;
}

// The log-on switch's command: not running, no error.
const AVISO_PARADO = Object.freeze({ ocupado: false, erro: null });

function usar_tema() {
  const [tema, setTema] = useState(tema_salvo);
  const escuro_efetivo = tema === 'escuro' || (tema == null && sistema_escuro());
  useLayoutEffect(() => {
    const raiz = document.documentElement;
    raiz.classList.toggle('dark', escuro_efetivo);
    raiz.classList.toggle('light', !escuro_efetivo);
    if (tema == null) return;
    try {
      globalThis.localStorage?.setItem('tema', tema);
    } catch {
      // The theme still applies while the window is open.
    }
  }, [tema, escuro_efetivo]);
  const alternar_tema = useCallback(() => setTema(escuro_efetivo ? 'claro' : 'escuro'), [escuro_efetivo]);
  return [escuro_efetivo, alternar_tema];
}

export default function Aplicativo() {
  const [idioma, setIdioma] = useState(() => {
    const codigo = idioma_inicial();
    aplicar_idioma(codigo, false);
    return codigo;
  });
  const [sobre, setSobre] = useState(null);
  const [exames, setExames] = useState(null);
  const [lendo, setLendo] = useState(true);
  const [sel, setSel] = useState(null);
  const [disco_em_teste, setDiscoEmTeste] = useState(null);
  const [resultados_da_sessao, setResultados] = useState({});
  const [disco_do_relatorio, setDiscoDoRelatorio] = useState(null);
  const [aviso, setAviso] = useState(AVISO_PARADO);
  const ultimo_idioma = useRef(0);

  // A new language is drawn whole or not at all: the old screen stays until the
  // faces of the new one are in and the core has sent its texts again in it, and
  // then the document's direction, the screens' texts and the core's texts change
  // in one commit. A core that takes longer than the limit (busy with another
  // command) holds the change back no further; its texts then follow. Of two
  // quick changes, the later wins.
  const mudar_idioma = useCallback((codigo) => {
    const pedido = ++ultimo_idioma.current;
    const vale = () => pedido === ultimo_idioma.current;
    const tomar = (lista) => {
      if (Array.isArray(lista)) setExames((atual) => (atual === null ? null : lista));
    };
    const traduzidos = enviar_idioma(codigo).then(() => ler_exames_traduzidos());
    Promise.all([carregar_faces(undefined, faces_do_idioma(codigo)), no_prazo(traduzidos)]).then(([, lista]) => {
      if (!vale()) return;
      flushSync(() => {
        aplicar_idioma(codigo, true);
        setIdioma(codigo);
        tomar(lista);
      });
      if (lista === undefined) traduzidos.then((tarde) => vale() && tomar(tarde), () => {});
    });
  }, []);

  const ler_discos = useCallback(async () => {
    setLendo(true);
    try {
      const lista = await ler_exames();
      setExames(lista);
      setSel((atual) => escolher_disco(atual, lista));
    } finally {
      setLendo(false);
    }
  }, []);

  // Start-up: the language (later choices reach the core through mudar_idioma),
  // the about record and the first scan, none waiting for another. Like the theme
  // step it runs as soon as the first render is in the document, before the page
  // is painted: the requests then travel while the first screen is drawn, and the
  // theme's classes are on it from the first frame.
  useLayoutEffect(() => {
    enviar_idioma(idioma).catch(() => {});
    ler_sobre().then(setSobre, () => {});
    ler_discos().then(
      () => {
        const { disco, teste } = parametros_previa();
        if (disco == null) return;
        setSel(disco);
        if (teste) setDiscoEmTeste(disco);
      },
      () => {},
    );
    // Runs once (ler_discos never changes): `idioma` is the language the page started with.
  }, [ler_discos]);

  const [escuro_efetivo, alternar_tema] = usar_tema();

  const onLer = useCallback(() => {
    ler_discos().catch(() => {});
  }, [ler_discos]);
  // The log-on switch's command outlives the disk screen, so its running state and
  // its error live here: a switch shown again while the command runs stays disabled.
  const onAviso = useCallback(async (ligar) => {
    setAviso({ ocupado: true, erro: null });
    try {
      const v = await mudar_aviso(ligar);
      setSobre((s) => (s ? { ...s, aviso_ao_ligar: v } : s));
      setAviso(AVISO_PARADO);
    } catch (e) {
      setAviso({ ocupado: false, erro: String(e) });
    }
  }, []);

  const em_teste = exame_do_numero(exames, disco_em_teste);
  // The card comes back without an earlier error, also one that came while it was
  // away; a command still running keeps its state.
  const voltar = useCallback(() => {
    setAviso((atual) => (atual.ocupado ? atual : AVISO_PARADO));
    setDiscoEmTeste(null);
  }, []);
  const fechar_relatorio = useCallback(() => setDiscoDoRelatorio(null), []);

  let tela;
  if (disco_em_teste != null && em_teste) {
    const n = disco_em_teste;
    // Another disk that now has this number is another screen; the id of the
    // disk on show when a test was started goes with its result.
    const { id } = em_teste.disco;
    tela = (
      <TelaTeste
        key={`${n}:${id}`}
        exame={em_teste}
        anterior={resultado_do_disco(resultados_da_sessao, exames, n)}
        onFim={(resultado) => setResultados((atual) => ({ ...atual, [n]: { id, resultado } }))}
        onVoltar={voltar}
        onRelatorio={() => setDiscoDoRelatorio(n)}
      />
    );
  } else {
    tela = (
      <TelaDiscos
        sobre={sobre}
        exames={exames}
        lendo={lendo}
        aviso={aviso}
        sel={sel}
        onSel={setSel}
        onLer={onLer}
        onTestar={setDiscoEmTeste}
        onRelatorio={setDiscoDoRelatorio}
        onAviso={onAviso}
      />
    );
  }

  return (
    <div className="app">
      <BarraTitulo
        idioma={idioma}
        escuro_efetivo={escuro_efetivo}
        mudar_idioma={mudar_idioma}
        alternar_tema={alternar_tema}
      />
      <main className="stage">{tela}</main>
      {disco_do_relatorio != null && (
        <DialogoRelatorio
          key={disco_do_relatorio}
          numero={disco_do_relatorio}
          teste={resultado_do_disco(resultados_da_sessao, exames, disco_do_relatorio)}
          onFechar={fechar_relatorio}
        />
      )}
    </div>
  );
}
