import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

import casosDeEtiqueta from '../../testes/fixtures/idiomas.json';
import {
  IDIOMAS,
  aplicar_idioma,
  conclusao_teste,
  formatar_data,
  formatar_decimal,
  formatar_duracao,
  formatar_numero,
  formatar_tamanho,
  icone_disco,
  idioma_atual,
  idioma_inicial,
  linha_disco,
  mensagem_contagem,
  mensagem_erro_teste,
  normalizar_idioma,
  pacote_idioma,
  rotulo_estado,
  rotulo_tipo_disco,
  traduzir,
} from './idioma.js';

const CODIGOS = IDIOMAS.map((i) => i.codigo);
const LRI = '\u2066';
const FSI = '\u2068';
const PDI = '\u2069';

function disco(campos) {
  return { barramento: 'sata', tipo: 'hd', bytes: 0, letras: [], ...campos };
}

// The text of a counted message with its printed count replaced by "#", so that
// two counts can be compared by the variant they took.
function forma(id, n) {
  return mensagem_contagem(id, n).replace(formatar_numero(n), '#');
}

beforeEach(() => {
  aplicar_idioma('pt-BR', false);
  window.localStorage.clear();
});

afterEach(() => {
  vi.restoreAllMocks();
});

describe('normalizar_idioma', () => {
  // The table is shared with the core's own normalisation. Two tags are left out
  // on purpose: U+0085 counts as white space for the core but not for String.trim,
  // and U+FEFF the other way round.
  it.each(casosDeEtiqueta.map((c) => [c.etiqueta, c.codigo]))('%j gives %s', (etiqueta, codigo) => {
    expect(normalizar_idioma(etiqueta)).toBe(codigo);
  });

  it('keeps each of the nine codes as it is', () => {
    for (const codigo of CODIGOS) expect(normalizar_idioma(codigo)).toBe(codigo);
  });
});

describe('aplicar_idioma and idioma_inicial', () => {
  it('mirrors the language on <html>: Arabic right to left, and back to left to right', () => {
    const raiz = document.documentElement;
    aplicar_idioma('ar', false);
    expect([idioma_atual(), raiz.lang, raiz.dir]).toEqual(['ar', 'ar', 'rtl']);
    aplicar_idioma('en', false);
    expect([idioma_atual(), raiz.lang, raiz.dir]).toEqual(['en', 'en', 'ltr']);
    for (const codigo of CODIGOS.filter((c) => c !== 'ar')) {
      aplicar_idioma(codigo, false);
      expect(raiz.dir, codigo).toBe('ltr');
    }
  });

  it('saves only when asked, and the saved choice is the next start language', () => {
    aplicar_idioma('ja', false);
    expect(window.localStorage.getItem('idioma')).toBeNull();
    aplicar_idioma('fr', true);
    expect(window.localStorage.getItem('idioma')).toBe('fr');
    expect(idioma_inicial()).toBe('fr');
  });

  it('normalises what storage or the browser gives', () => {
    window.localStorage.setItem('idioma', 'pt_AO');
    expect(idioma_inicial()).toBe('pt-PT');
    window.localStorage.setItem('idioma', '');
    vi.spyOn(navigator, 'language', 'get').mockReturnValue('de-CH');
    expect(idioma_inicial()).toBe('de');
    vi.spyOn(navigator, 'language', 'get').mockReturnValue(undefined);
    expect(idioma_inicial()).toBe('pt-BR');
  });

  it('ignores a storage that throws, and still changes the language', () => {
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new DOMException('quota', 'QuotaExceededError');
    });
    vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
      throw new DOMException('denied', 'SecurityError');
    });
    vi.spyOn(navigator, 'language', 'get').mockReturnValue('it-IT');
    expect(() => aplicar_idioma('es', true)).not.toThrow();
    expect(idioma_atual()).toBe('es');
    expect(idioma_inicial()).toBe('it');
  });

  it('takes an unknown code as the tag it is rather than breaking every lookup', () => {
    aplicar_idioma('de', false);
    const gut = rotulo_estado('bom');
    aplicar_idioma('de-AT', false);
    expect([idioma_atual(), document.documentElement.lang]).toEqual(['de', 'de']);
    expect(rotulo_estado('bom')).toBe(gut);
  });
});

