import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { exame } from './amostras_teste.js';
import { aplicar_idioma } from './idioma.js';
import { RESUMO_VAZIO } from './previa.js';

const abrir_endereco = vi.fn();
const ler_historico = vi.fn();
vi.mock('./ponte.js', () => ({
  ENDERECO_FERROWICK: 'https://ferrowick.test',
  ENDERECO_QUILLARY: 'https://quillary.test',
  abrir_endereco: (url) => abrir_endereco(url),
  ler_historico: (id) => ler_historico(id),
}));
const { default: PainelDisco } = await import('./PainelDisco.jsx');

const achado = (codigo, nivel, titulo = 'T ' + codigo) => ({
  codigo,
  nivel,
  titulo,
  explicacao: 'E ' + codigo,
  o_que_fazer: 'F ' + codigo,
});

// An exam of one disk kind with the given summary values and findings.
function com_resumo(tipo, campos, { estado = 'bom', achados = [achado('saudavel', 'info')], ...resto } = {}) {
  const base = exame(0, estado, { tipo, barramento: tipo === 'nvme' ? 'nvme' : 'sata' }, resto);
  base.diagnostico = { ...base.diagnostico, frase: 'Frase ' + estado, achados, resumo: { ...RESUMO_VAZIO, ...campos } };
  return base;
}

function painel(e) {
  const acoes = { onTestar: vi.fn(), onRelatorio: vi.fn() };
  const r = render(<PainelDisco e={e} {...acoes} />);
  return { ...r, ...acoes };
}

// Each card as [label, value, hint, bad].
function cartoes() {
  return [...document.querySelectorAll('.metrics > .card.metric')].map((c) => [
    c.querySelector('.mk').textContent.trim(),
    c.querySelector('.mv').textContent,
    c.querySelector('.mh').textContent,
    c.classList.contains('bad'),
  ]);
}

beforeEach(() => {
  aplicar_idioma('en', false);
  abrir_endereco.mockReset().mockResolvedValue(null);
  ler_historico.mockReset().mockReturnValue(new Promise(() => {}));
});
afterEach(cleanup);

