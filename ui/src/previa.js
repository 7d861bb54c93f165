// Preview: the whole interface in an ordinary browser, without the core. Four
// sample disks stand in for a scan, a made-up history for the history files and
// a timed simulation for the surface test. A few address parameters select a
// disk, open the test screen, fake an opening by the log-on check, hold the
// test at a chosen point and show a reading that could not be saved.
import { formatar_numero, mensagem_contagem, traduzir } from './idioma.js';
import { ENDERECO_PRODUTO, modo_previa } from './ponte.js';

// Lives as long as the page: the test's stop flag and the log-on check setting.
export const estado_previa = { cancelar: false, aviso: false };

export const RESUMO_VAZIO = Object.freeze({
  realocados: null,
  pendentes: null,
  ilegiveis: null,
  nao_corrigidos: null,
  erros_de_cabo: null,
  erros_de_midia: null,
  temperatura: null,
  horas: null,
  vida_restante: null,
  gravados: null,
});

const DIA = 86400;
const PASTA_RELATORIOS = 'C:\\Users\\Renata\\AppData\\Roaming\\Talvenor\\Kestrune\\relatorios';

const agora = () => Math.floor(Date.now() / 1000);
const esperar = (ms) => new Promise((pronto) => setTimeout(pronto, ms));

function parametros_da_pagina() {
  return new URLSearchParams(globalThis.window?.location?.search ?? '');
}

export function atributo_previa(id, atual, pior, limite, bruto, unidade, pre_falha = false) {
  let valor = '';
  if (unidade === 'h') valor = formatar_numero(bruto) + ' h';
  else if (unidade === 'c') valor = String(bruto) + ' °C';
  else if (unidade) valor = mensagem_contagem('un-' + unidade, bruto);
  return { id, nome: traduzir('attr-' + id), atual, pior, limite, bruto, pre_falha, valor };
}

const resumo = (campos) => ({ ...RESUMO_VAZIO, ...campos });
const registro = (quando, estado, campos) => ({ quando, estado, resumo: resumo(campos) });

const achado = (codigo, nivel, titulo, explicacao, o_que_fazer) => ({ codigo, nivel, titulo, explicacao, o_que_fazer });

function achado_realocados(n) {
  return achado(
    'realocados',
    'atencao',
    mensagem_contagem('diag-realocados-titulo', n),
    traduzir('diag-realocados-explicacao'),
    traduzir('diag-setores-fazer'),
  );
}

function achado_pendentes(n) {
  return achado(
    'pendentes',
    'atencao',
    mensagem_contagem('diag-pendentes-titulo', n),
    traduzir('diag-pendentes-explicacao'),
    traduzir('diag-setores-fazer'),
  );
}

const leitura = (atributos, nvme, alerta_do_disco, sem_dados) => ({ atributos, nvme, alerta_do_disco, sem_dados });

function diagnostico(estado, frase, achados, campos_resumo) {
  return { estado, frase, achados, copiar_agora: estado === 'critico', resumo: resumo(campos_resumo) };
}

function exame_nvme(t) {
  const nvme = {
    aviso_critico: 0,
    temperatura: 41,
    reserva: 100,
    reserva_minima: 10,
    usado: 6,
    lidos: 31400000000000,
    gravados: 24800000000000,
    ciclos: 1384,
    horas: 6120,
    desligamentos_sem_aviso: 41,
    erros_de_midia: 0,
    registros_de_erro: 12,
    minutos_quente: 0,
    minutos_critico: 0,
  };
  return {
    disco: {
      numero: 0, id: 'a1', modelo: 'Brisvale NX950 1TB', serie: 'BV23A41K0072913', firmware: '3B2QGXA7',
      barramento: 'nvme', tipo: 'nvme', rpm: null, bytes: 1000204886016,
      letras: ['C:'], sistema: true, removivel: false,
    },
    leitura: leitura([], nvme, null, null),
    diagnostico: diagnostico(
      'bom',
      traduzir('diag-frase-bom'),
      [
        achado(
          'saudavel',
          'info',
          traduzir('diag-saudavel-titulo'),
          traduzir('diag-saudavel-explicacao'),
          traduzir('diag-saudavel-fazer'),
        ),
      ],
      { erros_de_midia: 0, temperatura: 41, horas: 6120, vida_restante: 94, gravados: 24800000000000 },
    ),
    anterior: registro(t - 3 * DIA, 'bom', {}),
    primeira: registro(t - 64 * DIA, 'bom', {}),
    leituras: 21,
    piorou: false,
  };
}

