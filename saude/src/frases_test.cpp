/*
 * Tests tag mapping, phrase lookup with its fallbacks, plural variants in several languages, the
 * current language under concurrent use, and catalogue construction. Most tests use the embedded
 * catalogue through `frase_do_motor`. The `CatalogoDeFrases` tests instead build small catalogues
 * from literal texts, so they can check each failure and fallback.
 */
#include "saude/frases.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <thread>
#include <vector>

#include "catalogo_de_frases.hpp"
#include "catalogo_embutido.hpp"

namespace saude {
namespace {

// Tests that write the current language put pt-BR back afterwards.
class IdiomaAtualTest : public ::testing::Test {
 protected:
  void TearDown() override { definir_idioma_atual("pt-BR"); }
};

// n chooses the plural variant and qtd is the text displayed, so the two can be varied
// independently.
std::string contados(std::string_view codigo, double n, std::string qtd) {
  return frase_do_motor(codigo, "sup-nao-leram", {{"n", n}, {"qtd", std::move(qtd)}});
}

// The message's line in the embedded text of `codigo`, after "id = ".
std::string linha_da_mensagem(std::string_view codigo, std::string_view id) {
  for (const auto& t : catalogos_embutidos()) {
    if (t.codigo != codigo) continue;
    // The search needs the embedded text's CRLF line endings and a preceding line, so a message on
    // the first line is not found.
    auto inicio = t.texto.find("\r\n" + std::string(id) + " = ");
    if (inicio == std::string_view::npos) break;
    // 5 is the length of "\r\n" plus " = ".
    inicio += id.size() + 5;
    return std::string(t.texto.substr(inicio, t.texto.find("\r\n", inicio) - inicio));
  }
  ADD_FAILURE() << codigo << ' ' << id << " not in the embedded texts";
  return "";
}

// Covers surrounding whitespace, '_' versus '-', case, the pt regions and non-regions, scripts and
// private subtags, leading separators, and unsupported or non-ASCII languages.
TEST(IdiomaSuportado, MapeiaQualquerEtiquetaParaUmDosNoveCodigos) {
  const std::pair<std::string_view, std::string_view> casos[] = {
      {"", "pt-BR"},
      {"   ", "pt-BR"},
      {"pt", "pt-BR"},
      {"pt_BR", "pt-BR"},
      {"PT_pt", "pt-PT"},
      {"pt-AO", "pt-PT"},
      {"pt-TL", "pt-PT"},
      {"pt_AO", "pt-PT"},
      {"pt-Latn-PT", "pt-BR"},
      {"pt-POR", "pt-BR"},
      {"pt-", "pt-BR"},
      {"en-US", "en"},
      {" fr-CA ", "fr"},
      {"\t\u00A0de-AT\u3000\n", "de"},
      {"ja-JP-x", "ja"},
      {"ar_EG", "ar"},
      {"ES", "es"},
      {"it-CH", "it"},
      {"zh-Hans-CN", "en"},
      {"zh-Hant", "en"},
      {"-en", "pt-BR"},
      {"_fr", "pt-BR"},
      {"deu", "en"},
      {"\u00C9n", "en"},
  };
  for (const auto& [tag, codigo] : casos)
    EXPECT_EQ(idioma_suportado(tag), codigo) << '"' << tag << '"';
}

// The interface normalises tags by the same table, so the two cannot drift apart.
TEST(IdiomaSuportado, ConcordaComATabelaDaInterface) {
  // Each fixture entry pairs an "etiqueta" with the "codigo" the interface expects.
  std::ifstream f(KESTRUNE_FIXTURES "/idiomas.json", std::ios::binary);
  ASSERT_TRUE(f) << "idiomas.json";
  const auto casos = nlohmann::json::parse(f);
  // An empty file would let the loop pass without checking anything.
  ASSERT_FALSE(casos.empty());
  for (const auto& caso : casos) {
    const auto tag = caso.at("etiqueta").get<std::string>();
    EXPECT_EQ(idioma_suportado(tag), caso.at("codigo").get<std::string>()) << '"' << tag << '"';
  }
}

// The argument is a temporary string, so the result must point at the program's constant
// (`kIdiomas[4]`) and not into that temporary.
TEST(IdiomaSuportado, DevolveAsConstantesDoPrograma) {
  auto codigo = idioma_suportado(std::string("fr-FR"));
  EXPECT_EQ(codigo.data(), kIdiomas[4].data());
}

TEST(FraseDoMotor, TextosDoCatalogo) {
  EXPECT_EQ(frase_do_motor("pt-BR", "motivo-abrir", {{"erro", "2"}}),
            "O Windows não deixou abrir o disco (erro 2).");
  EXPECT_EQ(frase_do_motor("pt-BR", "estado-atencao"), "Atenção");
  EXPECT_EQ(frase_do_motor("en", "sup-nenhum-problema"), "No read problems");
  EXPECT_EQ(frase_do_motor("pt-BR", "attr-fabricante", {{"id", 169.0}}),
            "Atributo do fabricante (169)");
}

// Lookup is case-sensitive, so "pt-br" falls back exactly like "xx" and "". An id containing
// Fluent syntax is not parsed; it is returned as it was passed.
TEST(FraseDoMotor, IdiomaDesconhecidoUsaPtBrEIdDesconhecidoVoltaComoVeio) {
  const auto pt = frase_do_motor("pt-BR", "sup-nenhum-problema");
  EXPECT_EQ(frase_do_motor("xx", "sup-nenhum-problema"), pt);
  EXPECT_EQ(frase_do_motor("pt-br", "sup-nenhum-problema"), pt);
  EXPECT_EQ(frase_do_motor("", "sup-nenhum-problema"), pt);
  EXPECT_EQ(frase_do_motor("en", "nao-existe-x"), "nao-existe-x");
  EXPECT_EQ(frase_do_motor("en", "nao existe {$x}", {{"x", 1.0}}), "nao existe {$x}");
}

// A message that was found is formatted in its own language even when an
// argument is missing: the gap shows as "{$name}", Fluent's own notation.
TEST(FraseDoMotor, ArgumentoAusenteNaoMudaOIdioma) {
  EXPECT_EQ(frase_do_motor("pt-BR", "motivo-abrir"),
            "O Windows não deixou abrir o disco (erro {$erro}).");
  auto en = frase_do_motor("en", "motivo-abrir");
  EXPECT_NE(en.find("{$erro}"), std::string::npos) << en;
  // A missing argument renders the same as passing the literal "{$erro}".
  EXPECT_EQ(en, frase_do_motor("en", "motivo-abrir", {{"erro", "{$erro}"}}));
  EXPECT_NE(en, frase_do_motor("pt-BR", "motivo-abrir"));
}

TEST(FraseDoMotor, PluralDoPtBr) {
  EXPECT_EQ(contados("pt-BR", 0, "0"), "0 trechos não leram");
  EXPECT_EQ(contados("pt-BR", 1, "1"), "1 trecho não leu");
  EXPECT_EQ(contados("pt-BR", 2, "2"), "2 trechos não leram");
}

// ar keys one, two, few and the default: 1, 2, 3 and 11 each take another
// variant, and numbers of one category share theirs.
TEST(FraseDoMotor, PluralDoArabe) {
  auto ar = [](double n) { return contados("ar", n, "X"); };
  std::vector<std::string> quatro = {ar(1), ar(2), ar(3), ar(11)};
  std::sort(quatro.begin(), quatro.end());
  // After sorting, unique leaving the end unchanged means the four results are all distinct.
  EXPECT_EQ(std::unique(quatro.begin(), quatro.end()), quatro.end());
  EXPECT_EQ(ar(3), ar(10));
  EXPECT_EQ(ar(11), ar(100));
  EXPECT_EQ(ar(11), ar(0));
}

TEST(FraseDoMotor, JaponesTemUmaSoForma) {
  EXPECT_EQ(contados("ja", 1, "X"), contados("ja", 2, "X"));
  EXPECT_EQ(contados("ja", 0, "X"), contados("ja", 1000, "X"));
}

// The isolation marks of an Arabic result are exactly those of its catalogue
// text: the formatter adds none.
TEST(FraseDoMotor, ArabeTrazSoAsMarcasDoProprioTexto) {
  // The expected text is the catalogue line itself, with its 9-character placeholder "{ $erro }"
  // replaced by the value.
  auto esperado = linha_da_mensagem("ar", "motivo-abrir");
  auto p = esperado.find("{ $erro }");
  ASSERT_NE(p, std::string::npos);
  esperado.replace(p, 9, "1117");
  EXPECT_EQ(frase_do_motor("ar", "motivo-abrir", {{"erro", "1117"}}), esperado);
  // The catalogue text itself wraps the placeholder in U+2068 and U+2069.
  EXPECT_NE(esperado.find("\u2068"
                          "1117"
                          "\u2069"),
            std::string::npos);
}

TEST_F(IdiomaAtualTest, ComecaEmPtBrEGuardaSoOsNoveCodigos) {
  // This relies on the previous tests in this fixture having restored pt-BR in TearDown.
  EXPECT_EQ(idioma_atual(), "pt-BR");
  const std::pair<std::string_view, std::string_view> casos[] = {
      {"ar", "ar"}, {"pt-PT", "pt-PT"}, {"pt_AO", "pt-PT"},
      {"xx", "en"}, {"", "pt-BR"},      {"FR", "fr"}};
  for (const auto& [escrito, guardado] : casos) {
    definir_idioma_atual(escrito);
    EXPECT_EQ(idioma_atual(), guardado) << escrito;
  }
}

TEST_F(IdiomaAtualTest, FraseNoIdiomaAtualLeOIdiomaACadaTexto) {
  definir_idioma_atual("en");
  EXPECT_EQ(frase_no_idioma_atual("sup-nenhum-problema"), "No read problems");
  definir_idioma_atual("pt-BR");
  EXPECT_EQ(frase_no_idioma_atual("sup-nenhum-problema"), "Nenhum problema de leitura");
}

// Thread 0 cycles through all nine codes while all four threads read. A read that is not one of
// the constants, or an empty phrase, counts as wrong.
TEST_F(IdiomaAtualTest, LeiturasEEscritasDeVariasThreads) {
  std::atomic<int> estranhos{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 500; ++i) {
        if (t == 0) definir_idioma_atual(kIdiomas[i % 9]);
        auto lido = idioma_atual();
        if (std::find(std::begin(kIdiomas), std::end(kIdiomas), lido) == std::end(kIdiomas))
          ++estranhos;
        if (frase_no_idioma_atual("tipo-disco").empty()) ++estranhos;
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(estranhos, 0);
}

TEST(CatalogoDeFrases, AsTresFalhasDeMontagem) {
  struct Caso {
    std::vector<TextoEmbutido> textos;
    std::string erro;
  };
  // One case per way `montar` can fail: an invalid code, a parse error reported with line and
  // column, and a repeated id within one text.
  const Caso casos[] = {
      {{{"pt-BR", "a = b\r\n"}, {"???", "a = b\r\n"}}, "código de idioma válido"},
      {{{"pt-BR", "a = b\r\n"}, {"en", "a = b\r\nc\r\n"}},
       "erro em locales/en: linha 2, coluna 2: esperado \"=\" depois do id"},
      {{{"pt-BR", "a = b\r\nc = d\r\na = e\r\n"}}, "frases repetidas no .ftl"},
  };
  for (const auto& c : casos) {
    auto r = CatalogoDeFrases::montar(c.textos);
    ASSERT_FALSE(r.ok()) << c.erro;
    EXPECT_EQ(r.erro(), c.erro);
  }
}

// en lacks "b", so that message comes from pt-BR. "de" has no bundle here, so it falls back
// entirely. An id in no bundle comes back as itself.
TEST(CatalogoDeFrases, MensagemQueFaltaNumIdiomaVemDoPtBr) {
  const TextoEmbutido textos[] = {{"pt-BR", "a = um\nb = dois { $x }\n"}, {"en", "a = one\n"}};
  auto r = CatalogoDeFrases::montar(textos);
  ASSERT_TRUE(r.ok()) << r.erro();
  EXPECT_EQ(r.valor().frase("en", "a", {}), "one");
  EXPECT_EQ(r.valor().frase("en", "b", {{"x", 2.0}}), "dois 2");
  EXPECT_EQ(r.valor().frase("de", "a", {}), "um");
  EXPECT_EQ(r.valor().frase("en", "c", {}), "c");
}

}  // namespace
}  // namespace saude
