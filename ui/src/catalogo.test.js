// The screen catalogue: nine FTL files that must hold the same 103 messages, in the same
// order and layout, with the same arguments, beside the engine catalogue of each language.
import { describe, expect, it } from 'vitest';
import { FluentBundle, FluentResource } from '@fluent/bundle';

import telas_pt_br from '../../locales/pt-BR/saude-telas.ftl?raw';
import telas_pt_pt from '../../locales/pt-PT/saude-telas.ftl?raw';
import telas_en from '../../locales/en/saude-telas.ftl?raw';
import telas_es from '../../locales/es/saude-telas.ftl?raw';
import telas_fr from '../../locales/fr/saude-telas.ftl?raw';
import telas_de from '../../locales/de/saude-telas.ftl?raw';
import telas_it from '../../locales/it/saude-telas.ftl?raw';
import telas_ja from '../../locales/ja/saude-telas.ftl?raw';
import telas_ar from '../../locales/ar/saude-telas.ftl?raw';
import saude_pt_br from '../../locales/pt-BR/saude.ftl?raw';
import saude_pt_pt from '../../locales/pt-PT/saude.ftl?raw';
import saude_en from '../../locales/en/saude.ftl?raw';
import saude_es from '../../locales/es/saude.ftl?raw';
import saude_fr from '../../locales/fr/saude.ftl?raw';
import saude_de from '../../locales/de/saude.ftl?raw';
import saude_it from '../../locales/it/saude.ftl?raw';
import saude_ja from '../../locales/ja/saude.ftl?raw';
import saude_ar from '../../locales/ar/saude.ftl?raw';

const FSI = '\u2068';
const PDI = '\u2069';
const LRI = '\u2066';

// code, Intl locale of its bundle, screen catalogue, engine catalogue, group names
const IDIOMAS = [
  ['pt-BR', 'pt-BR', telas_pt_br, saude_pt_br,
    ['Barra de cima', 'Discos', 'Painel do disco', 'Teste de leitura', 'Relatório']],
  ['pt-PT', 'pt-PT', telas_pt_pt, saude_pt_pt,
    ['Barra de cima', 'Discos', 'Painel do disco', 'Teste de leitura', 'Relatório']],
  ['en', 'en-US', telas_en, saude_en, ['Top bar', 'Disks', 'Disk panel', 'Read test', 'Report']],
  ['es', 'es', telas_es, saude_es,
    ['Barra superior', 'Discos', 'Panel del disco', 'Prueba de lectura', 'Informe']],
  ['fr', 'fr', telas_fr, saude_fr,
    ['Barre du haut', 'Disques', 'Panneau du disque', 'Test de lecture', 'Rapport']],
  ['de', 'de', telas_de, saude_de, ['Obere Leiste', 'Laufwerke', 'Laufwerksansicht', 'Lesetest', 'Bericht']],
  ['it', 'it', telas_it, saude_it,
    ['Barra superiore', 'Dischi', 'Pannello del disco', 'Test di lettura', 'Rapporto']],
  ['ja', 'ja', telas_ja, saude_ja, ['上部バー', 'ディスク', 'ディスクの詳細', '読み取りテスト', 'レポート']],
  ['ar', 'ar-u-nu-latn', telas_ar, saude_ar,
    ['الشريط العلوي', 'الأقراص', 'لوحة القرص', 'اختبار القراءة', 'التقرير']],
];

