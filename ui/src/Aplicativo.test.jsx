import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { SOBRE, adiado, exame, resultado_teste } from './amostras_teste.js';

const chamadas = [];
const respostas = {};
const testes = [];
const link = { disco: null, teste: false };
vi.mock('./ponte.js', () => {
  const chamar =
    (nome) =>
    (...args) => {
      chamadas.push([nome, ...args]);
      return respostas[nome]?.(...args) ?? new Promise(() => {});
    };
  return {
    modo_previa: false,
    ENDERECO_FERROWICK: 'https://ferrowick.example',
    testar_disco: (numero, modo, progresso) => {
      chamadas.push(['testar_disco', numero, modo]);
      const pedido = adiado();
      testes.push(pedido);
      return pedido.promessa;
    },
    cancelar_teste: chamar('cancelar_teste'),
    pedir_relatorio: chamar('pedir_relatorio'),
    abrir_pasta_relatorios: chamar('abrir_pasta_relatorios'),
    abrir_endereco: chamar('abrir_endereco'),
    ler_historico: chamar('ler_historico'),
    enviar_idioma: chamar('enviar_idioma'),
    ler_sobre: chamar('ler_sobre'),
    ler_exames: chamar('ler_exames'),
    ler_exames_traduzidos: chamar('ler_exames_traduzidos'),
    mudar_aviso: chamar('mudar_aviso'),
    controlar_janela: chamar('controlar_janela'),
  };
});
// The preview deep link is the root's own way to a test screen.
vi.mock('./previa.js', () => ({ parametros_previa: () => ({ ...link }) }));
const direcoes = [];
vi.mock('./BarraTitulo.jsx', () => ({
  default: ({ mudar_idioma, alternar_tema }) => {
    direcoes.push(document.documentElement.dir);
    return (
      <header>
        <button onClick={() => mudar_idioma('de')}>idioma</button>
        <button onClick={() => mudar_idioma('fr')}>outro idioma</button>
        <button onClick={() => mudar_idioma('ar')}>árabe</button>
        <button onClick={alternar_tema}>tema</button>
      </header>
    );
  },
}));

const { default: Aplicativo, escolher_disco, resultado_do_disco } = await import('./Aplicativo.jsx');

function nomes() {
  return chamadas.map(([nome]) => nome);
}

function selecionado() {
  return screen.queryAllByRole('option').find((o) => o.getAttribute('aria-selected') === 'true')
    ?.textContent;
}

beforeEach(() => {
  chamadas.length = 0;
  testes.length = 0;
  Object.assign(link, { disco: null, teste: false });
  direcoes.length = 0;
  for (const k of Object.keys(respostas)) delete respostas[k];
  localStorage.clear();
  localStorage.setItem('idioma', 'en');
  document.documentElement.className = '';
  window.matchMedia = undefined;
});
afterEach(cleanup);

describe('start-up', () => {
  test('language, about and scan leave at once, in that order', () => {
    render(<Aplicativo />);
    expect(nomes()).toEqual(['enviar_idioma', 'ler_sobre', 'ler_exames']);
    expect(chamadas[0][1]).toBe('en');
  });

  test('a stored Arabic choice is right-to-left before the first paint', () => {
    localStorage.setItem('idioma', 'ar');
    render(<Aplicativo />);
    expect(direcoes[0]).toBe('rtl');
    expect(chamadas[0]).toEqual(['enviar_idioma', 'ar']);
  });

  test('a failed scan ends the reading look and keeps the list it had', async () => {
    const lista = [exame(0, 'bom')];
    let vez = 0;
    respostas.ler_exames = () => (vez++ === 0 ? Promise.resolve(lista) : Promise.reject('x'));
    render(<Aplicativo />);
    await screen.findByRole('option', { name: /Modelo 0/ });
    await act(async () => fireEvent.click(screen.getByText('Check again')));
    expect(screen.getByRole('option', { name: /Modelo 0/ })).toBeTruthy();
    expect(screen.getByText('Check again').disabled).toBe(false);
  });
});