describe('number, date, size and duration formats', () => {
  it.each([
    ['en', 12345.6789, '12,345.679', '12,345.7'],
    ['pt-BR', 12345.6789, '12.345,679', '12.345,7'],
    ['de', 12345, '12.345', '12.345,0'],
    ['fr', 2, '2', '2,0'],
    ['ar', 12345, '12,345', '12,345.0'],
    ['ja', 0.05, '0.05', '0.1'],
  ])('%s: %s is %s, with one decimal %s', (codigo, n, numero, decimal) => {
    aplicar_idioma(codigo, false);
    expect(formatar_numero(n)).toBe(numero);
    expect(formatar_decimal(n)).toBe(decimal);
  });

  it.each([
    ['en', '11/14/2023'],
    ['pt-BR', '14/11/2023'],
    ['de', '14.11.2023'],
    ['ja', '2023/11/14'],
  ])('%s: the date alone, in local time, is %s', (codigo, data) => {
    aplicar_idioma(codigo, false);
    expect(formatar_data(1700000000)).toBe(data); // 2023-11-14 22:13:20 UTC
  });

  it('a date follows a change of the computer\'s time zone while the page lives', () => {
    aplicar_idioma('de', false);
    const antes = process.env.TZ;
    try {
      for (const [zona, data] of [
        ['UTC', '14.11.2023'],
        ['Asia/Tokyo', '15.11.2023'],
        ['America/Sao_Paulo', '14.11.2023'],
        ['Pacific/Kiritimati', '15.11.2023'],
      ]) {
        process.env.TZ = zona;
        expect([zona, formatar_data(1700000000)]).toEqual([zona, data]);
      }
    } finally {
      process.env.TZ = antes;
    }
  });

  it.each([
    [0, '0 bytes'],
    [999, '999 bytes'],
    [1000, '1 KB'],
    [1049, '1 KB'],
    [1051, '1.1 KB'],
    [99940, '99.9 KB'],
    [99960, '100 KB'],
    [999999, '1000 KB'],
    [1000000, '1 MB'],
    [1040000, '1 MB'],
    [1500000, '1.5 MB'],
    [12345678, '12.3 MB'],
    [123456789, '123 MB'],
    [64023257088, '64 GB'],
    [999999999999999, '1000 TB'],
    [12345678901234567, '12346 TB'],
    [1e18, '1000000 TB'],
  ])('en: %d bytes is %s', (bytes, texto) => {
    aplicar_idioma('en', false);
    expect(formatar_tamanho(bytes)).toBe(texto);
  });

  it.each([
    ['pt-BR', 1500000, '1,5 MB'],
    ['pt-BR', 12345678, '12,3 MB'],
    ['de', 999, '999 bytes'],
    ['de', 1e18, '1000000 TB'],
    ['fr', 1051, '1,1 KB'],
    ['ar', 1500000, '1.5 MB'],
    ['ar', 64023257088, '64 GB'],
  ])('%s: %d bytes is %s', (codigo, bytes, texto) => {
    aplicar_idioma(codigo, false);
    expect(formatar_tamanho(bytes)).toBe(texto);
  });

  it.each([
    [0, '0 s'],
    [59.4, '59 s'],
    [59.5, '1 min'],
    [119.9, '2 min'],
    [3599, '59 min'],
    [3600, '1 h 00 min'],
    [3725, '1 h 02 min'],
    [36000 + 59 * 60 + 59, '10 h 59 min'],
    [-3, '0 s'],
  ])('%d seconds is %s', (segundos, texto) => {
    expect(formatar_duracao(segundos)).toBe(texto);
  });

  it('prints every number with Latin digits, Arabic included', () => {
    aplicar_idioma('ar', false);
    const textos = [formatar_numero(1234567.5), formatar_decimal(9.25), formatar_data(1700000000),
      formatar_tamanho(12345678), mensagem_contagem('sup-nao-leram', 12345)];
    for (const texto of textos) expect(texto).not.toMatch(/[\u0660-\u0669\u06f0-\u06f9]/);
  });
});

