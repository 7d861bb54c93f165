// How the disk fared across its recorded readings: how many, since when, a bar
// per reading (the last 60) and whether its defects went up since the first;
// and, when this scan's reading could not be added to the history, why.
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

// The history held for this disk, if it was loaded for the same reading: one
// loaded under another key is one the card has asked again for.
function da_leitura(guardados, id, chave) {
  const guardado = guardados[id];
  return guardado?.chave === chave ? guardado.registros : null;
}

// A copy of `guardados` holding `guardado` for disk `id`, or nothing for it when null.
function guardar(guardados, id, guardado) {
  const copia = { ...guardados };
  if (guardado) copia[id] = guardado;
  else delete copia[id];
  return copia;
}

// The history is loaded for one reading of one disk: its id, its count of
// readings, and the state and defect total of the exam. A same-day re-read
// replaces the last record without changing the count, and a disk whose file
// is full drops an old record as it adds one, so the last two tell that the
// file changed under the same count. A history is drawn only for the key it was
// loaded under; under a new key the card shows nothing held until the reply,
// since bars and a sentence of the old file could contradict the panel beside
// them.
//
// The card keeps the history of every disk it has shown. Back on a disk whose
// key has not changed, its bars are drawn with the rest of the panel, and the
// reply that loads them again changes nothing on screen: the window paints
// without a graphics card, so a second painted frame for every click made quick
// clicks between disks fall behind.
export default function CartaoHistorico({ e }) {
  const { id } = e.disco;
  const { leituras, erro_ao_gravar } = e;
  const { estado } = e.diagnostico;
  const defeitos = total_defeitos(e.diagnostico.resumo);
  const chave = [id, leituras, estado, defeitos].join('|');
  const [guardados, setGuardados] = useState({});

  useEffect(() => {
    if (leituras <= 0) return undefined;
    let valida = true;
    ler_historico(id).then(
      (historico) => {
        if (valida) setGuardados((g) => guardar(g, id, { chave, registros: historico.registros }));
      },
      () => {
        if (valida) setGuardados((g) => guardar(g, id, null));
      },
    );
    // A reply that arrives after the card moved on belongs to another reading.
    return () => {
      valida = false;
    };
  }, [id, leituras, chave]);

  // A first reading that could not be saved leaves no history, but the card
  // still says so: the person would otherwise take the disk as watched.
  if (leituras <= 0 && !erro_ao_gravar) return null;
  const registros = da_leitura(guardados, id, chave) ?? [];
  return (
    <div className="hist card">
      <div className="hist-h">
        <Icone i="rotate-ccw-clock" s={15} />
        <b>{traduzir('rel-historico')}</b>
        <span className="muted small">{cabecalho(e)}</span>
      </div>
      {erro_ao_gravar && (
        <p className="hist-erro small">
          <Icone i="circle-alert" s={14} />
          <span>{traduzir('hist-nao-gravada', { erro: erro_ao_gravar })}</span>
        </p>
      )}
      {registros.length >= 2 && (
        <div className="hist-linha" role="group" aria-label={traduzir('hist-linha')}>
          {registros.slice(-BARRAS).map((r, i) => (
            <i key={i} className={'est-' + r.estado} title={formatar_data(r.quando) + ': ' + rotulo_estado(r.estado)} />
          ))}
        </div>
      )}
      {leituras > 0 && <p className="muted small">{frase_defeitos(registros)}</p>}
    </div>
  );
}
