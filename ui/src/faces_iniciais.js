// The font faces a screen draws with, fetched before it is drawn: the first
// screen's, and those of the other languages once the language picker has the
// focus. Text laid out while its face is still missing goes through the system's
// font fallback and is laid out and painted once more when the face arrives; in
// the window that costs far more than fetching the few faces first. Without a
// text sample each description picks the latin subset of the style sheet's faces.
export const FACES_INICIAIS = [
  '400 1em Inter',
  '500 1em Inter',
  '600 1em Inter',
  '700 1em Inter',
  '500 1em Montserrat',
];

// Arabic text is set in its own family, which no other language uses.
const FACES_ARABES = [400, 500, 600, 700].map((peso) => `${peso} 1em "IBM Plex Sans Arabic"`);

// The faces a language needs beyond the first screen's.
export function faces_do_idioma(codigo) {
  return codigo === 'ar' ? FACES_ARABES : [];
}

// The page never waits longer than this for its fonts.
export const LIMITE_MS = 1000;

// Resolves once every face has loaded or failed, or after `limite_ms`, whichever
// comes first; never rejects, so the page is drawn whatever the fonts do.
export function carregar_faces(
  fontes = globalThis.document?.fonts,
  faces = FACES_INICIAIS,
  limite_ms = LIMITE_MS,
) {
  if (typeof fontes?.load !== 'function') return Promise.resolve();
  const cargas = faces.map((face) =>
    Promise.resolve()
      .then(() => fontes.load(face))
      .catch(() => {}),
  );
  return new Promise((resolver) => {
    const prazo = setTimeout(resolver, limite_ms);
    Promise.all(cargas).then(() => {
      clearTimeout(prazo);
      resolver();
    });
  });
}