// Every group's messages in order, each with the arguments its texts use.
const GRUPOS = [
  [['tb-garantia'], ['tb-idioma'], ['tb-tema'], ['tb-minimizar'], ['tb-maximizar'], ['tb-fechar'],
    ['tipo-disco-usb']],
  [['discos-eyebrow'], ['discos-lendo'], ['discos-problemas', 'n', 'qtd'], ['discos-saudaveis'],
    ['discos-lead'], ['discos-verificar'], ['discos-aviso-b'], ['discos-aviso'], ['discos-sem-admin'],
    ['discos-lista'], ['discos-consultando'], ['discos-nenhum'], ['discos-nenhum-d'], ['discos-piorou'],
    ['discos-escolha'], ['discos-versao', 'versao']],
  [['painel-sistema'], ['met-temperatura'], ['met-temperatura-h', 'limite'], ['met-horas'],
    ['met-horas-h', 'n', 'qtd'], ['met-vida'], ['met-vida-h'], ['met-setores'], ['met-setores-h'],
    ['met-erros'], ['met-erros-h'], ['met-nenhum'], ['met-gravado'], ['met-gravado-h'],
    ['copiar-titulo'], ['copiar-texto'], ['copiar-backup'], ['copiar-rescue'], ['painel-testar'],
    ['painel-relatorio'], ['det-titulo'], ['det-serie', 'serie'], ['det-firmware', 'firmware'],
    ['det-lido-gravado'], ['hist-leituras', 'n', 'qtd'], ['hist-desde', 'data'],
    ['hist-comparado', 'data'], ['hist-linha'], ['hist-subiram', 'qtd'], ['hist-parados'],
    ['hist-nao-gravada', 'erro'], ['aviso-titulo'], ['aviso-texto']],
  [['teste-voltar'], ['teste-eyebrow'], ['teste-lead'], ['teste-tipo'], ['teste-rapido'],
    ['teste-rapido-d', 'pontos'], ['teste-completo'], ['teste-completo-d'], ['teste-critico'],
    ['teste-comecar'], ['teste-lendo-amostras'], ['teste-lendo-tudo'], ['teste-lidos-em', 'lido', 'tempo'],
    ['teste-interrompido'], ['teste-faltam', 'tempo'], ['teste-comecando'], ['teste-parar'],
    ['teste-lido'], ['teste-velocidade'], ['teste-lentos'], ['teste-nao-leram'], ['mapa-titulo'],
    ['mapa-sentido'], ['mapa-ok'], ['mapa-lento'], ['mapa-muito-lento'], ['mapa-erro'],
    ['mapa-nao-lido'], ['teste-fim-erros'], ['teste-fim-lentos'], ['teste-fim-ok'],
    ['teste-fim-amostras'], ['teste-de-novo'], ['teste-relatorio'], ['teste-err-abrir', 'mensagem'],
    ['teste-err-interno', 'mensagem']],
  [['relp-titulo'], ['relp-texto'], ['relp-texto-com-teste'], ['relp-loja'], ['relp-loja-ex'],
    ['relp-cliente'], ['relp-cliente-ex'], ['relp-pronto'], ['relp-pasta'], ['relp-gerar'],
    ['relp-de-novo']],
];
const MENSAGENS = GRUPOS.flat();
const USADOS = new Map(MENSAGENS.map(([id, ...args]) => [id, args]));
// What the screens pass: every argument a text uses, and `n` to hist-subiram as well.
const PASSADOS = new Map([...USADOS, ['hist-subiram', ['n', 'qtd']]]);
const EXEMPLO = {
  n: 7, qtd: '7', versao: '0.1.1', limite: 55, serie: 'WD-Z1X9K4', firmware: '82.00A82',
  data: '17/12/2026', pontos: '1.000', lido: '64 GB', tempo: '12 min', mensagem: 'acesso negado',
  erro: 'Access is denied. (os error 5)',
};
const SELECOES = ['discos-problemas', 'met-horas-h', 'hist-leituras'];

const CHAVES = {
  'pt-BR': ['1', 'other'], 'pt-PT': ['1', 'other'], fr: ['1', 'other'],
  en: ['one', 'other'], es: ['one', 'other'], de: ['one', 'other'], it: ['one', 'other'],
  ja: ['other'],
  ar: ['one', 'two', 'few', 'other'],
};

const CABECALHOS = {
  en: ['# Kestrune: screen texts. The diagnosis, the attribute names and the read test conclusion come from',
    '# saude.ftl (the screens read both files).'],
  'pt-BR': ['# Kestrune: textos das telas. O diagnóstico, os nomes dos atributos e a conclusão do teste de leitura vêm de',
    '# saude.ftl (as telas leem os dois arquivos).'],
};

const TEXTO_SO_VARIAVEIS = /^(?:[^{}]|\{ \$[a-z]+ \})+$/u;

