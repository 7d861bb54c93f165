// The interface's languages: message lookup, number and date formats, and the
// labels that several screens share. Every text and number on screen goes
// through here, in the current language.
import { FluentBundle, FluentResource } from '@fluent/bundle';

import telasPtBR from '../../locales/pt-BR/saude-telas.ftl?raw';
import saudePtBR from '../../locales/pt-BR/saude.ftl?raw';
import telasPtPT from '../../locales/pt-PT/saude-telas.ftl?raw';
import saudePtPT from '../../locales/pt-PT/saude.ftl?raw';
import telasEn from '../../locales/en/saude-telas.ftl?raw';
import saudeEn from '../../locales/en/saude.ftl?raw';
import telasEs from '../../locales/es/saude-telas.ftl?raw';
import saudeEs from '../../locales/es/saude.ftl?raw';
import telasFr from '../../locales/fr/saude-telas.ftl?raw';
import saudeFr from '../../locales/fr/saude.ftl?raw';
import telasDe from '../../locales/de/saude-telas.ftl?raw';
import saudeDe from '../../locales/de/saude.ftl?raw';
import telasIt from '../../locales/it/saude-telas.ftl?raw';
import saudeIt from '../../locales/it/saude.ftl?raw';
import telasJa from '../../locales/ja/saude-telas.ftl?raw';
import saudeJa from '../../locales/ja/saude.ftl?raw';
import telasAr from '../../locales/ar/saude-telas.ftl?raw';
import saudeAr from '../../locales/ar/saude.ftl?raw';

// In the order of the language picker.
export const IDIOMAS = [
  { codigo: 'pt-BR', nome: 'Português (Brasil)' },
  { codigo: 'pt-PT', nome: 'Português (Portugal)' },
  { codigo: 'en', nome: 'English' },
  { codigo: 'es', nome: 'Español' },
  { codigo: 'fr', nome: 'Français' },
  { codigo: 'de', nome: 'Deutsch' },
  { codigo: 'it', nome: 'Italiano' },
  { codigo: 'ja', nome: '日本語' },
  { codigo: 'ar', nome: 'العربية' },
];

export const IDIOMA_PADRAO = 'pt-BR';

// Intl locale of each language; Arabic asks for Latin digits like the others.
export const LOCALIDADES = {
  'pt-BR': 'pt-BR',
  'pt-PT': 'pt-PT',
  en: 'en-US',
  es: 'es',
  fr: 'fr',
  de: 'de',
  it: 'it',
  ja: 'ja',
  ar: 'ar-u-nu-latn',
};

// Screen texts first, then the engine's own catalogue (the file the core embeds).
const CATALOGOS = {
  'pt-BR': [telasPtBR, saudePtBR],
  'pt-PT': [telasPtPT, saudePtPT],
  en: [telasEn, saudeEn],
  es: [telasEs, saudeEs],
  fr: [telasFr, saudeFr],
  de: [telasDe, saudeDe],
  it: [telasIt, saudeIt],
  ja: [telasJa, saudeJa],
  ar: [telasAr, saudeAr],
};

const CHAVE_GUARDADA = 'idioma';
const REGIOES_PT_PT = ['pt', 'ao', 'mz', 'cv', 'gw', 'st', 'tl'];
const IDIOMAS_PROPRIOS = ['en', 'es', 'fr', 'de', 'it', 'ja', 'ar'];

let atual = IDIOMA_PADRAO;
const pacotes = new Map();

export function idioma_atual() {
  return atual;
}

// Any language tag to one of the nine codes.
export function normalizar_idioma(etiqueta) {
  const partes = String(etiqueta ?? '').trim().replaceAll('_', '-').toLowerCase().split('-');
  const [lingua, regiao = ''] = partes;
  if (lingua === 'pt') return REGIOES_PT_PT.includes(regiao) ? 'pt-PT' : 'pt-BR';
  if (IDIOMAS_PROPRIOS.includes(lingua)) return lingua;
  return lingua ? 'en' : IDIOMA_PADRAO;
}

export function idioma_inicial() {
  let guardado = null;
  try {
    guardado = window.localStorage.getItem(CHAVE_GUARDADA);
  } catch {
    // No storage: the browser's language decides.
  }
  if (guardado) return normalizar_idioma(guardado);
  return normalizar_idioma(globalThis.navigator?.language ?? '');
}

// Sets the current language and mirrors it on <html lang dir>.
export function aplicar_idioma(codigo, salvar) {
  atual = normalizar_idioma(codigo);
  const raiz = document.documentElement;
  raiz.lang = atual;
  raiz.dir = atual === 'ar' ? 'rtl' : 'ltr';
  if (!salvar) return;
  try {
    window.localStorage.setItem(CHAVE_GUARDADA, atual);
  } catch {
    // Not saved; the choice still holds for this page.
  }
}

// The language's message bundle, parsed on first use and kept for the page's life.
export function pacote_idioma(codigo) {
  let pacote = pacotes.get(codigo);
  if (pacote) return pacote;
  pacote = new FluentBundle(LOCALIDADES[codigo], { useIsolating: false });
  const erros = CATALOGOS[codigo].flatMap((texto) => pacote.addResource(new FluentResource(texto)));
  if (erros.length) console.error('locales/' + codigo, erros);
  pacotes.set(codigo, pacote);
  return pacote;
}

// A message in the current language, else in pt-BR, else the id itself. A text
// that cannot be formatted whole (a missing argument) is logged and shown as far
// as it goes, never thrown.
export function traduzir(id, argumentos) {
  for (const codigo of [atual, IDIOMA_PADRAO]) {
    const pacote = pacote_idioma(codigo);
    const mensagem = pacote.getMessage(id);
    if (mensagem?.value == null) continue;
    const erros = [];
    const texto = pacote.formatPattern(mensagem.value, argumentos, erros);
    if (erros.length) console.error(id, erros);
    return texto;
  }
  return id;
}