describe('metric cards', () => {
  const temp = (v, limite, ruim) => ['Temperature', `${v} °C`, `normal up to ${limite} °C`, ruim];
  const vida = (v, ruim) => ['Life left', `${v}%`, 'as estimated by the SSD itself', ruim];
  const horas = (h, dica) => ['Power-on hours', h, dica, false];
  test.each([
    ['an SSD just below its limit', 'ssd', { temperatura: 69 }, [temp(69, 70, false)]],
    ['an SSD at its limit', 'ssd', { temperatura: 70 }, [temp(70, 70, true)]],
    ['an NVMe disk at 69', 'nvme', { temperatura: 69 }, [temp(69, 70, false)]],
    ['a hard disk at 55', 'hd', { temperatura: 55 }, [temp(55, 55, true)]],
    ['a hard disk at 54', 'hd', { temperatura: 54 }, [temp(54, 55, false)]],
    ['an unknown kind held to the disk limit', 'desconhecido', { temperatura: 55 }, [temp(55, 55, true)]],
    ['life 10 is bad', 'ssd', { vida_restante: 10 }, [vida(10, true)]],
    ['life 11 is not', 'ssd', { vida_restante: 11 }, [vida(11, false)]],
    ['life 0', 'ssd', { vida_restante: 0 }, [vida(0, true)]],
    ['36 h is 2 days', 'hd', { horas: 36 }, [horas('36 h', 'about 2 days powered on')]],
    ['12 h rounds half up to 1 day', 'hd', { horas: 12 }, [horas('12 h', 'about 1 day powered on')]],
    ['11 h is 0 days', 'hd', { horas: 11 }, [horas('11 h', 'about 0 days powered on')]],
    ['hours are grouped', 'hd', { horas: 9812 }, [horas('9,812 h', 'about 409 days powered on')]],
    [
      'a hard disk whose sector counters are 0',
      'hd',
      { realocados: 0, pendentes: 0, ilegiveis: 0 },
      [['Defective sectors', '0', 'none so far', false]],
    ],
    [
      'a hard disk sums its sector counters, a null counting as 0',
      'hd',
      { realocados: 1184, pendentes: null, ilegiveis: 192 },
      [['Defective sectors', '1,376', 'replaced, waiting to be replaced or unreadable', true]],
    ],
    ['no sector counter and no media errors: no fourth card', 'hd', { horas: 11 }, [horas('11 h', 'about 0 days powered on')]],
    [
      'an SSD without media errors counts its sectors',
      'ssd',
      { realocados: 3, pendentes: null, ilegiveis: null },
      [['Defective sectors', '3', 'replaced, waiting to be replaced or unreadable', true]],
    ],
    [
      'a flash disk with both shows its media errors',
      'ssd',
      { realocados: 3, erros_de_midia: 0 },
      [['Data errors', '0', 'none so far', false]],
    ],
    [
      'a spinning disk with both shows its sectors',
      'hd',
      { realocados: 0, erros_de_midia: 7 },
      [['Defective sectors', '0', 'none so far', false]],
    ],
    [
      'an NVMe disk with temperature, hours, life and media errors: no written card',
      'nvme',
      { temperatura: 41, horas: 36, vida_restante: 94, erros_de_midia: 2, gravados: 24_800_000_000_000 },
      [
        temp(41, 70, false),
        horas('36 h', 'about 2 days powered on'),
        vida(94, false),
        ['Data errors', '2', 'data the disk could not read or verify', true],
      ],
    ],
    [
      'the same without a temperature: the written card comes fourth',
      'nvme',
      { horas: 36, vida_restante: 94, erros_de_midia: 0, gravados: 24_800_000_000_000 },
      [
        horas('36 h', 'about 2 days powered on'),
        vida(94, false),
        ['Data errors', '0', 'none so far', false],
        ['Total written', '24.8 TB', "over the disk's whole life", false],
      ],
    ],
  ])('%s', (_, tipo, campos, esperado) => {
    painel(com_resumo(tipo, campos));
    expect(cartoes()).toEqual(esperado);
  });

  test('an all-null summary gives no metric row at all', () => {
    painel(com_resumo('hd', {}));
    expect(document.querySelector('.metrics')).toBeNull();
  });

  test('0 days takes the plural form for other counts in every language', () => {
    const esperado = {
      'pt-BR': 'cerca de 0 dias ligado',
      'pt-PT': 'cerca de 0 dias em funcionamento',
      en: 'about 0 days powered on',
      es: 'aproximadamente 0 días encendido',
      fr: 'environ 0 jours sous tension',
      de: 'etwa 0 Tage in Betrieb',
      it: 'circa 0 giorni di accensione',
      ja: '通電 約 0 日',
      ar: 'أيام التشغيل: نحو \u20680\u2069',
    };
    for (const [codigo, dica] of Object.entries(esperado)) {
      aplicar_idioma(codigo, false);
      painel(com_resumo('hd', { horas: 11 }));
      expect(document.querySelector('.mh').textContent, codigo).toBe(dica);
      cleanup();
    }
  });

  test('values sit in a left-to-right isolate, also in Arabic; the label carries its icon', () => {
    aplicar_idioma('ar', false);
    painel(com_resumo('nvme', { temperatura: 41, horas: 6120, vida_restante: 94, erros_de_midia: 0 }));
    const valores = [...document.querySelectorAll('.mv')];
    expect(valores).toHaveLength(4);
    for (const v of valores) {
      expect(v.children).toHaveLength(1);
      expect(v.firstElementChild.tagName).toBe('BDI');
      expect(v.firstElementChild.getAttribute('dir')).toBe('ltr');
    }
    expect(valores.map((v) => v.textContent)).toEqual(['41 °C', '6,120 h', '94%', '0']);
    const icones = [...document.querySelectorAll('.mk svg')].map((s) => s.getAttribute('class'));
    expect(icones).toEqual(['thermometer', 'clock', 'gauge', 'activity'].map((i) => expect.stringContaining('lucide-' + i)));
  });
});