// Reads a catalogue in the one layout it may have; throws on any other shape.
function ler_catalogo(texto) {
  const falha = (o_que) => {
    throw new Error(o_que);
  };
  if (/\r(?!\n)|(?<!\r)\n/.test(texto)) falha('a line does not end in CR LF');
  if (texto.includes('\t')) falha('tab character');
  if (!texto.endsWith('\r\n')) falha('the last line has no line end');
  const linhas = texto.slice(0, -2).split('\r\n');
  let i = 0;
  const cabecalho = [];
  while (linhas[i]?.startsWith('# ')) cabecalho.push(linhas[i++]);
  if (!cabecalho.length) falha('no header comment');
  if (linhas[i++] !== '') falha('no blank line after the header');
  const grupos = [];
  while (i < linhas.length) {
    if (grupos.length && linhas[i++] !== '') falha(`no blank line before group ${grupos.length + 1}`);
    const grupo = /^## (\S.*)$/.exec(linhas[i++] ?? '');
    if (!grupo) falha(`line ${i}: expected a group comment`);
    if (linhas[i++] !== '') falha(`line ${i}: no blank line after the group comment`);
    const mensagens = [];
    while (i < linhas.length && linhas[i] !== '') {
      const m = /^([a-z][a-z0-9-]*) = (.+)$/.exec(linhas[i++]);
      if (!m) falha(`line ${i}: not a message`);
      if (m[2] !== '{ $n ->') {
        mensagens.push({ id: m[1], texto: m[2] });
        continue;
      }
      const variantes = [];
      while (linhas[i] !== '}') {
        const v = /^( {4}| {3}\*)\[([a-z0-9]+)\] (.+)$/.exec(linhas[i++] ?? '');
        if (!v) falha(`line ${i}: not a variant`);
        variantes.push({ chave: v[2], padrao: v[1].endsWith('*'), texto: v[3] });
      }
      i++;
      mensagens.push({ id: m[1], variantes });
    }
    if (!mensagens.length) falha(`group ${grupo[1]} is empty`);
    grupos.push({ nome: grupo[1], mensagens });
  }
  return { cabecalho, grupos };
}

function textos_de(mensagem) {
  return mensagem.variantes ? mensagem.variantes.map((v) => v.texto) : [mensagem.texto];
}

function variaveis_de(mensagem) {
  const nomes = new Set(mensagem.variantes ? ['n'] : []);
  for (const texto of textos_de(mensagem)) {
    for (const [, nome] of texto.matchAll(/\{ \$([a-z]+) \}/g)) nomes.add(nome);
  }
  return [...nomes].sort();
}

function pacote(localidade, telas, saude) {
  const bundle = new FluentBundle(localidade, { useIsolating: false });
  const erros = [...bundle.addResource(new FluentResource(telas)), ...bundle.addResource(new FluentResource(saude))];
  return { bundle, erros };
}

function formatar(bundle, id, args) {
  const erros = [];
  const texto = bundle.formatPattern(bundle.getMessage(id).value, args, erros);
  return { texto, erros };
}

// A file that breaks the layout fails its own test below instead of the whole file.
function ler_ou_falha(telas) {
  try {
    return ler_catalogo(telas);
  } catch (e) {
    return { falha: e.message, cabecalho: [], grupos: [] };
  }
}

const LIDOS = new Map(IDIOMAS.map(([codigo, , telas]) => [codigo, ler_ou_falha(telas)]));
const mensagem = (codigo, id) =>
  LIDOS.get(codigo).grupos.flatMap((g) => g.mensagens).find((m) => m.id === id);
const PACOTES = new Map(IDIOMAS.map(([codigo, local, telas, saude]) => [codigo, pacote(local, telas, saude)]));
const texto_em = (codigo, id, args) => formatar(PACOTES.get(codigo).bundle, id, args).texto;

