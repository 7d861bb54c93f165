/*
 * Tests the HTML health report that relatorio_html builds from a disk, its reading, the diagnosis,
 * an optional surface test and past records. Most tests start from the sample in disco_sata,
 * change one part and look for exact markup in the page, often inside one section that secao cuts
 * out or one table column that coluna extracts. Beyond a golden page, the tests cover escaping,
 * left-out empty rows, the test summary and map, history order, attribute marking and
 * right-to-left layout in Arabic. The fixture resets the language, so tests that switch it to
 * Arabic do not leak into the others.
 */
#include "saude/relatorio.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "relatorio_partes.hpp"
#include "saude/formatacao.hpp"
#include "saude/frases.hpp"

namespace saude {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kPerigoso = R"(<b>"Zé" & Cia</b>)";
constexpr const char* kPerigosoEscapado = "&lt;b&gt;&quot;Zé&quot; &amp; Cia&lt;/b&gt;";
constexpr const char* kLri = "\u2066";
constexpr const char* kPdi = "\u2069";

// Counts every place `trecho` starts, including overlapping ones, because each search resumes one
// byte after the last match.
size_t ocorrencias(const std::string& texto, std::string_view trecho) {
  size_t n = 0;
  for (size_t p = texto.find(trecho); p != std::string::npos; p = texto.find(trecho, p + 1)) ++n;
  return n;
}

// The <section> whose heading is `titulo`, or "" when the page has none.
std::string secao(const std::string& pagina, const std::string& titulo) {
  // The search is a prefix match, so a title such as "Teste de leitura" also finds "<h2>Teste de
  // leitura (completo)".
  size_t h2 = pagina.find("<h2>" + titulo);
  if (h2 == std::string::npos) return "";
  size_t inicio = pagina.rfind("<section>", h2);
  // The 10 added is the length of "</section>", so the closing tag is part of the result.
  return pagina.substr(inicio, pagina.find("</section>", h2) + 10 - inicio);
}

// The text of every cell in column `coluna` of the rows of `tabela`.
std::vector<std::string> coluna(const std::string& tabela, size_t coluna) {
  std::vector<std::string> valores;
  // Only rows made entirely of <td> cells match, so header rows with <th> are skipped; the row tag
  // may carry attributes such as class="falha", and a cell may not contain nested tags.
  std::regex linha("<tr[^>]*>((<td>[^<]*</td>)+)</tr>");
  std::regex celula("<td>([^<]*)</td>");
  for (auto it = std::sregex_iterator(tabela.begin(), tabela.end(), linha);
       it != std::sregex_iterator(); ++it) {
    std::string celulas = (*it)[1];
    auto c = std::sregex_iterator(celulas.begin(), celulas.end(), celula);
    // The column index counts from 0 within each matched row.
    std::advance(c, coluna);
    valores.push_back((*c)[1]);
  }
  return valores;
}

// All the inputs of relatorio_html in one value, so a test can change a single field before
// building the page.
struct Entrada {
  Disco disco;
  Leitura leitura;
  Diagnostico diagnostico;
  std::optional<Resultado> teste;
  std::vector<Registro> registros;
  // A fixed date and version keep the page byte-for-byte stable; the maker and client stay empty
  // unless a sample sets them.
  InfoRelatorio info{"17/12/2024", "0.1.1", std::nullopt, std::nullopt};