function exame_hd(t) {
  const a = atributo_previa;
  const atributos = [
    a(1, 200, 200, 51, 14, undefined, true),
    a(3, 175, 172, 21, 4241, undefined, true),
    a(4, 96, 96, 0, 4312, 'vezes'),
    a(5, 199, 199, 140, 24, 'setores', true),
    a(7, 200, 200, 0, 0),
    a(9, 63, 63, 0, 27412, 'h'),
    a(10, 100, 100, 0, 0, 'vezes'),
    a(12, 96, 96, 0, 4298, 'vezes'),
    a(192, 200, 200, 0, 133, 'vezes'),
    a(193, 186, 186, 0, 42811, 'vezes'),
    a(194, 113, 99, 0, 37, 'c'),
    a(196, 199, 199, 0, 24, 'eventos'),
    a(197, 200, 200, 0, 2, 'setores'),
    a(198, 100, 253, 0, 0, 'setores'),
    a(199, 200, 200, 0, 0, 'erros'),
    a(200, 100, 253, 0, 0),
  ];
  return {
    disco: {
      numero: 1, id: 'b2', modelo: 'Calderine HD72 1TB', serie: 'CLD7W1A8093K', firmware: 'CC43',
      barramento: 'sata', tipo: 'hd', rpm: 7200, bytes: 1000204886016,
      letras: ['D:'], sistema: false, removivel: false,
    },
    leitura: leitura(atributos, null, false, null),
    diagnostico: diagnostico(
      'atencao',
      mensagem_contagem('diag-realocados-titulo', 24),
      [achado_realocados(24), achado_pendentes(2)],
      { realocados: 24, pendentes: 2, ilegiveis: 0, erros_de_cabo: 0, temperatura: 37, horas: 27412 },
    ),
    anterior: registro(t - 7 * DIA, 'atencao', { realocados: 24, pendentes: 2 }),
    primeira: registro(t - 64 * DIA, 'bom', { realocados: 0, pendentes: 0 }),
    leituras: 14,
    piorou: false,
  };
}

function exame_usb(t) {
  const a = atributo_previa;
  const atributos = [
    a(1, 64, 44, 6, 3413550, undefined, true),
    a(5, 92, 92, 36, 1184, 'setores', true),
    a(9, 89, 89, 0, 9812, 'h'),
    a(187, 1, 1, 0, 214, 'erros'),
    a(194, 44, 52, 0, 44, 'c'),
    a(197, 100, 100, 0, 96, 'setores'),
    a(198, 100, 100, 0, 96, 'setores'),
    a(199, 200, 200, 0, 0, 'erros'),
  ];
  const achados = [
    achado(
      'setores_aumentando',
      'critico',
      mensagem_contagem('diag-setores-aumentando-titulo', 312),
      traduzir('diag-setores-aumentando-explicacao'),
      traduzir('diag-copie'),
    ),
    achado_realocados(1184),
    achado_pendentes(96),
    achado(
      'nao_corrigidos',
      'atencao',
      mensagem_contagem('diag-nao-corrigidos-titulo', 214),
      traduzir('diag-nao-corrigidos-explicacao'),
      traduzir('diag-nao-corrigidos-fazer'),
    ),
  ];
  return {
    disco: {
      numero: 2, id: 'c3', modelo: 'Calderine Porta 2TB', serie: 'CLD5P2B1177Q', firmware: 'CP21',
      barramento: 'usb', tipo: 'hd', rpm: 5400, bytes: 2000398934016,
      letras: ['E:'], sistema: false, removivel: false,
    },
    leitura: leitura(atributos, null, false, null),
    diagnostico: diagnostico('critico', traduzir('diag-frase-critico'), achados, {
      realocados: 1184,
      pendentes: 96,
      ilegiveis: 96,
      nao_corrigidos: 214,
      erros_de_cabo: 0,
      temperatura: 44,
      horas: 9812,
    }),
    anterior: registro(t - 2 * DIA, 'atencao', { realocados: 902, pendentes: 66, ilegiveis: 66 }),
    primeira: registro(t - 40 * DIA, 'atencao', {}),
    leituras: 9,
    piorou: true,
  };
}