describe('layout reader', () => {
  const BOM = '# h\r\n\r\n## G\r\n\r\na = b\r\nc = { $n ->\r\n    [one] x\r\n   *[other] y\r\n}\r\n\r\n## H\r\n\r\nd = e\r\n';

  it('reads a well-formed catalogue', () => {
    expect(ler_catalogo(BOM)).toEqual({
      cabecalho: ['# h'],
      grupos: [
        { nome: 'G', mensagens: [{ id: 'a', texto: 'b' }, {
          id: 'c',
          variantes: [{ chave: 'one', padrao: false, texto: 'x' }, { chave: 'other', padrao: true, texto: 'y' }],
        }] },
        { nome: 'H', mensagens: [{ id: 'd', texto: 'e' }] },
      ],
    });
  });

  it.each([
    ['a bare LF', BOM.replace('a = b\r\n', 'a = b\n')],
    ['a bare CR', BOM.replace('a = b\r\n', 'a = b\r')],
    ['a tab', BOM.replace('a = b', 'a =\tb')],
    ['no final line end', BOM.slice(0, -2)],
    ['no blank line after the header', BOM.replace('# h\r\n\r\n', '# h\r\n')],
    ['no blank line after a group comment', BOM.replace('## H\r\n\r\n', '## H\r\n')],
    ['no blank line between groups', BOM.replace('}\r\n\r\n## H', '}\r\n## H')],
    ['a variant indented three spaces', BOM.replace('    [one]', '   [one]')],
    ['a default indented four spaces', BOM.replace('   *[other]', '    *[other]')],
    ['a closing brace indented', BOM.replace('\r\n}\r\n', '\r\n }\r\n')],
    ['a message without spaces round =', BOM.replace('a = b', 'a=b')],
    ['a trailing blank line', BOM + '\r\n'],
  ])('rejects %s', (_, texto) => {
    expect(() => ler_catalogo(texto)).toThrow();
  });
});