// n picks the plural variant; qtd is what the text prints.
export function mensagem_contagem(id, n) {
  return traduzir(id, { n, qtd: formatar_numero(n) });
}

// Making an Intl formatter costs far more than using one, and a screen formats
// many values at once (the history card, sixty dates): one per language and kind.
const formatadores = new Map();
function formatador(chave, criar) {
  const k = `${LOCALIDADES[atual]}|${chave}`;
  if (!formatadores.has(k)) formatadores.set(k, criar(LOCALIDADES[atual]));
  return formatadores.get(k);
}

export function formatar_numero(n) {
  return formatador('numero', (l) => new Intl.NumberFormat(l)).format(n);
}

export function formatar_decimal(n) {
  const decimal = (l) => new Intl.NumberFormat(l, { minimumFractionDigits: 1, maximumFractionDigits: 1 });
  return formatador('decimal', decimal).format(n);
}

// Unix seconds to the local calendar date. A formatter keeps the time zone it was
// made in, so the day is taken in the computer's zone at each call and the kept
// formatter, set to UTC, only writes that day out.
export function formatar_data(segundos) {
  const local = new Date(segundos * 1000);
  const dia = Date.UTC(local.getFullYear(), local.getMonth(), local.getDate());
  return formatador('data', (l) => new Intl.DateTimeFormat(l, { timeZone: 'UTC' })).format(dia);
}

const UNIDADES = ['bytes', 'KB', 'MB', 'GB', 'TB'];

// Powers of 1000; the unit is chosen before rounding, so 999,999 bytes is 1000 KB.
export function formatar_tamanho(bytes) {
  let v = bytes;
  let unidade = 0;
  while (v >= 1000 && unidade < UNIDADES.length - 1) {
    v /= 1000;
    unidade += 1;
  }
  if (unidade === 0) return `${formatar_numero(bytes)} bytes`;
  const inteiro = Math.round(v);
  const numero = v >= 100 || Math.abs(v - inteiro) < 0.05 ? String(inteiro) : formatar_decimal(v);
  return `${numero} ${UNIDADES[unidade]}`;
}

export function formatar_duracao(segundos) {
  const t = Math.max(0, Math.round(segundos));
  if (t >= 3600) {
    const minutos = String(Math.floor((t % 3600) / 60)).padStart(2, '0');
    return `${Math.floor(t / 3600)} h ${minutos} min`;
  }
  if (t >= 60) return `${Math.floor(t / 60)} min`;
  return `${t} s`;
}

export const CLASSE_ESTADO = Object.freeze({
  bom: 'ok',
  atencao: 'warn',
  critico: 'danger',
  sem_dados: 'neutral',
});

export const ICONE_NIVEL = Object.freeze({
  critico: 'triangle-alert',
  atencao: 'circle-alert',
  info: 'info',
});

export function rotulo_estado(estado) {
  return traduzir('estado-' + estado.replace('_', '-'));
}

const ROTULOS_DE_TIPO = new Map([
  ['hd', 'HD'],
  ['ssd', 'SSD'],
  ['nvme', 'SSD NVMe'],
]);

export function rotulo_tipo_disco(disco) {
  const rotulo = ROTULOS_DE_TIPO.get(disco.tipo);
  if (rotulo) return rotulo;
  return traduzir(disco.barramento === 'usb' ? 'tipo-disco-usb' : 'tipo-disco');
}

// The bus first: a USB solid-state disk shows the USB icon.
export function icone_disco(disco) {
  if (disco.barramento === 'usb') return 'usb';
  if (disco.tipo === 'nvme' || disco.tipo === 'ssd') return 'cpu';
  return 'hard-drive';
}

// Text inside a left-to-right isolate: it keeps its own order inside Arabic text.
function isolado_ltr(texto) {
  return '\u2066' + texto + '\u2069';
}

// Text inside an isolate that takes the direction of its first letter.
function isolado(texto) {
  return '\u2068' + texto + '\u2069';
}

// "SSD · 1 TB · E: · USB": every part sits in an isolate, the size and the
// letters left to right, so that "1 TB" and "C: D:" keep their order inside
// Arabic text and the parts follow the line's direction whichever script each
// is in: between two Latin parts a bare size would join them into one
// left-to-right run, and a row with "USB" would then read the other way.
export function linha_disco(disco) {
  const partes = [isolado(rotulo_tipo_disco(disco)), isolado_ltr(formatar_tamanho(disco.bytes))];
  if (disco.letras.length) partes.push(isolado_ltr(disco.letras.join(' ')));
  if (disco.barramento === 'usb' && disco.tipo !== 'desconhecido') partes.push(isolado('USB'));
  return partes.join(' · ');
}

const ERROS_DO_TESTE = new Map([
  ['abrir', 'teste-err-abrir'],
  ['interno', 'teste-err-interno'],
]);

// The text for an error of the surface test, or null for any other error.
export function mensagem_erro_teste(erro) {
  const id = ERROS_DO_TESTE.get(erro?.erro);
  return id ? traduzir(id, { mensagem: erro.mensagem ?? '' }) : null;
}

// Unread areas outrank slow ones, and both outrank a stop by the user.
export function conclusao_teste(resultado) {
  if (resultado.erros) return mensagem_contagem('sup-nao-leram', resultado.erros);
  const lentos = resultado.lentos + resultado.muito_lentos;
  if (lentos) return mensagem_contagem('sup-lentos', lentos);
  return traduzir(resultado.cancelado ? 'sup-interrompido-ok' : 'sup-nenhum-problema');
}