describe('selection after a scan', () => {
  test.each([
    ['kept when still listed', 3, ['bom', 'critico', 'bom'], 3],
    ['first critical, even when not first', null, ['bom', 'atencao', 'critico', 'critico'], 3],
    ['first disk when none is critical', null, ['atencao', 'bom'], 1],
    ['first critical when the kept one is gone', 9, ['bom', 'critico'], 2],
    ['none for an empty list', 1, [], null],
  ])('%s', (_, sel, estados, esperado) => {
    const lista = estados.map((estado, i) => exame(i + 1, estado));
    expect(escolher_disco(sel, lista)).toBe(esperado);
  });

  test('a click made during the scan counts', async () => {
    const primeira = adiado();
    const segunda = adiado();
    const leituras = [primeira, segunda];
    respostas.ler_exames = () => leituras.shift().promessa;
    render(<Aplicativo />);
    await act(async () => primeira.resolve([exame(0, 'critico'), exame(1, 'bom')]));
    expect(selecionado()).toContain('Modelo 0');
    fireEvent.click(screen.getByText('Check again'));
    fireEvent.click(screen.getByText('Modelo 1'));
    await act(async () => segunda.resolve([exame(0, 'critico'), exame(1, 'bom')]));
    expect(selecionado()).toContain('Modelo 1');
  });
});

describe('language change', () => {
  const linhas = () => screen.queryAllByRole('option').map((o) => o.querySelector('.fname').textContent);
  const nomes_traduzidos = () => nomes().filter((n) => n === 'ler_exames_traduzidos');
  const traduzida = (...numeros) => numeros.map((n) => exame(n, 'bom', { modelo: 'Modell ' + n }));

  async function abrir_lista() {
    respostas.ler_exames = () => Promise.resolve([exame(0, 'bom')]);
    render(<Aplicativo />);
    await screen.findByRole('option');
  }

  test.each([
    ['the texts of the core follow its late answer', (p) => p.resolve(), ['Modell 0'], ['ler_exames_traduzidos']],
    ['a core that refuses it leaves the list as it was', (p) => p.reject('no'), ['Modelo 0'], []],
  ])('the language, its direction and its saving come at once; %s', async (_, responder, fim, relidos) => {
    await abrir_lista();
    const pedido = adiado();
    respostas.enviar_idioma = () => pedido.promessa;
    respostas.ler_exames_traduzidos = () => Promise.resolve(traduzida(0));
    fireEvent.click(screen.getByText('árabe'));
    expect([document.documentElement.lang, document.documentElement.dir]).toEqual(['ar', 'rtl']);
    expect(localStorage.getItem('idioma')).toBe('ar');
    expect(screen.getByText('افحص مرة أخرى')).toBeTruthy();
    expect(chamadas.at(-1)).toEqual(['enviar_idioma', 'ar']);
    expect(linhas()).toEqual(['Modelo 0']);
    await act(async () => responder(pedido));
    expect(nomes_traduzidos()).toEqual(relidos);
    expect(linhas()).toEqual(fim);
  });

  test('of two quick choices the last re-read asked for wins, whichever reply comes last', async () => {
    await abrir_lista();
    respostas.enviar_idioma = () => Promise.resolve();
    const relidas = [];
    respostas.ler_exames_traduzidos = () => {
      relidas.push(adiado());
      return relidas.at(-1).promessa;
    };
    await act(async () => fireEvent.click(screen.getByText('idioma')));
    await act(async () => fireEvent.click(screen.getByText('outro idioma')));
    expect(document.documentElement.lang).toBe('fr');
    await act(async () => relidas[1].resolve([exame(0, 'bom', { modelo: 'Modèle 0' })]));
    await act(async () => relidas[0].resolve(traduzida(0)));
    expect(linhas()).toEqual(['Modèle 0']);
  });

  test.each(['before', 'after'])('a re-read of the older scan answering %s the newer scan never replaces it; that scan is said again in the new language', async (quando) => {
    await abrir_lista();
    const scan = adiado();
    respostas.ler_exames = () => scan.promessa;
    respostas.enviar_idioma = () => Promise.resolve();
    const relidas = [];
    respostas.ler_exames_traduzidos = () => {
      relidas.push(adiado());
      return relidas.at(-1).promessa;
    };
    fireEvent.click(screen.getByText('Check again'));
    await act(async () => fireEvent.click(screen.getByText('idioma')));
    const antiga = () => act(async () => relidas[0].resolve(traduzida(0)));
    if (quando === 'before') await antiga();
    await act(async () => scan.resolve([exame(0, 'bom'), exame(1, 'bom')]));
    if (quando === 'after') await antiga();
    expect(linhas()).toEqual(['Modelo 0', 'Modelo 1']);
    expect(relidas).toHaveLength(2);
    await act(async () => relidas[1].resolve(traduzida(0, 1)));
    expect(linhas()).toEqual(['Modell 0', 'Modell 1']);
  });

  test('during the first scan the translated list is not taken; the scan fills it and is said again', async () => {
    const scan = adiado();
    respostas.ler_exames = () => scan.promessa;
    respostas.enviar_idioma = () => Promise.resolve();
    respostas.ler_exames_traduzidos = () => Promise.resolve([exame(7, 'bom')]);
    render(<Aplicativo />);
    await act(async () => fireEvent.click(screen.getByText('idioma')));
    expect(nomes_traduzidos()).toHaveLength(1);
    expect(linhas()).toEqual([]);
    const relida = adiado();
    respostas.ler_exames_traduzidos = () => relida.promessa;
    await act(async () => scan.resolve([exame(0, 'bom')]));
    expect(linhas()).toEqual(['Modelo 0']);
    await act(async () => relida.resolve(traduzida(0)));
    expect(linhas()).toEqual(['Modell 0']);
  });

  test('a scan made wholly in one language is not read again', async () => {
    await abrir_lista();
    respostas.enviar_idioma = () => Promise.resolve();
    respostas.ler_exames_traduzidos = () => Promise.resolve(traduzida(0));
    await act(async () => fireEvent.click(screen.getByText('idioma')));
    await act(async () => fireEvent.click(screen.getByText('Erneut prüfen')));
    expect(nomes()).toEqual(['enviar_idioma', 'ler_sobre', 'ler_exames', 'enviar_idioma', 'ler_exames_traduzidos', 'ler_exames']);
  });

  test('an empty translated list replaces a full one; the selection keeps its number', async () => {
    respostas.ler_exames = () => Promise.resolve([exame(0, 'bom'), exame(1, 'critico')]);
    respostas.enviar_idioma = () => Promise.resolve();
    respostas.ler_exames_traduzidos = () => Promise.resolve([]);
    render(<Aplicativo />);
    await screen.findByRole('option', { name: /Modelo 1/ });
    await act(async () => fireEvent.click(screen.getByText('idioma')));
    expect(screen.queryAllByRole('option')).toHaveLength(0);
    respostas.ler_exames_traduzidos = () => Promise.resolve([exame(0, 'bom'), exame(1, 'critico')]);
    await act(async () => fireEvent.click(screen.getByText('outro idioma')));
    expect(selecionado()).toContain('Modelo 1');
  });
});

