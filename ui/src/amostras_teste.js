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
