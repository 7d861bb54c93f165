import { afterEach, describe, expect, test, vi } from 'vitest';

import { carregar_faces, FACES_INICIAIS, LIMITE_MS } from './faces_iniciais.js';

// A font set whose loads settle only when the test says so.
function fontes_adiadas() {
  const pendentes = new Map();
  return {
    pendentes,
    load: vi.fn(
      (face) =>
        new Promise((resolver, rejeitar) => {
          pendentes.set(face, { resolver, rejeitar });
        }),
    ),
  };
}

// Whether the promise has settled once the queued callbacks have run.
async function resolvida(promessa) {
  let pronta = false;
  promessa.then(() => {
    pronta = true;
  });
  await vi.advanceTimersByTimeAsync(0);
  return pronta;
}

afterEach(() => {
  vi.useRealTimers();
});

describe('carregar_faces', () => {
  test('asks for every face of the first screen and waits for all of them', async () => {
    vi.useFakeTimers();
    const fontes = fontes_adiadas();
    const pronto = carregar_faces(fontes);
    await vi.advanceTimersByTimeAsync(0);
    expect(fontes.load.mock.calls.map(([face]) => face)).toEqual(FACES_INICIAIS);
    const [ultima, ...outras] = [...fontes.pendentes.values()].reverse();
    outras.forEach(({ resolver }) => resolver([]));
    expect(await resolvida(pronto)).toBe(false);
    ultima.resolver([]);
    expect(await resolvida(pronto)).toBe(true);
  });

  const falha = () => new DOMException('bad', 'SyntaxError');
  test.each([
    ['every load fails', (pendentes) => pendentes.forEach(({ rejeitar }) => rejeitar(falha()))],
    [
      'loads and failures mixed',
      (pendentes) => pendentes.forEach(({ resolver, rejeitar }, i) => (i % 2 ? rejeitar(falha()) : resolver([]))),
    ],
  ])('never rejects: %s', async (_nome, assentar) => {
    vi.useFakeTimers();
    const fontes = fontes_adiadas();
    const pronto = carregar_faces(fontes);
    await vi.advanceTimersByTimeAsync(0);
    assentar([...fontes.pendentes.values()]);
    expect(await resolvida(pronto)).toBe(true);
  });

  test('a load that throws at once or a font set without load still lets the page be drawn', async () => {
    const lanca = {
      load: () => {
        throw new DOMException('bad', 'SyntaxError');
      },
    };
    await expect(carregar_faces(lanca)).resolves.toBeUndefined();
    await expect(carregar_faces(undefined)).resolves.toBeUndefined();
    await expect(carregar_faces({})).resolves.toBeUndefined();
  });

  test('gives up waiting at the limit when a load never settles', async () => {
    vi.useFakeTimers();
    const fontes = fontes_adiadas();
    const pronto = carregar_faces(fontes);
    await vi.advanceTimersByTimeAsync(LIMITE_MS - 1);
    expect(await resolvida(pronto)).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    expect(await resolvida(pronto)).toBe(true);
  });
});
