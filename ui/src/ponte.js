// The one way from the screens to the core. Inside the shell every wrapper sends
// one named command; in an ordinary browser (preview) the samples and
// simulations of previa.js answer and nothing leaves the page.
import { backup, produto, recuperacao } from '../../settings/enderecos.json';
import { invocar } from './casca/nucleo.js';
import {
  abrir_endereco_previa,
  dados_previa,
  estado_previa,
  exames_previa,
  historico_previa,
  mudar_aviso_previa,
  relatorio_previa,
  sobre_previa,
  teste_previa,
} from './previa.js';

// Decided once: the shell defines its internals object before any page script.
export const modo_previa = typeof window === 'undefined' || window?.__KESTRUNE__ == null;

// The same list as the addresses that the core's `abrir_link` accepts.
export const ENDERECO_PRODUTO = produto;
export const ENDERECO_FERROWICK = backup;
export const ENDERECO_QUILLARY = recuperacao;

export async function ler_sobre() {
  if (modo_previa) return sobre_previa();
  return invocar('sobre');
}

// Resolves only once the core has taken the language, so texts asked for next
// come back in it.
export async function enviar_idioma(codigo) {
  if (modo_previa) return;
  await invocar('definir_idioma', { codigo });
}

export async function ler_exames_traduzidos() {
  if (modo_previa) return dados_previa();
  return invocar('exames_traduzidos');
}

export async function ler_exames() {
  if (modo_previa) return exames_previa();
  return invocar('exames');
}

export async function ler_historico(id) {
  if (modo_previa) return historico_previa(id);
  return invocar('historico', { id });
}

// Subscribes to `progresso` first, so no event of the test is missed, and drops
// the subscription as soon as `testar` settles, whichever way.
export async function testar_disco(numero, modo, progresso) {
  if (modo_previa) return teste_previa(numero, modo, progresso);
  const { ouvir } = await import('./casca/event.js');
  const parar = await ouvir('progresso', (ev) => progresso(ev.payload));
  try {
    return await invocar('testar', { numero, modo });
  } finally {
    // Nobody waits for the shell to forget the listener; the callback is already gone.
    parar().catch(() => {});
  }
}

export async function cancelar_teste() {
  if (modo_previa) {
    estado_previa.cancelar = true;
    return;
  }
  await invocar('cancelar');
}

const nome_ou_nulo = (nome) => (nome ? nome : null);

export async function pedir_relatorio(numero, teste, feito_por, cliente) {
  if (modo_previa) return relatorio_previa(numero);
  return invocar('relatorio', {
    numero,
    teste: teste ?? null,
    feitoPor: nome_ou_nulo(feito_por),
    cliente: nome_ou_nulo(cliente),
  });
}

export async function mudar_aviso(ligar) {
  if (modo_previa) return mudar_aviso_previa(ligar);
  return invocar('aviso_ao_ligar', { ligar });
}

export async function abrir_pasta_relatorios() {
  if (modo_previa) return;
  await invocar('abrir_relatorios');
}

export async function abrir_endereco(url) {
  if (modo_previa) return abrir_endereco_previa(url);
  await invocar('abrir_link', { url });
}

// `minimizar`, `maximizar`; any other word closes the window.
export async function controlar_janela(acao) {
  if (modo_previa) return;
  const { janela_atual } = await import('./casca/window.js');
  const janela = janela_atual();
  if (acao === 'minimizar') await janela.minimizar();
  else if (acao === 'maximizar') await janela.alternar_maximizar();
  else await janela.fechar();
}
