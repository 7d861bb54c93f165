// The disk whose panel is shown, following the selected row. A choice shows its
// panel at once, except inside a run of quick clicks: there the rows follow each
// click but the panel only the pause after the last one. Painting a whole panel
// can cost a slow renderer more than the time between two clicks, and clicks
// queued behind those paints would keep the selection moving long after the
// person has stopped. Rows chosen by the program (after a scan) show at once.
import { useCallback, useLayoutEffect, useRef, useState } from 'react';

// Two clicks made closer than this are one run; the panel follows a run once it
// has paused this long. Clicks are timed by when they were made, not when they
// are handled: the page may take several at once after a long paint, or each
// one long after the last.
export const PAUSA_DA_RAJADA_MS = 200;

// Returns the disk of the panel and the handler for a person's choice of a row
// (with the time stamp of its input event), which selects it through `setSel`.
export function usar_disco_do_painel(sel, setSel) {
  const [painel, setPainel] = useState(sel);
  const escolhas = useRef({ disco: null, quando: -Infinity, anterior: -Infinity });
  const escolher = useCallback(
    (disco, quando = performance.now()) => {
      escolhas.current = { disco, quando, anterior: escolhas.current.quando };
      setSel(disco);
    },
    [setSel],
  );
  useLayoutEffect(() => {
    const e = escolhas.current;
    if (e.disco !== sel || e.quando - e.anterior >= PAUSA_DA_RAJADA_MS) {
      setPainel(sel);
      return undefined;
    }
    // Counted from now, not from the click: a page that is behind still has the
    // run's later clicks queued, and they come before this.
    const espera = setTimeout(() => setPainel(sel), PAUSA_DA_RAJADA_MS);
    return () => clearTimeout(espera);
  }, [sel]);
  return [painel, escolher];
}