describe('verdict', () => {
  test.each([
    ['critico', ['lamp on red', 'lamp', 'lamp'], 'chip danger verdict-chip', 'Critical'],
    ['atencao', ['lamp', 'lamp on amber', 'lamp'], 'chip warn verdict-chip', 'Warning'],
    ['bom', ['lamp', 'lamp', 'lamp on green'], 'chip ok verdict-chip', 'Good'],
    ['sem_dados', ['lamp', 'lamp', 'lamp'], 'chip neutral verdict-chip', 'No information'],
  ])('%s: lamps, chip and headline', (estado, lampadas, chip, rotulo) => {
    painel(com_resumo('hd', {}, { estado }));
    const semaforo = document.querySelector('.diag > .tlight');
    expect(semaforo.getAttribute('aria-hidden')).toBe('true');
    const lamps = [...semaforo.children];
    expect(lamps.map((l) => l.className)).toEqual(lampadas);
    expect(lamps.map((l) => l.querySelector('svg').getAttribute('class'))).toEqual(
      ['x', 'circle-alert', 'check'].map((i) => expect.stringContaining('lucide-' + i)),
    );
    const veredito = document.querySelector('.diag > .verdict');
    expect(veredito.querySelector('span').className).toBe(chip);
    expect(veredito.querySelector('span').textContent).toBe(rotulo);
    expect(veredito.querySelector('h2').textContent).toBe('Frase ' + estado);
  });

  test.each([
    ['another disk', {}, 'Modelo 0 · \u2068HD\u2069 · \u20661 TB\u2069 · \u2066D:\u2069'],
    ['the system disk', { sistema: true }, 'Modelo 0 · \u2068HD\u2069 · \u20661 TB\u2069 · \u2066D:\u2069 · system disk'],
    ['an unnamed disk', { modelo: '' }, 'Unnamed disk · \u2068HD\u2069 · \u20661 TB\u2069 · \u2066D:\u2069'],
  ])('naming line of %s', (_, disco, linha) => {
    const e = com_resumo('hd', {});
    e.disco = { ...e.disco, letras: ['D:'], ...disco };
    painel(e);
    const p = document.querySelector('.verdict p');
    expect(p.textContent).toBe(linha);
    expect(p.querySelector('bdi').textContent).toBe(linha.split(' · ')[0]);
  });
});

describe('copy-now alert', () => {
  test('only when the core asks for it, between the verdict and the metrics', () => {
    for (const estado of ['bom', 'atencao', 'sem_dados']) {
      painel(com_resumo('hd', { temperatura: 40 }, { estado }));
      expect(document.querySelector('.alert'), estado).toBeNull();
      cleanup();
    }
    painel(com_resumo('hd', { temperatura: 40 }, { estado: 'critico' }));
    const filhos = [...document.querySelector('.dpanel').children].map((c) => c.className);
    expect(filhos.slice(0, 3)).toEqual(['diag', 'alert copiar', 'metrics']);
    expect(screen.getByRole('heading', { name: 'Copy your files now' })).toBeTruthy();
  });

  test('each button opens its address without waiting; a refused address changes nothing', async () => {
    painel(com_resumo('hd', {}, { estado: 'critico' }));
    const alerta = document.querySelector('.alert.copiar');
    const [backup, resgate] = alerta.querySelectorAll('.acoes button');
    expect(backup.className).toBe('btn btn-primary');
    expect(backup.textContent).toBe('Copy with Ferrowick');
    expect(resgate.className).toBe('btn btn-outline');
    expect(resgate.textContent).toBe('Files gone? Quillary');
    const antes = alerta.innerHTML;
    abrir_endereco.mockRejectedValue('Address not allowed.');
    await act(async () => fireEvent.click(backup));
    await act(async () => fireEvent.click(resgate));
    expect(abrir_endereco.mock.calls).toEqual([['https://ferrowick.test'], ['https://quillary.test']]);
    expect(document.querySelector('.alert.copiar').innerHTML).toBe(antes);
  });
});

describe('findings and actions', () => {
  test('each finding with its level, icon and what-to-do line, in the order sent', () => {
    painel(
      com_resumo('hd', {}, {
        estado: 'critico',
        achados: [
          achado('setores_aumentando', 'critico'),
          achado('realocados', 'atencao'),
          achado('saudavel', 'atencao'),
          achado('sem_dados', 'info'),
        ],
      }),
    );
    const itens = [...document.querySelectorAll('ul.achados-l > li')];
    expect(itens.map((li) => li.className)).toEqual(['achado critico', 'achado atencao', 'achado atencao', 'achado info']);
    expect(itens.map((li) => li.querySelector('.ach-ic svg').getAttribute('class'))).toEqual(
      ['triangle-alert', 'circle-alert', 'circle-check', 'info'].map((i) => expect.stringContaining('lucide-' + i)),
    );
    const primeiro = itens[0];
    expect(primeiro.querySelector('b').textContent).toBe('T setores_aumentando');
    expect(primeiro.querySelector('p:not(.fazer)').textContent).toBe('E setores_aumentando');
    expect(primeiro.querySelector('p.fazer').textContent).toBe('What to do: F setores_aumentando');
    expect(primeiro.querySelector('p.fazer > span').textContent).toBe('What to do:');
  });

  test('both actions are enabled in every state and call back without arguments', () => {
    for (const estado of ['critico', 'sem_dados']) {
      const { onTestar, onRelatorio } = painel(com_resumo('hd', {}, { estado }));
      const testar = screen.getByRole('button', { name: 'Run read test' });
      const relatorio = screen.getByRole('button', { name: 'Create report' });
      expect([testar.disabled, relatorio.disabled]).toEqual([false, false]);
      fireEvent.click(testar);
      fireEvent.click(relatorio);
      expect(onTestar.mock.calls).toEqual([[]]);
      expect(onRelatorio.mock.calls).toEqual([[]]);
      cleanup();
    }
  });
});

