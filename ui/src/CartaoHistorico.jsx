// How the disk fared across its recorded readings: how many, since when, a bar
// per reading (the last 60) and whether its defects went up since the first.
import { useEffect, useState } from 'react';
import { Icone } from './Icone.jsx';
import { formatar_data, mensagem_contagem, rotulo_estado, traduzir } from './idioma.js';
import { ler_historico } from './ponte.js';

const BARRAS = 60;

// One number for ATA and NVMe disks alike; unreadable sectors are left out.
export function total_defeitos(resumo) {
  return (resumo.realocados ?? 0) + (resumo.pendentes ?? 0) + (resumo.erros_de_midia ?? 0);
}

function cabecalho({ leituras, primeira, anterior }) {
  let texto = mensagem_contagem('hist-leituras', leituras);
  if (primeira) texto += ' ' + traduzir('hist-desde', { data: formatar_data(primeira.quando) });
  if (anterior) texto += ' · ' + traduzir('hist-comparado', { data: formatar_data(anterior.quando) });
  return texto;
}

function frase_defeitos(registros) {
  if (registros.length === 0) return traduzir('hist-parados');
  const subida = total_defeitos(registros.at(-1).resumo) - total_defeitos(registros[0].resumo);
  return subida > 0 ? mensagem_contagem('hist-subiram', subida) : traduzir('hist-parados');
}

// Whether a held history was loaded for this disk under this count of readings.
function da_leitura(guardado, id, leituras) {
  return guardado?.id === id && guardado.leituras === leituras;
}

// The history is loaded for one reading of one disk: its id, its count of
// readings, and the state and defect total of the exam. A same-day re-read
// replaces the last record without changing the count, so the last two tell
// that the file changed under the same count; until its reply arrives, the
// history held for that count stays on screen rather than a sentence that
// would say, for a moment, that nothing went up.
export default function CartaoHistorico({ e }) {
  const { id } = e.disco;
  const { leituras } = e;
  const { estado } = e.diagnostico;
  const defeitos = total_defeitos(e.diagnostico.resumo);
  const chave = [id, leituras, estado, defeitos].join('|');
  const [guardado, setGuardado] = useState(null);

  useEffect(() => {
    setGuardado((g) => (da_leitura(g, id, leituras) ? g : null));
    if (leituras <= 0) return undefined;
    let valida = true;
    ler_historico(id).then(
      (historico) => {
        if (valida) setGuardado({ id, leituras, registros: historico.registros });
      },
      () => {
        if (valida) setGuardado(null);
      },
    );
    // A reply that arrives after the card moved on belongs to another reading.
    return () => {
      valida = false;
    };
  }, [id, leituras, chave]);

  if (leituras <= 0) return null;
  const registros = da_leitura(guardado, id, leituras) ? guardado.registros : [];
  return (
    <div className="hist card">
      <div className="hist-h">
        <Icone i="rotate-ccw-clock" s={15} />
        <b>{traduzir('rel-historico')}</b>
        <span className="muted small">{cabecalho(e)}</span>
      </div>
      {registros.length >= 2 && (
        <div className="hist-linha" role="group" aria-label={traduzir('hist-linha')}>
          {registros.slice(-BARRAS).map((r, i) => (
            <i key={i} className={'est-' + r.estado} title={formatar_data(r.quando) + ': ' + rotulo_estado(r.estado)} />
          ))}
        </div>
      )}
      <p className="muted small">{frase_defeitos(registros)}</p>
    </div>
  );
}