function exame_pendrive() {
  const motivo = traduzir('motivo-usb');
  const achados = [
    achado(
      'sem_dados',
      'info',
      traduzir('diag-sem-dados-titulo'),
      traduzir('diag-sem-dados-explicacao', { motivo }),
      traduzir('diag-sem-dados-fazer'),
    ),
  ];
  return {
    disco: {
      numero: 3, id: 'd4', modelo: 'Flashmere Go 64GB', serie: '0701A9C3E55F1820', firmware: '1.00',
      barramento: 'usb', tipo: 'desconhecido', rpm: null, bytes: 64023257088,
      letras: ['F:'], sistema: false, removivel: true,
    },
    leitura: leitura([], null, null, motivo),
    diagnostico: diagnostico('sem_dados', traduzir('diag-frase-sem-dados'), achados, {}),
    anterior: null,
    primeira: null,
    leituras: 0,
    piorou: false,
  };
}

// What the system says when the data folder may not be written; the system's own words, in the
// system's language, whatever the interface's.
const ERRO_AO_GRAVAR = 'Access is denied. (os error 5)';

// The four sample exams, made afresh in the current language, times relative to now. With
// `nao_gravou` in the address the hard disk's reading could not be added to its history.
export function dados_previa() {
  const t = agora();
  const hd = exame_hd(t);
  if (parametros_da_pagina().has('nao_gravou')) hd.erro_ao_gravar = ERRO_AO_GRAVAR;
  return [exame_nvme(t), hd, exame_usb(t), exame_pendrive()];
}

// Readings four days apart ending now: c3's reallocated sectors grow with the
// square of time, b2's jump halfway, the others stay at 0.
export function historico_previa(id) {
  const amostra = dados_previa().find((exame) => exame.disco.id === id);
  const n = amostra ? amostra.leituras : 0;
  const r = amostra?.diagnostico.resumo.realocados ?? 0;
  const base = amostra ? amostra.diagnostico.resumo : RESUMO_VAZIO;
  const t = agora();
  const registros = [];
  for (let a = 0; a < n; a++) {
    const f = n > 1 ? a / (n - 1) : 1;
    let s = 0;
    if (id === 'c3') s = Math.round(r * f * f);
    else if (id === 'b2') s = a < n / 2 ? 0 : r;
    let estado = 'bom';
    if (s !== 0) estado = id === 'c3' && a === n - 1 ? 'critico' : 'atencao';
    registros.push({ quando: t - (n - 1 - a) * 4 * DIA, estado, resumo: { ...base, realocados: s } });
  }
  return { modelo: amostra?.disco.modelo ?? '', serie: amostra?.disco.serie ?? '', registros };
}

// Fraction of the test at which the simulation holds still; 0 never holds. A
// value that is not a number counts as 0 so that a stop still ends the test.
function fracao_de_parada() {
  const p = Number(parametros_da_pagina().get('parar') ?? 0);
  return Number.isNaN(p) ? 0 : p;
}

const CELULAS = 400;
const MIB = 1048576;
const TAMANHO_DESCONHECIDO = 1000000000000;
const DISCO_COM_DEFEITO = 2;