describe.each(IDIOMAS)('catalogue %s', (codigo, localidade, telas, saude, nomes_grupos) => {
  const lido = LIDOS.get(codigo);
  const todas = lido.grupos.flatMap((g) => g.mensagens);

  it('is laid out as CRLF lines: header, blank line, then each group comment, blank line, messages', () => {
    expect(lido.falha).toBeUndefined();
  });

  it('has the five groups with their names and the 103 ids in order', () => {
    expect(lido.grupos.map((g) => g.nome)).toEqual(nomes_grupos);
    expect(lido.grupos.map((g) => g.mensagens.map((m) => m.id)))
      .toEqual(GRUPOS.map((g) => g.map(([id]) => id)));
  });

  it('parses to exactly those messages, values only, with no id of the engine catalogue', () => {
    const recurso = new FluentResource(telas);
    expect(recurso.body.map((m) => m.id)).toEqual(MENSAGENS.map(([id]) => id));
    expect(recurso.body.every((m) => m.value !== null && Object.keys(m.attributes).length === 0)).toBe(true);
    const do_motor = new Set(new FluentResource(saude).body.map((m) => m.id));
    expect(MENSAGENS.map(([id]) => id).filter((id) => do_motor.has(id))).toEqual([]);
    expect(PACOTES.get(codigo).erros).toEqual([]);
  });

  it('opens with its header comment naming the engine catalogue', () => {
    expect(lido.cabecalho.length).toBe(codigo === 'ja' ? 1 : codigo === 'ar' ? 3 : 2);
    expect(lido.cabecalho.join(' ')).toMatch(/^# Kestrune\u00a0?: .*saude\.ftl/u);
    if (codigo === 'ar') expect(lido.cabecalho.join(' ')).toMatch(/FSI.*PDI/);
    if (CABECALHOS[codigo]) expect(lido.cabecalho).toEqual(CABECALHOS[codigo]);
  });

  it('writes only text and variable placeables, each message with its own arguments', () => {
    for (const m of todas) {
      for (const texto of textos_de(m)) {
        expect(texto, m.id).toMatch(TEXTO_SO_VARIAVEIS);
        expect(texto, m.id).not.toMatch(/^[[*. ]|\s$/);
      }
      expect(variaveis_de(m), m.id).toEqual([...USADOS.get(m.id)].sort());
    }
  });

  it('selects on $n only in the three counted messages, with this language\'s keys', () => {
    expect(todas.filter((m) => m.variantes).map((m) => m.id)).toEqual(SELECOES);
    for (const id of SELECOES) {
      const variantes = mensagem(codigo, id).variantes;
      expect(variantes.map((v) => v.chave), id).toEqual(CHAVES[codigo]);
      expect(variantes.map((v) => v.padrao), id).toEqual(variantes.map((v) => v.chave === 'other'));
    }
  });

  it('formats every message with the screens\' arguments and no error', () => {
    const { bundle } = PACOTES.get(codigo);
    for (const [id] of MENSAGENS) {
      const args = Object.fromEntries(PASSADOS.get(id).map((a) => [a, EXEMPLO[a]]));
      const { texto, erros } = formatar(bundle, id, args);
      expect(erros, id).toEqual([]);
      expect(texto, id).not.toMatch(/[{}]/);
      for (const a of USADOS.get(id).filter((a) => a !== 'n')) expect(texto, `${id} ${a}`).toContain(String(EXEMPLO[a]));
    }
  });

  it('formats the counted messages for every count without an error', () => {
    const { bundle } = PACOTES.get(codigo);
    for (const id of SELECOES) {
      for (const n of [0, 1, 2, 3, 5, 11, 99, 100, 101, 102, 1000, 1000000]) {
        expect(formatar(bundle, id, { n, qtd: String(n) }).erros, `${id} ${n}`).toEqual([]);
      }
    }
  });
});

describe('direction marks', () => {
  const MARCAS = /[\u2066-\u2069]/u;

  it('wrap every Arabic placeable in FSI and PDI, the temperature limit with its unit in LRI and PDI', () => {
    for (const m of LIDOS.get('ar').grupos.flatMap((g) => g.mensagens)) {
      for (const texto of textos_de(m)) {
        const sem_marcas = m.id === 'met-temperatura-h'
          ? texto.replace(`${LRI}{ $limite } °C${PDI}`, '')
          : texto.replaceAll(/\u2068\{ \$[a-z]+ \}\u2069/gu, '');
        expect(sem_marcas, m.id).not.toMatch(/[{}\u2066-\u2069]/u);
      }
    }
    expect(mensagem('ar', 'met-temperatura-h').texto).toContain(`${LRI}{ $limite } °C${PDI}`);
  });

  it.each(IDIOMAS.filter(([c]) => c !== 'ar'))('are absent from %s', (_, __, telas) => {
    expect(telas).not.toMatch(MARCAS);
  });

  it('the Arabic texts show in the order the reader needs', () => {
    expect(texto_em('ar', 'met-temperatura-h', { limite: 70 })).toBe(`طبيعية حتى ${LRI}70 °C${PDI}`);
    // The map runs from the right in Arabic: the arrow points to the left, the list sits on the right.
    expect(mensagem('ar', 'mapa-sentido').texto).toMatch(/^[^→]*←[^→]*$/u);
    expect(mensagem('ar', 'discos-escolha').texto).toContain('اليمين');
    for (const [codigo] of IDIOMAS.filter(([c]) => c !== 'ar')) {
      expect(mensagem(codigo, 'mapa-sentido').texto, codigo).toMatch(/^[^←]*→[^←]*$/u);
    }
  });
});

describe('plural selection', () => {
  it.each([
    ['pt-BR', 'discos-problemas', 0, '0 discos pedem atenção'],
    ['pt-BR', 'discos-problemas', 1, '1 disco pede atenção'],
    ['pt-BR', 'discos-problemas', 2, '2 discos pedem atenção'],
    ['pt-BR', 'met-horas-h', 0, 'cerca de 0 dias ligado'],
    ['pt-PT', 'hist-leituras', 0, '0 leituras'],
    ['pt-PT', 'hist-leituras', 1, '1 leitura'],
    ['fr', 'met-horas-h', 0, 'environ 0 jours sous tension'],
    ['fr', 'met-horas-h', 1, 'environ 1 jour sous tension'],
    ['en', 'met-horas-h', 0, 'about 0 days powered on'],
    ['en', 'met-horas-h', 1, 'about 1 day powered on'],
    ['en', 'discos-problemas', 3, '3 disks need attention'],
    ['es', 'hist-leituras', 1000000, '1000000 lecturas'],
    ['de', 'hist-leituras', 1, '1 Prüfung'],
    ['it', 'hist-leituras', 1, '1 lettura'],
    ['ja', 'hist-leituras', 1, '1 回の確認'],
    ['ja', 'hist-leituras', 2, '2 回の確認'],
    ['ar', 'hist-leituras', 1, 'فحص واحد'],
    ['ar', 'hist-leituras', 2, 'فحصان'],
    ['ar', 'hist-leituras', 3, `${FSI}3${PDI} فحوص`],
    ['ar', 'hist-leituras', 10, `${FSI}10${PDI} فحوص`],
    ['ar', 'hist-leituras', 11, `عدد الفحوص: ${FSI}11${PDI}`],
    ['ar', 'hist-leituras', 0, `عدد الفحوص: ${FSI}0${PDI}`],
    ['ar', 'hist-leituras', 100, `عدد الفحوص: ${FSI}100${PDI}`],
  ])('%s %s with %d reads "%s"', (codigo, id, n, esperado) => {
    expect(texto_em(codigo, id, { n, qtd: String(n) })).toBe(esperado);
  });

  it('Arabic one and two spell the count in words; few and other print it', () => {
    for (const id of SELECOES) {
      const [um, dois, poucos, outros] = mensagem('ar', id).variantes;
      for (const v of [um, dois]) expect(v.texto, id).not.toMatch(/[0-9{}]/);
      for (const v of [poucos, outros]) expect(v.texto, id).toContain(`${FSI}{ $qtd }${PDI}`);
    }
  });
});

describe('fixed wording', () => {
  // id, English, pt-BR; a select is written as its variants in order, the default last.
  const LINHAS_QUE_DIZEM = [
    ['tb-garantia', 'Read-only · nothing is written to your disks', 'Só leitura · nada é gravado nos seus discos'],
    ['discos-problemas',
      [['one', '{ $qtd } disk needs attention'], ['other', '{ $qtd } disks need attention']],
      [['1', '{ $qtd } disco pede atenção'], ['other', '{ $qtd } discos pedem atenção']]],
    ['discos-sem-admin',
      'Kestrune is not running as administrator, and without that Windows does not allow reading the health of the disks. Close it and open it again from the shortcut (Windows will ask for permission).',
      'O Kestrune não está aberto como administrador, e sem isso o Windows não deixa ler a saúde dos discos. Feche e abra de novo pelo atalho (o Windows vai pedir a permissão).'],
    ['discos-nenhum-d', 'Check that Kestrune is running as administrator.',
      'Confira se o Kestrune está aberto como administrador.'],
    ['discos-versao', 'version { $versao }', 'versão { $versao }'],
    ['met-temperatura-h', 'normal up to { $limite } °C', 'normal até { $limite } °C'],
    ['met-horas-h',
      [['one', 'about { $qtd } day powered on'], ['other', 'about { $qtd } days powered on']],
      [['1', 'cerca de { $qtd } dia ligado'], ['other', 'cerca de { $qtd } dias ligado']]],
    ['copiar-backup', 'Copy with Ferrowick', 'Copiar com o Ferrowick'],
    ['copiar-rescue', 'Files gone? Quillary', 'Arquivos sumiram? Quillary'],
    ['det-serie', 'serial { $serie }', 'série { $serie }'],
    ['det-firmware', 'firmware { $firmware }', 'firmware { $firmware }'],
    ['hist-leituras',
      [['one', '{ $qtd } reading'], ['other', '{ $qtd } readings']],
      [['1', '{ $qtd } leitura'], ['other', '{ $qtd } leituras']]],
    ['hist-desde', 'since { $data }', 'desde { $data }'],
    ['hist-comparado', 'compared with { $data }', 'comparado com { $data }'],
    ['hist-subiram',
      'Defects have gone up by { $qtd } since the first reading. A number that only goes up is a sign that the disk is getting worse.',
      'Os defeitos subiram { $qtd } desde a primeira leitura. Um número que só aumenta é sinal de que o disco está piorando.'],
    ['aviso-texto',
      'Two minutes after you sign in to Windows, Kestrune quietly checks the disks and only shows up if one got worse.',
      'Dois minutos depois que você entra no Windows, o Kestrune confere os discos em silêncio e só aparece se algum piorou.'],
    ['teste-rapido-d',
      'Reads { $pontos } points spread over the whole disk, from start to end. It takes about a minute and already shows whether there are large bad areas.',
      'Lê { $pontos } pontos espalhados pelo disco inteiro, do começo ao fim. Leva cerca de um minuto e já mostra se há áreas ruins grandes.'],
    ['teste-lidos-em', '{ $lido } read in { $tempo }', '{ $lido } lidos em { $tempo }'],
    ['teste-faltam', 'about { $tempo } left', 'faltam cerca de { $tempo }'],
    ['mapa-sentido', 'start of disk → end of disk', 'começo do disco → fim do disco'],
    ['teste-err-abrir',
      'Windows did not allow the disk to be opened for reading ({ $mensagem }). Close programs that are using the disk and check that Kestrune is running as administrator.',
      'O Windows não deixou abrir o disco para leitura ({ $mensagem }). Feche programas que estejam usando o disco e confira se o Kestrune está aberto como administrador.'],
    ['teste-err-interno', 'The test stopped due to an unexpected error ({ $mensagem }).',
      'O teste parou por um erro inesperado ({ $mensagem }).'],
  ];

  const como_escrito = (m) => (m.variantes ? m.variantes.map((v) => [v.chave, v.texto]) : m.texto);

  it.each(LINHAS_QUE_DIZEM)('%s is word for word in English and pt-BR', (id, en, pt_br) => {
    expect(como_escrito(mensagem('en', id))).toEqual(en);
    expect(como_escrito(mensagem('pt-BR', id))).toEqual(pt_br);
  });

  it.each([
    ['tb-idioma', 'Language'],
    ['tb-tema', 'Light/dark theme'],
    ['tb-minimizar', 'Minimize'],
    ['tb-maximizar', 'Maximize'],
    ['tb-fechar', 'Close'],
    ['tipo-disco-usb', 'USB disk'],
    ['discos-eyebrow', 'Disk health'],
    ['discos-lendo', 'Reading the disks…'],
    ['discos-saudaveis', 'Your disks are healthy'],
    ['discos-lead',
      'What each disk reports about its own health, explained in plain words, with what to do. Nothing is written to the disks.'],
    ['discos-verificar', 'Check again'],
    ['discos-aviso-b', 'The check at computer startup found a problem.'],
    ['discos-aviso', 'See below which disk got worse and what to do now.'],
    ['discos-lista', 'Disks'],
    ['discos-consultando', 'Querying the S.M.A.R.T. of each disk…'],
    ['discos-nenhum', 'No disks found'],
    ['discos-piorou', 'got worse'],
    ['discos-escolha', 'Choose a disk on the left.'],
    ['aviso-titulo', 'Check at computer startup'],
  ])('the screens\' English %s reads "%s"', (id, en) => {
    expect(mensagem('en', id).texto).toBe(en);
  });

  it('the example texts of the report dialog start with the language\'s "e.g."', () => {
    for (const id of ['relp-loja-ex', 'relp-cliente-ex']) {
      expect(mensagem('en', id).texto, id).toMatch(/^E\.g\.: \S/);
      expect(mensagem('pt-BR', id).texto, id).toMatch(/^Ex\.: \S/);
    }
  });

  // Names that no language translates: a text that drops or adds one has changed its meaning.
  it('every language keeps the same product and system names in each message', () => {
    const NOMES = ['Kestrune', 'Windows', 'Ferrowick', 'Quillary', 'S.M.A.R.T.', 'SSD', 'USB'];
    const nomes_em = (codigo, id) => NOMES.filter((n) => textos_de(mensagem(codigo, id)).join(' ').includes(n));
    for (const [id] of MENSAGENS) {
      for (const [codigo] of IDIOMAS) expect(nomes_em(codigo, id), `${codigo} ${id}`).toEqual(nomes_em('en', id));
    }
  });

  it('the texts about missing rights say "administrator" in every language', () => {
    const ADMINISTRADOR = {
      'pt-BR': 'administrador', 'pt-PT': 'administrador', en: 'administrator', es: 'administrador',
      fr: 'administrateur', de: 'Administrator', it: 'amministratore', ja: '管理者', ar: 'المسؤول',
    };
    for (const [codigo] of IDIOMAS) {
      for (const id of ['discos-sem-admin', 'discos-nenhum-d', 'teste-err-abrir']) {
        expect(mensagem(codigo, id).texto, `${codigo} ${id}`).toContain(ADMINISTRADOR[codigo]);
      }
    }
  });
});
