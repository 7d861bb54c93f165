// Small exam records for the screen tests.
export function exame(numero, estado, disco = {}, extra = {}) {
  return {
    disco: {
      numero,
      id: 'id' + numero,
      modelo: 'Modelo ' + numero,
      serie: '',
      firmware: '',
      barramento: 'sata',
      tipo: 'hd',
      rpm: null,
      bytes: 1_000_000_000_000,
      letras: [],
      sistema: false,
      removivel: false,
      ...disco,
    },
    leitura: { atributos: [], nvme: null, alerta_do_disco: null, sem_dados: null },
    diagnostico: { estado, frase: '', achados: [], copiar_agora: estado === 'critico', resumo: {} },
    anterior: null,
    primeira: null,
    leituras: 0,
    piorou: false,
    ...extra,
  };
}

export const SOBRE = {
  url: 'https://kestrune.talvenor.example',
  versao: '0.1.1',
  admin: true,
  windows: true,
  aviso_ao_ligar: false,
  aberto_pelo_aviso: false,
  relatorios: '/tmp/relatorios',
};

// A promise with its settle functions outside, to hold a reply back.
export function adiado() {
  let resolve;
  let reject;
  const promessa = new Promise((s, r) => {
    resolve = s;
    reject = r;
  });
  return { promessa, resolve, reject };
}

// A surface-test result: a clean quick test of 1000 MiB unless told otherwise.
// `mapa` may be given as { index: state } over 400 `ok` cells.
export function resultado_teste(extra = {}, celulas = {}) {
  const mapa = new Array(400).fill('ok');
  for (const [i, estado] of Object.entries(celulas)) mapa[i] = estado;
  return {
    modo: 'rapido',
    tamanho: 1_000_000_000_000,
    lidos: 1_048_576_000,
    blocos: 1000,
    lentos: 0,
    muito_lentos: 0,
    erros: 0,
    posicoes_com_erro: [],
    cancelado: false,
    segundos: 24,
    velocidade_media: 148,
    mapa,
    conclusao: 'texto do núcleo',
    ...extra,
  };
}

// A progress record; the map is unread from `lidos_celulas` on.
export function progresso_teste(extra = {}, lidos_celulas = 0) {
  const mapa = new Array(400).fill('nao_lida').fill('ok', 0, lidos_celulas);
  return {
    lidos: 0,
    total: 1_048_576_000,
    blocos: 0,
    lentos: 0,
    muito_lentos: 0,
    erros: 0,
    segundos: 0,
    velocidade: 0,
    mapa,
    ...extra,
  };
}