describe('theme', () => {
  test('follows a dark system without storing anything; one press stores light', async () => {
    window.matchMedia = (q) => ({ matches: q === '(prefers-color-scheme: dark)' });
    render(<Aplicativo />);
    expect(document.documentElement.classList.contains('dark')).toBe(true);
    expect(localStorage.getItem('tema')).toBeNull();
    await act(async () => fireEvent.click(screen.getByText('tema')));
    expect(document.documentElement.classList.contains('light')).toBe(true);
    expect(document.documentElement.classList.contains('dark')).toBe(false);
    expect(localStorage.getItem('tema')).toBe('claro');
  });

  test('a stored choice wins over the system; a throwing storage is ignored', () => {
    window.matchMedia = () => ({ matches: true });
    localStorage.setItem('tema', 'claro');
    render(<Aplicativo />);
    expect(document.documentElement.className).toBe('light');
    cleanup();
    const ler = vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
      throw new Error('no storage');
    });
    render(<Aplicativo />);
    expect(document.documentElement.className).toBe('dark');
    ler.mockRestore();
  });
});

describe('log-on switch', () => {
  const chave = () => screen.getByRole('switch');
  const erro = () => document.querySelector('.aviso-card .erro-box')?.textContent ?? null;
  const chamadas_aviso = () => chamadas.filter(([nome]) => nome === 'mudar_aviso');

  async function abrir(sobre = SOBRE) {
    respostas.ler_sobre = () => (sobre ? Promise.resolve(sobre) : Promise.reject('no'));
    respostas.ler_exames = () => Promise.resolve([exame(0, 'bom')]);
    await act(async () => render(<Aplicativo />));
  }

  // The test screen replaces the disk screen, and with it the card.
  function ir_ao_teste_e_voltar() {
    fireEvent.click(screen.getByRole('button', { name: /Run read test/ }));
    expect(screen.queryByRole('switch')).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: /Back to disks/ }));
  }

  test('without an about record a successful answer is not kept', async () => {
    respostas.mudar_aviso = () => Promise.resolve(true);
    await abrir(null);
    await act(async () => fireEvent.click(chave()));
    expect(chave().getAttribute('aria-checked')).toBe('false');
  });

  test.each([
    ['the answered state is shown', true, 'true'],
    ['an answered false leaves the switch off', false, 'false'],
  ])('%s, without an error', async (_, resposta, marcado) => {
    respostas.mudar_aviso = () => Promise.resolve(resposta);
    await abrir();
    await act(async () => fireEvent.click(chave()));
    expect(chamadas_aviso()).toEqual([['mudar_aviso', true]]);
    expect(chave().getAttribute('aria-checked')).toBe(marcado);
    expect(erro()).toBeNull();
  });

  test('disabled while busy; a failure shows its text and clears at the next click', async () => {
    const pedido = adiado();
    respostas.mudar_aviso = () => pedido.promessa;
    await abrir({ ...SOBRE, aviso_ao_ligar: true });
    fireEvent.click(chave());
    expect(chamadas_aviso()).toEqual([['mudar_aviso', false]]);
    expect(chave().disabled).toBe(true);
    await act(async () => pedido.reject('Windows did not delete the task: <b>x</b>'));
    expect(chave().disabled).toBe(false);
    expect(chave().className).toBe('toggle on');
    expect(erro()).toBe('Windows did not delete the task: <b>x</b>');
    respostas.mudar_aviso = () => new Promise(() => {});
    fireEvent.click(chave());
    expect(erro()).toBeNull();
  });

  test('left for the test screen while its command runs, it comes back disabled and sends nothing more', async () => {
    const pedido = adiado();
    respostas.mudar_aviso = () => pedido.promessa;
    await abrir();
    fireEvent.click(chave());
    ir_ao_teste_e_voltar();
    expect(chave().disabled).toBe(true);
    fireEvent.click(chave());
    expect(chamadas_aviso()).toHaveLength(1);
    await act(async () => pedido.resolve(true));
    expect(chave().disabled).toBe(false);
    expect(chave().getAttribute('aria-checked')).toBe('true');
  });

  // Two ways the test screen gives way: Back, and a re-read that no longer lists its disk.
  const voltar = () => fireEvent.click(screen.getByRole('button', { name: /Back to disks/ }));
  const perder_o_disco = () => {
    respostas.enviar_idioma = () => Promise.resolve();
    respostas.ler_exames_traduzidos = () => Promise.resolve([exame(1, 'bom')]);
    return act(async () => fireEvent.click(screen.getByText('idioma')));
  };

  test.each([
    ['before it went', 'Back', true, voltar],
    ['while it was away', 'Back', false, voltar],
    ['before it went', 'its disk leaving the list', true, perder_o_disco],
    ['while it was away', 'its disk leaving the list', false, perder_o_disco],
  ])('a failure that came %s is not shown when the card comes back after %s', async (_, _fim, antes, sair_do_teste) => {
    const pedido = adiado();
    respostas.mudar_aviso = () => pedido.promessa;
    await abrir();
    fireEvent.click(chave());
    const falhar = () => act(async () => pedido.reject('Windows did not create the task: denied'));
    if (antes) await falhar();
    expect(erro()).toBe(antes ? 'Windows did not create the task: denied' : null);
    fireEvent.click(screen.getByRole('button', { name: /Run read test/ }));
    if (!antes) await falhar();
    await sair_do_teste();
    expect(screen.queryByRole('radiogroup')).toBeNull();
    expect(erro()).toBeNull();
    expect([chave().disabled, chave().getAttribute('aria-checked')]).toEqual([false, 'false']);
  });
});