  std::string pagina() const {
    return relatorio_html(disco, leitura, diagnostico, teste, registros, info);
  }
};

// A full-mode result with one slow block, one very slow block and one error; 3725 s is 1 h 2 min 5
// s.
Resultado teste_completo() {
  Resultado t;
  t.modo = ModoTeste::completo;
  t.lidos = 2'000'000'000;
  t.blocos = 1908;
  t.lentos = 1;
  t.muito_lentos = 1;
  t.erros = 1;
  t.segundos = 3725;
  t.velocidade_media = 536.7;
  // A short map keeps the golden page readable; the page draws any length.
  t.mapa = {EstadoBloco::nao_lida, EstadoBloco::lenta, EstadoBloco::muito_lenta, EstadoBloco::erro,
            EstadoBloco::ok};
  t.conclusao = "not shown: the report forms its own";
  return t;
}

// A worn SATA hard disk with everything a page can show but NVMe data.
Entrada disco_sata() {
  Entrada e;
  e.disco = {.numero = 0,
             .id = "0123456789abcdef",
             .modelo = "ST2000DM008",
             .serie = "ZFL0ABCD",
             .firmware = "0001",
             .barramento = Barramento::sata,
             .tipo = TipoDisco::hd,
             .rpm = 7200,
             .bytes = 2'000'398'934'016,
             .letras = {"C:", "D:"},
             .sistema = true,
             .removivel = false};
  e.leitura.atributos = {
      {5, "Setores realocados", 30, 30, 36, 8, true, "8 setores"},
      {194, "Temperatura", 38, 50, 0, 0x26, false, "38 °C"},
  };
  e.diagnostico.estado = Estado::atencao;
  e.diagnostico.frase = "O disco pede atenção";
  e.diagnostico.achados = {{"realocados", Nivel::atencao, "Setores trocados",
                            "O disco trocou 8 setores.", "Faça cópia."}};
  e.diagnostico.resumo.temperatura = 38;
  e.diagnostico.resumo.horas = 12345;
  e.diagnostico.resumo.vida_restante = 87;
  e.diagnostico.resumo.gravados = 1'500'000'000'000;
  e.teste = teste_completo();
  Registro antigo{1700000000, Estado::bom, {}};
  antigo.resumo.realocados = 0;
  antigo.resumo.temperatura = 36;
  Registro recente{1710000000, Estado::atencao, {}};
  recente.resumo.realocados = 8;
  recente.resumo.pendentes = 1234;
  recente.resumo.temperatura = 38;
  recente.resumo.vida_restante = 90;
  e.registros = {antigo, recente};
  e.info.feito_por = "Loja do Zé";
  e.info.cliente = "Maria";
  return e;
}

// Every test begins and ends in pt-BR, so a test that switches to Arabic leaves the next one
// unaffected.
class Relatorio : public ::testing::Test {
 protected:
  void SetUp() override { definir_idioma_atual("pt-BR"); }
  void TearDown() override { definir_idioma_atual("pt-BR"); }
};

// The style sheet must stay one line of exactly 1764 bytes, starting with the body rule and ending
// with the print rules.
TEST_F(Relatorio, TheStyleSheetIsTheOneLineOf1764Bytes) {
  EXPECT_EQ(kFolhaDeEstilo.size(), 1764u);
  EXPECT_TRUE(kFolhaDeEstilo.starts_with("body{font-family:Segoe UI,Arial,sans-serif;"));
  EXPECT_TRUE(kFolhaDeEstilo.ends_with(
      "}@media print{body{margin:0}.veredito,.achado{break-inside:avoid}}"));
  EXPECT_EQ(kFolhaDeEstilo.find('\n'), std::string_view::npos);
}

TEST_F(Relatorio, EscapesMarkupCharactersButNotTheApostrophe) {
  EXPECT_EQ(escapar_html(kPerigoso), kPerigosoEscapado);
  EXPECT_EQ(escapar_html("O'Brien"), "O'Brien");
  // Already escaped text is escaped again, so "&amp;" becomes "&amp;amp;".
  EXPECT_EQ(escapar_html("&amp;"), "&amp;amp;") << "escaping is not idempotent on purpose";
}

TEST_F(Relatorio, WritesTheTestDurationToTheNearestSecond) {
  // Durations round to the nearest second before choosing a unit: 59.5 s becomes 60 s and so "1
  // min". Negative and NaN inputs give "0 s". The 1e30 case expects the hours in 2^64 − 1 seconds:
  // 5124095576030431 h with 15 s left over, which shows as 00 min.
  const std::pair<double, const char*> casos[] = {
      {59.4, "59 s"},        {59.5, "1 min"},
      {3599, "59 min"},      {3600, "1 h 00 min"},
      {3725, "1 h 02 min"},  {-3, "0 s"},
      {std::nan(""), "0 s"}, {1e30, "5124095576030431 h 00 min"},
  };
  for (auto [segundos, texto] : casos) {
    EXPECT_EQ(texto_da_duracao(segundos), texto) << segundos;
  }
  // In Arabic only the hour form is wrapped in isolation marks.
  definir_idioma_atual("ar");
  EXPECT_EQ(texto_da_duracao(3725), std::string(kLri) + "1 h 02 min" + kPdi);
  EXPECT_EQ(texto_da_duracao(59.5), "1 min") << "minutes and seconds are not isolated";
}

TEST_F(Relatorio, MatchesTheGoldenPageInPortuguese) {
  // The golden file is read in binary, so line endings are compared byte for byte.
  std::ifstream f(KESTRUNE_FIXTURES "/relatorio_pt-BR.html", std::ios::binary);
  std::stringstream esperado;
  esperado << f.rdbuf();
  EXPECT_EQ(disco_sata().pagina(), esperado.str());
}

TEST_F(Relatorio, IsSelfContained) {
  std::string p = disco_sata().pagina();
  // The page must load nothing from outside: no scripts, links, images, source or link attributes,
  // CSS urls or web addresses.
  for (const char* proibido : {"<script", "<link", "<img", "src=", "href=", "url(", "http"}) {
    EXPECT_THAT(p, Not(HasSubstr(proibido)));
  }
}

TEST_F(Relatorio, EscapesEveryTextThatComesFromOutside) {
  Entrada e = disco_sata();
  // Each pointed-to field, the maker and client included, gets the same markup-laden text, so any
  // unescaped output would show up as a raw <b> tag.
  for (std::string* texto :
       {&e.disco.modelo, &e.disco.serie, &e.disco.firmware, &e.leitura.atributos[0].nome,
        &e.leitura.atributos[0].valor, &e.diagnostico.achados[0].titulo, &*e.info.feito_por,
        &*e.info.cliente}) {
    *texto = kPerigoso;
  }
  e.leitura.atributos[1].nome = "O'Brien";
  e.disco.letras = {};
  std::string p = e.pagina();
  // A raw tag anywhere would mean one of the outside texts went through unescaped.
  EXPECT_THAT(p, Not(HasSubstr("<b>\"Zé")));
  EXPECT_THAT(p, HasSubstr(std::string("<title>Relatório de saúde do disco: ") + kPerigosoEscapado +
                           "</title>"));
  EXPECT_THAT(p, HasSubstr(std::string("<tr><th>Modelo</th><td>") + kPerigosoEscapado));
  EXPECT_THAT(p, HasSubstr(std::string("por ") + kPerigosoEscapado +
                           " · cliente: " + kPerigosoEscapado + "</p>"));
  // Eight replaced fields, plus the model repeated in the title, make nine escaped copies.
  EXPECT_EQ(ocorrencias(p, kPerigosoEscapado), 9u);
  // The apostrophe passes through unchanged, as escapar_html leaves it.
  EXPECT_THAT(p, HasSubstr("<td>O'Brien</td>"));
}

TEST_F(Relatorio, ShowsOnlyTheRowsAndPartsThatHaveAValue) {
  Entrada e = disco_sata();
  // A serial of only a space and a tab counts as empty, so its row is left out.
  e.disco.serie = " \t";
  e.disco.letras = {};
  e.disco.rpm = std::nullopt;
  // An empty summary removes the temperature, hours, remaining-life and written-bytes rows.
  e.diagnostico.resumo = {};
  // A no-break space followed by a space also counts as empty, so the subtitle has no "por" part.
  e.info.feito_por = "\u00a0 ";
  e.info.cliente = std::nullopt;
  std::string p = e.pagina();
  std::string tabela = secao(p, "Disco");
  for (const char* rotulo : {"Número de série", "Unidades", "Rotação", "Temperatura", "Horas",
                             "Vida restante", "Total gravado"}) {
    EXPECT_THAT(tabela, Not(HasSubstr(rotulo)));
  }
  EXPECT_THAT(tabela, HasSubstr("<tr><th>Tipo</th><td>HD (SATA)</td></tr>"));
  EXPECT_THAT(p, HasSubstr("<p class=\"sub\">Gerado em 17/12/2024</p>"));

  e.info.feito_por = " Loja ";
  // A maker name that is not blank is written with its spaces kept, which gives the double space
  // after "por".
  EXPECT_THAT(e.pagina(), HasSubstr("<p class=\"sub\">Gerado em 17/12/2024 · por  Loja </p>"));
}

TEST_F(Relatorio, NamesKindsAndBusesThroughTheCatalogueWhenTheyHaveNoFixedName) {
  Entrada e = disco_sata();
  e.disco.tipo = TipoDisco::desconhecido;
  e.disco.barramento = Barramento::sd;
  // An unknown kind and the SD bus take their names from the phrase catalogue instead of fixed
  // labels.
  EXPECT_THAT(e.pagina(), HasSubstr("<td>Disco (Cartão de memória)</td>"));
  e.disco.tipo = TipoDisco::nvme;
  e.disco.barramento = Barramento::virtual_;
  EXPECT_THAT(e.pagina(), HasSubstr("<td>SSD NVMe (Disco virtual)</td>"));
}

TEST_F(Relatorio, TheTestSectionSummarisesTheTestAndDrawsEveryCell) {
  Entrada e = disco_sata();
  e.teste->cancelado = true;
  e.teste->velocidade_media = 2.5;
  e.teste->mapa.resize(kCelulasDoMapa, EstadoBloco::ok);
  std::string t = secao(e.pagina(), "Teste de leitura");
  EXPECT_THAT(t, HasSubstr("<h2>Teste de leitura (completo)</h2>"));
  // The summary reads 1 error as "1 trecho não leu" and 2,000,000,000 bytes as "2 GB". The speed
  // of 2.5 MB/s shows as "2" here, while 3.5 below shows as "4", so halves round to the even
  // neighbour. A cancelled run adds the final clause.
  EXPECT_THAT(t, HasSubstr("<p>1 trecho não leu · 2 GB lidos em 1 h 02 min · 2 MB/s em média · "
                           "interrompido antes do fim</p>"));
  // Every one of the kCelulasDoMapa cells is drawn, and the section holds five more <i class= tags
  // beyond the map cells.
  EXPECT_EQ(ocorrencias(t, "<i class="), kCelulasDoMapa + 5);
  // The map starts with the five states of teste_completo, in order, each with its one-letter
  // class.
  EXPECT_THAT(t, HasSubstr("<div class=\"mapa\"><i class=\"n\"></i><i class=\"l\"></i>"
                           "<i class=\"m\"></i><i class=\"e\"></i><i class=\"o\"></i>"));

  e.teste->modo = ModoTeste::rapido;
  e.teste->velocidade_media = 3.5;
  EXPECT_THAT(secao(e.pagina(), "Teste de leitura"), HasSubstr("(rápido)</h2>"));
  EXPECT_THAT(secao(e.pagina(), "Teste de leitura"), HasSubstr(" · 4 MB/s em média · "));
}

TEST_F(Relatorio, WithoutATestTheVerdictIsFollowedByTheNextSection) {
  Entrada e = disco_sata();
  e.teste = std::nullopt;
  std::string p = e.pagina();
  // With no test, the verdict's closing tags are followed directly by the history section.
  EXPECT_THAT(p, HasSubstr("</div></section><section><h2>Histórico de leituras</h2>"));
  EXPECT_THAT(p, Not(HasSubstr("class=\"mapa\"")));
}

TEST_F(Relatorio, TheHistoryShowsTheNewest30RecordsNewestFirst) {
  // With 0 or 1 record there is no history section. With 2 every record shows, and with 31 only
  // the newest 30 do.
  for (size_t quantos : {0, 1, 2, 31}) {
    SCOPED_TRACE(quantos);
    Entrada e = disco_sata();
    e.registros.clear();
    for (uint64_t i = 0; i < quantos; ++i) {
      e.registros.push_back({1700000000 + i * 86400, Estado::bom, {}});
      // Record i has i × 1000 reallocated sectors, so the newest row reads (quantos − 1) × 1000.
      // With 31 records the oldest row shown is record 1, which reads 1000.
      e.registros.back().resumo.realocados = i * 1000;
    }
    std::string historico = secao(e.pagina(), "Histórico de leituras");
    if (quantos < 2) {
      EXPECT_EQ(historico, "");
      continue;
    }
    std::vector<std::string> realocados = coluna(historico, 2);
    ASSERT_EQ(realocados.size(), std::min<size_t>(quantos, 30));
    EXPECT_EQ(realocados.front(), agrupar_milhares("pt-BR", (quantos - 1) * 1000));
    size_t mais_antigo = quantos - realocados.size();
    EXPECT_EQ(realocados.back(), agrupar_milhares("pt-BR", mais_antigo * 1000));
    // Column 0 of the first row is the date of the last record pushed, the newest one.
    EXPECT_EQ(coluna(historico, 0).front(), data_no_idioma(e.registros.back().quando));
  }
}

TEST_F(Relatorio, AHistoryRowMarksEachMissingCounterWithADash) {
  Entrada e = disco_sata();
  std::string historico = secao(e.pagina(), "Histórico de leituras");
  // The columns are 1 for state, 3 for pending sectors, 5 for a counter neither record has, 6 for
  // remaining life and 7 for temperature, with the newest record first. Any counter a record lacks
  // is shown as an en dash.
  EXPECT_THAT(coluna(historico, 1), ElementsAre("Atenção", "Bom"));
  EXPECT_THAT(coluna(historico, 3), ElementsAre("1.234", "–"));
  EXPECT_THAT(coluna(historico, 5), ElementsAre("–", "–"));
  EXPECT_THAT(coluna(historico, 6), ElementsAre("90%", "–"));
  EXPECT_THAT(coluna(historico, 7), ElementsAre("38 °C", "36 °C"));
}

TEST_F(Relatorio, MarksFailingAttributesAndWritesRawValuesInTwelveHexDigits) {
  struct Caso {
    uint8_t atual;
    uint8_t limite;
    uint64_t bruto;
    bool falhando;
    const char* limite_escrito;
    const char* bruto_escrito;
  };
  // The expected marks show the rule: a threshold of 0 prints as a dash and never fails. A current
  // value of 0 does not fail, and neither does a threshold of 254. A current value at or below a
  // threshold from 1 to 253 fails. Raw values print as twelve uppercase hex digits.
  const Caso casos[] = {
      {100, 0, 1, false, "–", "000000000001"},
      {0, 10, 255, false, "10", "0000000000FF"},
      {100, 100, 0, true, "100", "000000000000"},
      {1, 253, 0xABCDEF012345, true, "253", "ABCDEF012345"},
      {1, 254, 0, false, "254", "000000000000"},
      {11, 10, 0, false, "10", "000000000000"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.atual) + "/" + std::to_string(c.limite));
    Entrada e = disco_sata();
    // The attribute's worst value is fixed at 1, and "v" is its value text.
    e.leitura.atributos = {{9, "Horas", c.atual, 1, c.limite, c.bruto, false, "v"}};
    std::string tabela = secao(e.pagina(), "Atributos do S.M.A.R.T.");
    EXPECT_THAT(tabela, HasSubstr(std::string(c.falhando ? "<tr class=\"falha\">" : "<tr>") +
                                  "<td>9</td><td>Horas</td><td>" + std::to_string(c.atual) +
                                  "</td><td>1</td><td>" + c.limite_escrito + "</td><td>" +
                                  c.bruto_escrito + "</td><td>v</td></tr>"));
  }
}

