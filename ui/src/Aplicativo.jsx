// The root: every piece of state that outlives a screen, the start-up sequence
// against the core, and the choice of screen below the title bar.
import { useCallback, useLayoutEffect, useRef, useState } from 'react';
import BarraTitulo from './BarraTitulo.jsx';
import DialogoRelatorio from './DialogoRelatorio.jsx';
import TelaDiscos from './TelaDiscos.jsx';
import TelaTeste from './TelaTeste.jsx';
import { aplicar_idioma, idioma_inicial } from './idioma.js';
import { enviar_idioma, ler_exames, ler_exames_traduzidos, ler_sobre, mudar_aviso } from './ponte.js';
import { parametros_previa } from './previa.js';
import { usar_foco_de_volta } from './foco.js';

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
  const primeira_vez = useRef(true);
  const trocas_de_idioma = useRef(0);
  // Goes up at every translated re-read asked for and at every scan's reply: a
  // re-read's reply sets the list only while it is still the last of these.
  const vez_da_lista = useRef(0);

  // The new language shows at once; the core's texts follow when it answers.
  const mudar_idioma = useCallback((codigo) => {
    aplicar_idioma(codigo, true);
    setIdioma(codigo);
  }, []);

  // The core's last scan with its texts in the core's current language, no disk
  // read. A scan that answered after the request left may be newer than what
  // comes back, and a later re-read speaks a later language: either drops it.
  const reler_traduzidos = useCallback(async () => {
    const vez = ++vez_da_lista.current;
    const lista = await ler_exames_traduzidos();
    if (vez === vez_da_lista.current && Array.isArray(lista)) setExames((atual) => (atual === null ? null : lista));
  }, []);

  const ler_discos = useCallback(async () => {
    setLendo(true);
    const trocas = trocas_de_idioma.current;
    try {
      const lista = await ler_exames();
      vez_da_lista.current += 1;
      setExames(lista);
      setSel((atual) => escolher_disco(atual, lista));
      // The core writes each disk's texts in the language it holds while reading
      // that disk, so a scan that outlived a change of language is said again.
      if (trocas !== trocas_de_idioma.current) reler_traduzidos().catch(() => {});
    } finally {
      setLendo(false);
    }
  }, [reler_traduzidos]);

  // Language: the core takes every choice; after the first, the last scan's
  // texts come back re-rendered in it, without reading a disk.
  useLayoutEffect(() => {
    const primeira = primeira_vez.current;
    primeira_vez.current = false;
    if (!primeira) trocas_de_idioma.current += 1;
    const enviado = enviar_idioma(idioma);
    (primeira ? enviado : enviado.then(reler_traduzidos)).catch(() => {});
  }, [idioma, reler_traduzidos]);

  // Start-up: the about record and the first scan, neither waiting for the other.
  // Like the language and theme steps it runs as soon as the first render is in
  // the document, before the page is painted: the requests then travel while the
  // first screen is drawn, and the theme's classes are on it from the first frame.
  useLayoutEffect(() => {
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
  const mostra_teste = disco_em_teste != null && em_teste != null;
  // Whenever the disk screen takes the test screen's place (Back, or a re-read
  // that no longer lists the disk under test), the log-on card comes back
  // without an earlier error, also one that came while it was away; a command
  // still running keeps its state.
  const [mostrava_teste, setMostravaTeste] = useState(mostra_teste);
  if (mostrava_teste !== mostra_teste) {
    setMostravaTeste(mostra_teste);
    if (!mostra_teste) setAviso((atual) => (atual.ocupado ? atual : AVISO_PARADO));
  }
  // Back puts the keyboard where the test screen was opened: the panel's test
  // button of that disk, when the panel shows it.
  const [botao_testar, devolver_foco] = usar_foco_de_volta();
  const voltar = useCallback(() => {
    if (sel === disco_em_teste) devolver_foco();
    setDiscoEmTeste(null);
  }, [sel, disco_em_teste, devolver_foco]);
  const fechar_relatorio = useCallback(() => setDiscoDoRelatorio(null), []);

  let tela;
  if (mostra_teste) {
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
        botao_testar={botao_testar}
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