describe('traduzir and mensagem_contagem', () => {
  it('gives an id that no catalogue holds back as it is, in every language', () => {
    for (const codigo of CODIGOS) {
      aplicar_idioma(codigo, false);
      expect(traduzir('nao-existe-isto')).toBe('nao-existe-isto');
    }
  });

  it('looks engine ids up in the current language', () => {
    aplicar_idioma('en', false);
    expect(['bom', 'atencao', 'critico', 'sem_dados'].map(rotulo_estado))
      .toEqual(['Good', 'Warning', 'Critical', 'No information']);
    aplicar_idioma('pt-BR', false);
    expect(rotulo_estado('sem_dados')).toBe('Sem informação');
  });

  it('formats what it can when an argument is missing: one console error naming the id, no throw', () => {
    const erro = vi.spyOn(console, 'error').mockImplementation(() => {});
    aplicar_idioma('en', false);
    const texto = traduzir('sup-nao-leram', { n: 2 });
    expect(texto).toBe('{$qtd} areas could not be read');
    expect(erro).toHaveBeenCalledTimes(1);
    expect(erro.mock.calls[0][0]).toBe('sup-nao-leram');
  });

  it('passes the count to choose the variant and prints it grouped in the language\'s way', () => {
    aplicar_idioma('de', false);
    expect(mensagem_contagem('sup-nao-leram', 12345)).toContain('12.345');
    aplicar_idioma('ar', false);
    expect(mensagem_contagem('sup-nao-leram', 12345)).toContain(`${FSI}12,345${PDI}`);
    aplicar_idioma('en', false);
    expect(mensagem_contagem('sup-nao-leram', 1)).toBe('1 area could not be read');
  });

  it('formats a screen message the same way: the text so far, one error, no throw', () => {
    const erro = vi.spyOn(console, 'error').mockImplementation(() => {});
    aplicar_idioma('en', false);
    expect(traduzir('discos-versao')).toBe('version {$versao}');
    expect(erro).toHaveBeenCalledTimes(1);
    expect(erro.mock.calls[0][0]).toBe('discos-versao');
  });

  it('adds no isolation marks of its own; number arguments use the language\'s digits', () => {
    aplicar_idioma('en', false);
    expect(traduzir('det-serie', { serie: 'WD-123' })).toBe('serial WD-123');
    expect(traduzir('met-temperatura-h', { limite: 70 })).toBe('normal up to 70 °C');
    aplicar_idioma('ar', false);
    expect(traduzir('met-temperatura-h', { limite: 1000 })).toContain(`${LRI}1,000 °C${PDI}`);
    expect(traduzir('discos-versao', { versao: '0.1.1' })).toContain(`${FSI}0.1.1${PDI}`);
  });

  it('takes screen and engine texts from one bundle, and a language change switches both', () => {
    aplicar_idioma('en', false);
    const en = [traduzir('tb-garantia'), traduzir('estado-bom')];
    expect(en).toEqual(['Read-only · nothing is written to your disks', 'Good']);
    expect(pacote_idioma('en').hasMessage('tb-garantia') && pacote_idioma('en').hasMessage('estado-bom')).toBe(true);
    aplicar_idioma('pt-BR', false);
    expect([traduzir('tb-garantia'), traduzir('estado-bom')]).toEqual(['Só leitura · nada é gravado nos seus discos', 'Bom']);
  });

  it('builds a language\'s bundle once and keeps it', () => {
    expect(pacote_idioma('it')).toBe(pacote_idioma('it'));
  });
});