TEST_F(Relatorio, AnNvmeDiskHasTenHealthRowsAndNoAttributeTable) {
  Entrada e = disco_sata();
  e.leitura.atributos.clear();
  SaudeNvme n;
  n.aviso_critico = 0x0A;
  n.reserva = 100;
  n.reserva_minima = 10;
  n.usado = 3;
  // A read count at the 128-bit maximum is expected to print as the size of UINT64_MAX.
  n.lidos = ~static_cast<u128>(0);
  n.ciclos = 1234567;
  n.minutos_quente = 5;
  e.leitura.nvme = n;
  std::string p = e.pagina();
  EXPECT_THAT(p, Not(HasSubstr("class=\"attrs\"")));
  std::string nvme = secao(p, "Saúde do SSD NVMe");
  // An NVMe disk has ten health rows and no attribute table; the critical warning prints as 0x
  // followed by two hex digits.
  EXPECT_EQ(ocorrencias(nvme, "<tr>"), 10u);
  EXPECT_THAT(nvme, HasSubstr("<tr><th>Aviso crítico</th><td>0x0A</td></tr>"));
  EXPECT_THAT(nvme, HasSubstr("<td>100% (mínimo 10%)</td>"));
  EXPECT_THAT(nvme, HasSubstr("<td>3%</td>"));
  EXPECT_THAT(nvme, HasSubstr("<td>" + tamanho_legivel(UINT64_MAX) + "</td>"));
  EXPECT_THAT(nvme, HasSubstr("<td>1.234.567</td>"));
}