// Disk 2's bad stretch: cells 141 to 189 take a state from a fixed
// pseudo-random value of their index.
function estado_celula(c, com_defeito) {
  if (!com_defeito || c < 141 || c > 189) return 'ok';
  const x = Math.sin(c * 12.9898) * 43758.5453;
  const v = Math.abs(x - Math.trunc(x));
  if (v > 0.82) return 'erro';
  if (v > 0.5) return 'lenta';
  if (v > 0.42) return 'muito_lenta';
  return 'ok';
}

function conclusao_previa(erros, lentos) {
  if (erros) return mensagem_contagem('sup-nao-leram', erros);
  if (lentos) return mensagem_contagem('sup-lentos', lentos);
  return traduzir('sup-nenhum-problema');
}

const nunca = () => new Promise(() => {});

// A surface test in N timed steps over the 400 cells of the map.
export async function teste_previa(numero, modo, progresso) {
  estado_previa.cancelar = false;
  const amostra = dados_previa().find((exame) => exame.disco.numero === numero);
  const tamanho = amostra ? amostra.disco.bytes : TAMANHO_DESCONHECIDO;
  const com_defeito = numero === DISCO_COM_DEFEITO;
  const rapido = modo === 'rapido';
  const passos = rapido ? 40 : 100;
  const total = rapido ? 1000 * MIB : tamanho;
  const velocidade = com_defeito ? 61 : 148;
  const p = fracao_de_parada();
  const mapa = new Array(CELULAS).fill('nao_lida');
  let lentos = 0;
  let erros = 0;
  for (let k = 1; k <= passos; k++) {
    if (estado_previa.cancelar || (p !== 0 && k > passos * p)) {
      // Held until the page is reloaded: the screen keeps showing a running test.
      if (p !== 0) await nunca();
      break;
    }
    for (let c = Math.floor((CELULAS * (k - 1)) / passos); c < Math.floor((CELULAS * k) / passos); c++) {
      mapa[c] = estado_celula(c, com_defeito);
      if (mapa[c] === 'erro') erros++;
      else if (mapa[c] !== 'ok') lentos++;
    }
    const lidos = (k * total) / passos;
    progresso({
      lidos,
      total,
      blocos: Math.round(lidos / MIB),
      lentos,
      muito_lentos: 0,
      erros,
      segundos: rapido ? (k * 6) / 10 : k * 52,
      velocidade,
      mapa: [...mapa],
    });
    await esperar(rapido ? 40 : 60);
  }
  return {
    modo,
    tamanho,
    lidos: total,
    blocos: 0,
    lentos,
    muito_lentos: 0,
    erros,
    posicoes_com_erro: [],
    cancelado: estado_previa.cancelar,
    segundos: rapido ? 24 : 5210,
    velocidade_media: velocidade,
    mapa,
    conclusao: conclusao_previa(erros, lentos),
  };
}

// The disk and test screen that the page address asks for; neutral inside the shell.
export function parametros_previa() {
  if (!modo_previa || !globalThis.window?.location) return { disco: null, teste: false };
  const parametros = parametros_da_pagina();
  return {
    disco: parametros.has('disco') ? Number(parametros.get('disco')) : null,
    teste: parametros.get('tela') === 'teste',
  };
}

export function sobre_previa() {
  return {
    url: ENDERECO_PRODUTO,
    versao: '0.1.1',
    admin: true,
    windows: true,
    aviso_ao_ligar: estado_previa.aviso,
    aberto_pelo_aviso: parametros_da_pagina().has('aviso'),
    relatorios: PASTA_RELATORIOS,
  };
}

export async function exames_previa() {
  await esperar(700);
  return dados_previa();
}

export async function relatorio_previa(numero) {
  await esperar(400);
  return PASTA_RELATORIOS + '\\saude-disco-' + numero + '.html';
}

export async function mudar_aviso_previa(ligar) {
  await esperar(300);
  estado_previa.aviso = ligar;
  return ligar;
}

export function abrir_endereco_previa(url) {
  if (url.startsWith('http')) window.open(url, '_blank', 'noopener');
}