describe('plural variants', () => {
  const CONTADAS = ['discos-problemas', 'met-horas-h', 'hist-leituras', 'sup-nao-leram'];

  it.each(['pt-BR', 'pt-PT', 'fr'])('%s: 0 takes the plural text and 1 the singular', (codigo) => {
    aplicar_idioma(codigo, false);
    for (const id of CONTADAS) {
      expect(forma(id, 0), id).toBe(forma(id, 2));
      expect(forma(id, 1), id).not.toBe(forma(id, 2));
    }
  });

  it.each([
    ['pt-BR', 'hist-leituras', 1, '1 leitura'],
    ['pt-BR', 'discos-problemas', 0, '0 discos pedem atenção'],
    ['fr', 'hist-leituras', 0, '0 lectures'],
    ['fr', 'hist-leituras', 12345, '12\u202f345 lectures'],
    ['en', 'met-horas-h', 0, 'about 0 days powered on'],
    ['en', 'discos-problemas', 1, '1 disk needs attention'],
    ['en', 'hist-leituras', 1234567, '1,234,567 readings'],
    ['de', 'hist-leituras', 12345, '12.345 Prüfungen'],
    ['ar', 'hist-leituras', 1, 'فحص واحد'],
    ['ar', 'hist-leituras', 2, 'فحصان'],
    ['ar', 'hist-leituras', 3, `${FSI}3${PDI} فحوص`],
    ['ar', 'hist-leituras', 11, `عدد الفحوص: ${FSI}11${PDI}`],
    ['ar', 'hist-leituras', 12345, `عدد الفحوص: ${FSI}12,345${PDI}`],
  ])('%s: %s of %d reads %s', (codigo, id, n, texto) => {
    aplicar_idioma(codigo, false);
    expect(mensagem_contagem(id, n)).toBe(texto);
  });

  it('ja: every count takes the one variant', () => {
    aplicar_idioma('ja', false);
    for (const id of CONTADAS) {
      const formas = [0, 1, 2, 3, 11, 100].map((n) => forma(id, n));
      expect(new Set(formas).size, id).toBe(1);
    }
  });

  it.each(['hist-leituras', 'sup-nao-leram'])('ar %s: one and two in words, few with the count isolated, eleven falls to other', (id) => {
    aplicar_idioma('ar', false);
    expect(mensagem_contagem(id, 1)).not.toMatch(/\d/);
    expect(mensagem_contagem(id, 2)).not.toMatch(/\d/);
    expect(mensagem_contagem(id, 1)).not.toBe(mensagem_contagem(id, 2));
    expect(mensagem_contagem(id, 3)).toContain(`${FSI}3${PDI}`);
    expect(forma(id, 11)).toBe(forma(id, 100));
    expect(forma(id, 11)).not.toBe(forma(id, 3));
    expect(forma(id, 0)).toBe(forma(id, 100));
  });
});