TEST_F(Relatorio, ADiskWithoutDataHasNeitherHealthTableAndAGreyVerdict) {
  Entrada e = disco_sata();
  e.leitura = {};
  e.diagnostico = {};
  std::string p = e.pagina();
  EXPECT_THAT(p, Not(HasSubstr("class=\"attrs\"")));
  EXPECT_THAT(p, Not(HasSubstr("NVMe</h2>")));
  // With no reading and an empty diagnosis, the verdict is grey (#475569) and says "Sem
  // informação".
  EXPECT_THAT(p,
              HasSubstr("<section class=\"veredito\" style=\"border-color:#475569\">"
                        "<div class=\"estado\" style=\"background:#475569\">Sem informação</div>"));
}

TEST_F(Relatorio, InPortugueseTheLayoutIsLeftToRightWithoutIsolationMarks) {
  std::string p = disco_sata().pagina();
  EXPECT_TRUE(p.starts_with("<!doctype html><html lang=\"pt-BR\" dir=\"ltr\">"));
  EXPECT_THAT(p, Not(HasSubstr(kLri)));
  EXPECT_THAT(p, Not(HasSubstr(kPdi)));
}

TEST_F(Relatorio, InArabicTheLayoutIsRightToLeftAndNumbersWithUnitsAreIsolated) {
  definir_idioma_atual("ar");
  Entrada e = disco_sata();
  std::string p = e.pagina();
  EXPECT_TRUE(p.starts_with("<!doctype html><html lang=\"ar\" dir=\"rtl\">"));
  auto isolado = [](std::string t) { return kLri + t + kPdi; };
  std::string disco = secao(p, frase_no_idioma_atual("rel-disco"));
  // In Arabic, drive letters, temperatures, hours, sizes and rotation speed are each wrapped in
  // LRI…PDI, so digits stay before their units.
  EXPECT_THAT(disco, HasSubstr("<td>" + isolado("C:, D:") + "</td>"));
  EXPECT_THAT(disco, HasSubstr("<td>" + isolado("38 °C") + "</td>"));
  EXPECT_THAT(disco, HasSubstr("<td>" + isolado(agrupar_milhares("ar", 12345) + " h") + "</td>"));
  // Remaining life in the disk table stays bare, unlike the history's life column below.
  EXPECT_THAT(disco, HasSubstr("<td>87%</td>")) << "the remaining life is not isolated here";
  // Alone in a cell of a right-to-left table, "2 TB" would read "TB 2".
  for (const std::string& medida :
       {tamanho_legivel(2'000'398'934'016), agrupar_milhares("ar", 7200) + " rpm",
        tamanho_legivel(1'500'000'000'000)}) {
    EXPECT_THAT(disco, HasSubstr("<td>" + isolado(medida) + "</td>")) << medida;
  }
  // Value texts take the direction of their first letter: a Latin unit or Arabic words.
  std::string atributos = secao(p, frase_no_idioma_atual("rel-atributos"));
  // Attribute value texts are wrapped in U+2068 (FIRST STRONG ISOLATE) … U+2069, not in LRI.
  EXPECT_THAT(coluna(atributos, 6), ElementsAre("\u20688 setores\u2069", "\u206838 °C\u2069"));
  EXPECT_THAT(p, HasSubstr(isolado("1 h 02 min")));
  std::string historico = secao(p, frase_no_idioma_atual("rel-historico"));
  // A missing history value stays as a bare dash.
  EXPECT_THAT(coluna(historico, 6), ElementsAre(isolado("90%"), "–"));
  EXPECT_THAT(coluna(historico, 7), ElementsAre(isolado("38 °C"), isolado("36 °C")));
  EXPECT_THAT(p, HasSubstr(frase_no_idioma_atual("rel-h1")));
}

TEST_F(Relatorio, InArabicTheNvmeSizesAreIsolated) {
  definir_idioma_atual("ar");
  Entrada e = disco_sata();
  e.leitura.atributos.clear();
  SaudeNvme n;
  n.lidos = 31'400'000'000'000;
  n.gravados = 24'800'000'000'000;
  e.leitura.nvme = n;
  std::string nvme = secao(e.pagina(), frase_no_idioma_atual("rel-nvme"));
  // NVMe read and written sizes are isolated the same way as the disk sizes.
  for (uint64_t bytes : {31'400'000'000'000ULL, 24'800'000'000'000ULL}) {
    EXPECT_THAT(nvme, HasSubstr("<td>" + (kLri + tamanho_legivel(bytes) + kPdi) + "</td>"));
  }
}

TEST_F(Relatorio, TheFooterNamesTheVersionAndTheMakersHost) {
  Entrada e = disco_sata();
  e.info.versao = "9<9";
  // The version is escaped in the footer, so "9<9" appears as "9&lt;9".
  EXPECT_TRUE(
      e.pagina().ends_with("<p>Kestrune 9&lt;9 · talvenor.example</p></footer></body></html>"));
}

}  // namespace
}  // namespace saude