describe('a session result travels only with its own disk', () => {
  const resultado = { modo: 'rapido' };
  test.each([
    ['same number and id', { 2: { id: 'id2', resultado } }, [exame(2, 'bom')], resultado],
    ['same number, another disk', { 2: { id: 'outro', resultado } }, [exame(2, 'bom')], null],
    ['disk no longer listed', { 2: { id: 'id2', resultado } }, [exame(1, 'bom')], null],
    ['no list yet', { 2: { id: 'id2', resultado } }, null, null],
    ['never tested', {}, [exame(2, 'bom')], null],
  ])('%s', (_, resultados, exames, esperado) => {
    expect(resultado_do_disco(resultados, exames, 2)).toBe(esperado);
  });
});

describe('test screen and report dialog', () => {
  const titulo = () => screen.getByRole('heading', { level: 1 }).textContent;
  const na_tela_de_teste = () => document.querySelector('.bigpct, .options') != null;
  const dialogo = () => screen.queryByRole('dialog');

  // Opens the app on disk 1's test screen, the list answering `lista`.
  async function abrir_teste(lista = [exame(0, 'bom'), exame(1, 'bom')]) {
    Object.assign(link, { disco: 1, teste: true });
    respostas.ler_exames = () => Promise.resolve(lista);
    respostas.enviar_idioma = () => Promise.resolve();
    await act(async () => render(<Aplicativo />));
  }

  async function testar(resultado) {
    fireEvent.click(screen.getByRole('button', { name: 'Start test' }));
    await act(async () => testes.at(-1).resolve(resultado));
  }

  function traduzir_para(lista) {
    respostas.ler_exames_traduzidos = () => Promise.resolve(lista);
    return act(async () => fireEvent.click(screen.getByText('idioma')));
  }

  test('a listed disk opens its test screen; while absent the disk screen shows and the choice is kept', async () => {
    await abrir_teste();
    expect(titulo()).toBe('Modelo 1');
    expect(na_tela_de_teste()).toBe(true);
    await traduzir_para([exame(0, 'bom')]);
    expect(na_tela_de_teste()).toBe(false);
    expect(screen.getByRole('listbox')).toBeTruthy();
    respostas.ler_exames_traduzidos = () => Promise.resolve([exame(0, 'bom'), exame(1, 'bom')]);
    await act(async () => fireEvent.click(screen.getByText('outro idioma')));
    expect(na_tela_de_teste()).toBe(true);
    expect(titulo()).toBe('Modelo 1');
  });

  test('Back puts the focus on the test button of the panel the screen was opened from', async () => {
    respostas.ler_exames = () => Promise.resolve([exame(0, 'bom'), exame(1, 'bom')]);
    await act(async () => render(<Aplicativo />));
    fireEvent.click(screen.getByRole('option', { name: /Modelo 1/ }));
    await act(async () => {});
    fireEvent.click(screen.getByRole('button', { name: /Run read test/ }));
    fireEvent.click(screen.getByRole('button', { name: /Back to disks/ }));
    const testar = screen.getByRole('button', { name: /Run read test/ });
    expect(document.activeElement).toBe(testar);
    expect(testar.closest('.dpanel').textContent).toContain('Modelo 1');
  });

  test('a test screen left because its disk left the list takes the focus nowhere', async () => {
    await abrir_teste();
    await traduzir_para([exame(0, 'bom')]);
    expect(na_tela_de_teste()).toBe(false);
    expect(document.activeElement).toBe(document.body);
  });

  test('a deep link to a disk that is not listed selects it and stays on the disk screen', async () => {
    await abrir_teste([exame(0, 'bom')]);
    expect(na_tela_de_teste()).toBe(false);
    expect(screen.getByRole('listbox')).toBeTruthy();
  });

  test('the result is kept for the disk, shown again on reopening and handed to the report', async () => {
    await abrir_teste();
    const resultado = resultado_teste({ erros: 2 });
    await testar(resultado);
    fireEvent.click(screen.getByRole('button', { name: /Back to disks/ }));
    expect(na_tela_de_teste()).toBe(false);
    fireEvent.click(screen.getByRole('button', { name: /Check again/ }));
    await act(async () => {});
    fireEvent.click(screen.getByRole('button', { name: /Run read test/ }));
    expect(document.querySelector('.bigpct').textContent).toBe('100%');
    expect(screen.getByRole('button', { name: /Copy with Ferrowick/ })).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: /Create report/ }));
    expect(dialogo().textContent).toContain('and the result of its read test');
    expect(na_tela_de_teste()).toBe(true);
    fireEvent.click(within(dialogo()).getByRole('button', { name: /Create report/ }));
    const pedido = chamadas.find(([nome]) => nome === 'pedir_relatorio');
    expect(pedido).toEqual(['pedir_relatorio', 1, resultado, '', '']);
    expect(pedido[2]).toBe(resultado);
  });

  test('closing the dialog leaves the screen beneath as it was', async () => {
    await abrir_teste();
    await testar(resultado_teste());
    fireEvent.click(screen.getByRole('button', { name: /Create report/ }));
    fireEvent.click(within(dialogo()).getAllByRole('button', { name: 'Close' })[1]);
    expect(dialogo()).toBeNull();
    expect(document.querySelector('.bigpct').textContent).toBe('100%');
  });

  test('a failed start keeps the stored result for the next opening', async () => {
    await abrir_teste();
    const resultado = resultado_teste({ lentos: 3 });
    await testar(resultado);
    fireEvent.click(screen.getByRole('button', { name: /Test again/ }));
    fireEvent.click(screen.getByRole('button', { name: 'Start test' }));
    await act(async () => testes.at(-1).reject({ erro: 'abrir', mensagem: 'busy' }));
    fireEvent.click(screen.getByRole('button', { name: /Back to disks/ }));
    fireEvent.click(screen.getByRole('button', { name: /Run read test/ }));
    expect(document.querySelector('.teste-estado b').textContent).toBe('3 slow areas, no errors');
  });

  test('a language change re-renders the result without a new test', async () => {
    await abrir_teste();
    await testar(resultado_teste({ lentos: 3 }));
    await traduzir_para([exame(0, 'bom'), exame(1, 'bom')]);
    expect(document.querySelector('.teste-estado b').textContent).toBe('3 langsame Abschnitte, kein Fehler');
    expect(chamadas.filter(([nome]) => nome === 'testar_disco')).toHaveLength(1);
  });

  test('another disk under the same number starts a fresh screen and gets no result', async () => {
    await abrir_teste();
    await testar(resultado_teste());
    await traduzir_para([exame(0, 'bom'), exame(1, 'bom', { id: 'outro', modelo: 'Outro' })]);
    expect(titulo()).toBe('Outro');
    expect(screen.getAllByRole('radio')).toHaveLength(2);
  });

  test('the dialog stays for a disk that left the list, then without its result', async () => {
    await abrir_teste();
    await testar(resultado_teste());
    fireEvent.click(screen.getByRole('button', { name: /Create report/ }));
    expect(dialogo().textContent).toContain('and the result of its read test');
    await traduzir_para([exame(0, 'bom')]);
    expect(na_tela_de_teste()).toBe(false);
    expect(dialogo().textContent).toContain('dieses Datenträgers, fertig zum Drucken');
    fireEvent.click(within(dialogo()).getByRole('button', { name: /Bericht erstellen/ }));
    expect(chamadas.find(([nome]) => nome === 'pedir_relatorio')).toEqual(['pedir_relatorio', 1, null, '', '']);
  });

  test('from the disk screen an untested disk gets no result', async () => {
    respostas.ler_exames = () => Promise.resolve([exame(0, 'bom')]);
    render(<Aplicativo />);
    await screen.findByRole('option');
    fireEvent.click(screen.getByRole('button', { name: /Create report/ }));
    expect(dialogo().textContent).toContain('Kestrune creates a page with the health of this disk, ready');
    expect(na_tela_de_teste()).toBe(false);
  });
});