describe('disk labels', () => {
  it.each([
    [{ barramento: 'usb', tipo: 'ssd' }, 'usb'],
    [{ barramento: 'usb', tipo: 'desconhecido' }, 'usb'],
    [{ barramento: 'nvme', tipo: 'nvme' }, 'cpu'],
    [{ barramento: 'sata', tipo: 'ssd' }, 'cpu'],
    [{ barramento: 'sata', tipo: 'hd' }, 'hard-drive'],
    [{ barramento: 'sd', tipo: 'desconhecido' }, 'hard-drive'],
  ])('icone_disco of %j is %s', (campos, icone) => {
    expect(icone_disco(disco(campos))).toBe(icone);
  });

  it('names the three kinds the same in every language, and the unknown kind by its bus', () => {
    for (const codigo of CODIGOS) {
      aplicar_idioma(codigo, false);
      expect(['hd', 'ssd', 'nvme'].map((tipo) => rotulo_tipo_disco(disco({ tipo })))).toEqual(['HD', 'SSD', 'SSD NVMe']);
    }
    aplicar_idioma('en', false);
    expect(rotulo_tipo_disco(disco({ tipo: 'desconhecido', barramento: 'usb' }))).toBe('USB disk');
    expect(rotulo_tipo_disco(disco({ tipo: 'desconhecido', barramento: 'virtual' }))).toBe('Disk');
  });

  it.each([
    [{ barramento: 'usb', tipo: 'ssd', bytes: 1e12, letras: ['E:'] }, `${FSI}SSD${PDI} · ${LRI}1 TB${PDI} · ${LRI}E:${PDI} · ${FSI}USB${PDI}`],
    [{ barramento: 'usb', tipo: 'desconhecido', bytes: 64e9, letras: ['F:'] }, `${FSI}USB disk${PDI} · ${LRI}64 GB${PDI} · ${LRI}F:${PDI}`],
    [{ tipo: 'hd', bytes: 2000398934016, letras: ['C:', 'D:'] }, `${FSI}HD${PDI} · ${LRI}2 TB${PDI} · ${LRI}C: D:${PDI}`],
    [{ barramento: 'nvme', tipo: 'nvme', bytes: 512110190592 }, `${FSI}SSD NVMe${PDI} · ${LRI}512 GB${PDI}`],
    [{ barramento: 'usb', tipo: 'hd' }, `${FSI}HD${PDI} · ${LRI}0 bytes${PDI} · ${FSI}USB${PDI}`],
  ])('en: linha_disco of %j', (campos, linha) => {
    aplicar_idioma('en', false);
    expect(linha_disco(disco(campos))).toBe(linha);
  });
});

describe('surface test texts', () => {
  it.each([
    [{ erros: 2, lentos: 5, muito_lentos: 1, cancelado: true }, '2 trechos não leram'],
    [{ erros: 1, lentos: 0, muito_lentos: 0, cancelado: false }, '1 trecho não leu'],
    [{ erros: 0, lentos: 1, muito_lentos: 2, cancelado: true }, '3 trechos lentos, nenhum erro'],
    [{ erros: 0, lentos: 0, muito_lentos: 1, cancelado: false }, '1 trecho lento, nenhum erro'],
    [{ erros: 0, lentos: 0, muito_lentos: 0, cancelado: true }, 'Teste interrompido, nenhum problema até aqui'],
    [{ erros: 0, lentos: 0, muito_lentos: 0, cancelado: false }, 'Nenhum problema de leitura'],
  ])('conclusao_teste of %j reads %s', (contadores, texto) => {
    expect(conclusao_teste(contadores)).toBe(texto);
  });

  it('recomputes the conclusion in the current language', () => {
    aplicar_idioma('en', false);
    expect(conclusao_teste({ erros: 1234, lentos: 0, muito_lentos: 0, cancelado: false }))
      .toBe('1,234 areas could not be read');
  });

  it.each([
    ['en', 'abrir', 'Windows did not allow the disk to be opened for reading (Access is denied.). Close programs that are using the disk and check that Kestrune is running as administrator.'],
    ['en', 'interno', 'The test stopped due to an unexpected error (Access is denied.).'],
    ['pt-BR', 'abrir', 'O Windows não deixou abrir o disco para leitura (Access is denied.). Feche programas que estejam usando o disco e confira se o Kestrune está aberto como administrador.'],
    ['pt-BR', 'interno', 'O teste parou por um erro inesperado (Access is denied.).'],
  ])('%s: mensagem_erro_teste of the error %s', (codigo, erro, texto) => {
    aplicar_idioma(codigo, false);
    expect(mensagem_erro_teste({ erro, mensagem: 'Access is denied.' })).toBe(texto);
  });

  it.each([
    [null],
    ['texto'],
    [{ erro: 'cancelado', mensagem: 'x' }],
    [{ erro: 'toString', mensagem: 'x' }],
    [{ mensagem: 'x' }],
  ])('mensagem_erro_teste of %j is none', (erro) => {
    expect(mensagem_erro_teste(erro)).toBeNull();
  });
});
