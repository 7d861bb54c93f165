// The raw health data behind the diagnosis, folded away: the S.M.A.R.T.
// attribute table of an ATA disk or the health-page rows of an NVMe disk.
// Open and closed belong to the <details> element itself.
import { Icone } from './Icone.jsx';
import { formatar_numero, formatar_tamanho, traduzir } from './idioma.js';

const GIRO_CHEVRON = Object.freeze({ transitionDuration: '0.2s' });

// The same test by which the core reports a manufacturer threshold crossed;
// 254 and 255 are not thresholds, and a current value of 0 is not a reading.
export function atributo_falhou(a) {
  return a.limite > 0 && a.limite < 254 && a.atual > 0 && a.atual <= a.limite;
}

// The 48-bit raw value as twelve upper-case hexadecimal digits.
export function bruto_hex(bruto) {
  return bruto.toString(16).toUpperCase().padStart(12, '0');
}

function resumo_linha(disco) {
  let texto = traduzir('det-titulo');
  if (disco.serie) texto += ' · ' + traduzir('det-serie', { serie: disco.serie });
  if (disco.firmware) texto += ' · ' + traduzir('det-firmware', { firmware: disco.firmware });
  return texto;
}

const COLUNAS_FIM = ['rel-a-atual', 'rel-a-pior', 'rel-a-limite', 'rel-a-valor'];

// A value text takes the direction of its first letter: "12,345 h" and "38 °C"
// read left to right inside Arabic, and an Arabic count right to left.
function TabelaAtributos({ atributos }) {
  return (
    <div className="tw">
      <table className="smart">
        <thead>
          <tr>
            <th>{traduzir('rel-a-id')}</th>
            <th>{traduzir('rel-a-atributo')}</th>
            {COLUNAS_FIM.map((id) => (
              <th key={id} className="r">
                {traduzir(id)}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          {atributos.map((a, i) => (
            <tr key={i} className={atributo_falhou(a) ? 'falha' : undefined}>
              <td className="num">{String(a.id)}</td>
              <td>{a.nome}</td>
              <td className="r num">{String(a.atual)}</td>
              <td className="r num">{String(a.pior)}</td>
              <td className="r num">{a.limite === 0 ? '–' : String(a.limite)}</td>
              <td className="r num">
                <bdi>{a.valor || bruto_hex(a.bruto)}</bdi>
              </td>
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}

// 128-bit counters arrive as JSON numbers and are shown as they came; the two
// sizes, a measured value, stay left to right in Arabic.
function TabelaNvme({ n }) {
  const linhas = [
    ['rel-n-reserva', traduzir('rel-n-reserva-v', { reserva: n.reserva, minima: n.reserva_minima })],
    ['rel-n-usada', `${n.usado}%`],
    ['det-lido-gravado', <bdi dir="ltr">{`${formatar_tamanho(n.lidos)} / ${formatar_tamanho(n.gravados)}`}</bdi>],
    ['rel-n-ciclos', formatar_numero(n.ciclos)],
    ['rel-n-desligamentos', formatar_numero(n.desligamentos_sem_aviso)],
    ['rel-n-erros', formatar_numero(n.erros_de_midia)],
    ['rel-n-registros', formatar_numero(n.registros_de_erro)],
  ];
  return (
    <table className="smart">
      <tbody>
        {linhas.map(([rotulo, valor]) => (
          <tr key={rotulo}>
            <td>{traduzir(rotulo)}</td>
            <td className="r">{valor}</td>
          </tr>
        ))}
      </tbody>
    </table>
  );
}

export default function DetalhesTecnicos({ e }) {
  const { atributos, nvme } = e.leitura;
  return (
    <details className="card details">
      <summary>
        <Icone i="chevron-right" s={15} className="chev" style={GIRO_CHEVRON} />
        {resumo_linha(e.disco)}
      </summary>
      {atributos.length > 0 && <TabelaAtributos atributos={atributos} />}
      {nvme && <TabelaNvme n={nvme} />}
    </details>
  );
}