const nvme = {
  aviso_critico: 0, temperatura: 41, reserva: 100, reserva_minima: 10, usado: 6, lidos: 1e12, gravados: 2e12,
  ciclos: 3, horas: 10, desligamentos_sem_aviso: 0, erros_de_midia: 0, registros_de_erro: 0,
  minutos_quente: 0, minutos_critico: 0,
};
const atributo = { id: 5, nome: 'Reallocated', atual: 100, pior: 100, limite: 36, bruto: 0, pre_falha: true, valor: '' };

function com_leitura(numero, atributos, n) {
  const e = com_resumo('hd', { temperatura: 30 });
  e.disco = { ...e.disco, numero, id: 'id' + numero, serie: 'S' + numero };
  e.leitura = { ...e.leitura, atributos, nvme: n };
  return e;
}

describe('a disk without health data', () => {
  test('no lamp, neutral chip, no alert, no metrics, one info finding, no details, no history', () => {
    const e = com_resumo('desconhecido', {}, {
      estado: 'sem_dados',
      achados: [achado('sem_dados', 'info', 'No S.M.A.R.T. data')],
    });
    e.leitura = { ...e.leitura, sem_dados: 'USB adapter' };
    painel(e);
    expect(document.querySelectorAll('.lamp.on')).toHaveLength(0);
    expect(document.querySelector('.verdict-chip').className).toBe('chip neutral verdict-chip');
    expect(document.querySelector('.alert')).toBeNull();
    expect(document.querySelector('.metrics')).toBeNull();
    expect([...document.querySelectorAll('.achado')].map((a) => a.className)).toEqual(['achado info']);
    expect(document.querySelector('details')).toBeNull();
    expect(document.querySelector('.hist')).toBeNull();
    expect(ler_historico).not.toHaveBeenCalled();
  });
});

describe('technical details in the panel', () => {
  test('present for attributes or an NVMe block, absent otherwise', () => {
    for (const [atributos, n, presente] of [
      [[atributo], null, true],
      [[], nvme, true],
      [[], null, false],
    ]) {
      painel(com_leitura(0, atributos, n));
      expect(document.querySelector('.dpanel > details.card.details') != null).toBe(presente);
      cleanup();
    }
  });

  test('stays open across disks that have details, and starts closed after one without', () => {
    const acoes = { onTestar: vi.fn(), onRelatorio: vi.fn() };
    const { rerender } = render(<PainelDisco e={com_leitura(0, [atributo], null)} {...acoes} />);
    const detalhes = () => document.querySelector('details');
    expect(detalhes().open).toBe(false);
    detalhes().open = true;
    rerender(<PainelDisco e={com_leitura(1, [], nvme)} {...acoes} />);
    expect(detalhes().open).toBe(true);
    expect(detalhes().querySelector('summary').textContent).toBe('Technical details · serial S1');
    rerender(<PainelDisco e={com_leitura(2, [], null)} {...acoes} />);
    expect(detalhes()).toBeNull();
    rerender(<PainelDisco e={com_leitura(0, [atributo], null)} {...acoes} />);
    expect(detalhes().open).toBe(false);
  });

  test('another disk is shown from the top; the same disk after a new scan keeps its place', () => {
    const acoes = { onTestar: vi.fn(), onRelatorio: vi.fn() };
    const { rerender } = render(<PainelDisco e={com_leitura(0, [atributo], null)} {...acoes} />);
    const rolagem = () => document.querySelector('.dpanel').scrollTop;
    document.querySelector('.dpanel').scrollTop = 400;
    rerender(<PainelDisco e={com_leitura(1, [atributo], null)} {...acoes} />);
    expect(rolagem()).toBe(0);
    document.querySelector('.dpanel').scrollTop = 250;
    rerender(<PainelDisco e={com_leitura(1, [atributo], null)} {...acoes} />);
    expect(rolagem()).toBe(250);
  });

  test('the order of the panel: verdict, metrics, findings, actions, history, details', () => {
    const e = com_leitura(0, [atributo], null);
    e.leituras = 3;
    painel(e);
    expect([...document.querySelector('.dpanel').children].map((c) => c.className)).toEqual([
      'diag',
      'metrics',
      'achados-l',
      'acoes',
      'hist card',
      'card details',
    ]);
    expect(ler_historico).toHaveBeenCalledWith('id0');
  });
});
