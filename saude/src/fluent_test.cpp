/*
 * Tests the Fluent subset end to end: parsing with LF and CRLF, the line and column of each syntax
 * error, and recovery after errors. It also covers refusal of repeated ids, validation of language
 * tags, and plain decimal numbers. The remaining tests check variant choice by exact key or plural
 * category across languages, and one bundle formatting from several threads at once. Helpers
 * parse, fill a Pacote and format one message by id. Each helper records a test failure and
 * returns an empty value, so a broken setup fails the checks instead of crashing.
 */
#include "fluent.hpp"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace saude::fluent {
namespace {

// On a parse failure the errors go into the failure message and an empty Recurso is returned.
Recurso analisar_ok(std::string_view texto) {
  auto r = analisar(texto);
  EXPECT_TRUE(r.ok()) << (r.ok() ? "" : descrever(r.erro()));
  return r.ok() ? std::move(r).valor() : Recurso{};
}

// A bundle of one language holding `texto`.
Pacote pacote(std::string_view idioma, std::string_view texto) {
  // The text must add without repeated ids, or the test fails here.
  auto p = Pacote::criar(idioma);
  EXPECT_TRUE(p.ok());
  EXPECT_TRUE(p.valor().adicionar(analisar_ok(texto)).empty());
  return std::move(p).valor();
}

// A missing id fails the test and gives "", so later comparisons also fail instead of
// dereferencing nullptr.
std::string formatar(const Pacote& p, std::string_view id, const Argumentos& argumentos = {}) {
  const Padrao* m = p.mensagem(id);
  EXPECT_NE(m, nullptr) << id;
  return m ? p.formatar(*m, argumentos) : "";
}

// The text covers all three comment levels, a bare "#", a blank line and trailing spaces that must
// be trimmed. It also has placeables with and without inner spaces, and a selection with a blank
// line between variants and text after its closing '}'.
constexpr std::string_view kContagem =
    "### Resource comment\n"
    "## Group comment\n"
    "# Message comment\n"
    "#\n"
    "\n"
    "simples = Um texto só   \n"
    "com-arg = Erro { $erro } ao ler {$caminho}.\n"
    "contado = { $n ->\n"
    "    [1] { $qtd } item\n"
    "\n"
    "   *[other] { $qtd } itens\n"
    "} no total\n";

// A '\r' goes before every '\n', turning each LF line end into CRLF.
std::string com_crlf(std::string_view lf) {
  std::string s;
  for (char c : lf) {
    if (c == '\n') s += '\r';
    s += c;
  }
  return s;
}

TEST(FluentAnalise, LeOsMesmosMensagensComLfECrlf) {
  for (const auto& texto : {std::string(kContagem), com_crlf(kContagem)}) {
    auto r = analisar_ok(texto);
    ASSERT_EQ(r.mensagens.size(), 3u);
    EXPECT_EQ(r.mensagens[0].id, "simples");
    EXPECT_EQ(r.mensagens[1].id, "com-arg");
    EXPECT_EQ(r.mensagens[2].id, "contado");

    auto p = pacote("pt-BR", texto);
    EXPECT_EQ(formatar(p, "simples"), "Um texto só");
    EXPECT_EQ(formatar(p, "com-arg", {{"erro", "5"}, {"caminho", "C:\\x"}}),
              "Erro 5 ao ler C:\\x.");
    EXPECT_EQ(formatar(p, "contado", {{"n", 1.0}, {"qtd", "1"}}), "1 item no total");
    // 1000 has no exact key, and in pt-BR its category is expected to be "other", so the '*'
    // variant is used.
    EXPECT_EQ(formatar(p, "contado", {{"n", 1000.0}, {"qtd", "1.000"}}), "1.000 itens no total");
  }
}

TEST(FluentAnalise, ArquivoSemFimDeLinhaNoFimEArquivoVazio) {
  EXPECT_EQ(analisar_ok("a = b").mensagens.size(), 1u);
  EXPECT_EQ(analisar_ok("").mensagens.size(), 0u);
  // Blank CRLF lines and a final comment with no line end leave no messages.
  EXPECT_EQ(analisar_ok("\r\n  \r\n# só comentário").mensagens.size(), 0u);
}

// A message whose value is `niveis` selections, each inside the only variant
// of the one before.
std::string aninhadas(int niveis) {
  // For niveis = 2 the text is "a = { $n ->\n   *[x] { $n ->\n   *[x] fim\n}\n}\n": each selection
  // opens inside the only variant of the previous one, and each '}' line closes one.
  std::string t = "a = ";
  for (int i = 0; i < niveis; ++i) t += "{ $n ->\n   *[x] ";
  t += "fim\n";
  for (int i = 0; i < niveis; ++i) t += "}\n";
  return t;
}

TEST(FluentAnalise, AninhamentoAteOLimite) {
  // Exactly the limit parses, and every level resolves to its only variant, the default.
  EXPECT_EQ(formatar(pacote("en", aninhadas(100)), "a", {{"n", 1.0}}), "fim");
}

TEST(FluentAnalise, ErrosTrazemLinhaEColuna) {
  // Each selection past the hundredth is refused where it opens, however deep the text goes.
  static const std::string kFundo = aninhadas(101), kMuitoFundo = aninhadas(10000);
  struct Caso {
    std::string_view texto;
    uint32_t linha, coluna;
    std::string_view descricao;
  };
  // Columns land on the offending character. In "a =\n" that is the line end at column 4, and in
  // "a = x\ry\n" it is the '\r' at column 6. For the deep texts, recovery swallows the remaining
  // indented and '}' lines, so even 10000 levels give one error.
  const Caso casos[] = {
      {"a = x\nb x\n", 2, 3, "esperado \"=\" depois do id"},
      {"a = x\r\nb x\r\n", 2, 3, "esperado \"=\" depois do id"},
      {"a =\n", 1, 4, "a mensagem não tem valor"},
      {"-termo = x\n", 1, 1, "termos não são aceitos"},
      {"a = x\n    .dica = y\n", 2, 5, "atributos de mensagem não são aceitos"},
      {"a = x\n    continua\n", 2, 5, "o valor de uma mensagem ocupa uma linha só"},
      {"#sem espaço\n", 1, 2, "depois de \"#\" vem um espaço"},
      {"####\n", 1, 4, "depois de \"#\" vem um espaço"},
      {"1a = x\n", 1, 1, "esperado um id de mensagem ou um comentário"},
      {"a = { \"literal\" }\n", 1, 7, "só referências a variáveis são aceitas: { $nome }"},
      {"a = { $ }\n", 1, 8, "esperado o nome da variável depois de \"$\""},
      {"a = { $x\n", 1, 9, "esperado \"}\" ou \"->\""},
      {"a = ação }\n", 1, 10, "\"}\" sem \"{\""},
      {"a = x\ry\n", 1, 6, "\"\\r\" fora de um fim de linha"},
      {"a = { $n -> [1] um }\n", 1, 13, "as variantes começam na linha seguinte a \"->\""},
      {"a = { $n ->\n    [1] um\n}\n", 3, 1, "a seleção não tem variante padrão (*)"},
      {"a = { $n ->\n   *[1] um\n   *[other] uns\n}\n", 3, 4,
       "a seleção tem mais de uma variante padrão"},
      {"a = { $n ->\n   *[other] uns\n", 3, 1, "falta \"}\" no fim da seleção"},
      {"a = { $n ->\n    [1]\n   *[other] uns\n}\n", 2, 8, "a variante não tem valor"},
      {"a = { $n ->\n    [\"x\"] um\n   *[other] uns\n}\n", 2, 6,
       "esperado um número ou um nome de categoria"},
      {"a = { $n ->\n    [1 um\n   *[other] uns\n}\n", 2, 8, "esperado \"]\""},
      {"a = { $n ->\n    1] um\n   *[other] uns\n}\n", 2, 5, "esperado \"[\" ou \"*[\""},
      {kFundo, 101, 9, "mais de 100 níveis de { } aninhados"},
      {kMuitoFundo, 101, 9, "mais de 100 níveis de { } aninhados"},
  };
  for (const auto& c : casos) {
    auto r = analisar(c.texto);
    ASSERT_FALSE(r.ok()) << c.texto;
    // Each case must produce exactly one error, so a broken line must not cascade into later ones.
    ASSERT_EQ(r.erro().size(), 1u) << c.texto << ": " << descrever(r.erro());
    EXPECT_EQ(r.erro()[0], (ErroDeSintaxe{c.linha, c.coluna, std::string(c.descricao)}))
        << c.texto << ": " << descrever(r.erro());
  }
}

TEST(FluentAnalise, RelataTodosOsErrosESegueDepoisDeCadaUm) {
  // The messages after each broken one are still parsed, and the errors come back in text order.
  auto r = analisar(
      "a = { $x\n"
      "ok = bom\n"
      "b = { $n ->\n"
      "    [1] um\n"
      "}\n"
      "c x\n");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(descrever(r.erro()),
            "linha 1, coluna 9: esperado \"}\" ou \"->\"; "
            "linha 5, coluna 1: a seleção não tem variante padrão (*); "
            "linha 6, coluna 3: esperado \"=\" depois do id");
}

TEST(FluentPacote, RecusaIdRepetidoEGuardaOPrimeiro) {
  auto p = Pacote::criar("en");
  ASSERT_TRUE(p.ok());
  EXPECT_TRUE(p.valor().adicionar(analisar_ok("a = primeiro\nb = x\n")).empty());
  // Repeats are refused both against earlier calls ("a") and within one call ("c").
  EXPECT_EQ(p.valor().adicionar(analisar_ok("a = segundo\nc = y\nc = z\n")),
            (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(formatar(p.valor(), "a"), "primeiro");
  EXPECT_EQ(formatar(p.valor(), "c"), "y");
  EXPECT_EQ(p.valor().mensagem("nenhuma"), nullptr);
}

TEST(FluentPacote, SoAceitaEtiquetasDeIdioma) {
  for (auto ok : {"pt-BR", "en", "ar", "zh-Hant-TW", "xx"})
    EXPECT_TRUE(Pacote::criar(ok).ok()) << ok;
  // "pt BR" is refused because the tag does not convert in full, and "" is refused outright.
  for (auto ruim : {"", "???", "pt BR", "-en"}) EXPECT_FALSE(Pacote::criar(ruim).ok()) << ruim;
}

TEST(FluentFormatacao, NumerosEmDecimalSimples) {
  const std::pair<double, std::string_view> casos[] = {
      {0, "0"},
      {-0.0, "0"},
      {1, "1"},
      {-3, "-3"},
      {0.5, "0.5"},
      {0.1, "0.1"},
      {1234567.25, "1234567.25"},
      {1e20, "100000000000000000000"},
      {4294967295.0, "4294967295"},
  };
  for (const auto& [n, texto] : casos) EXPECT_EQ(numero_em_texto(n), texto);

  auto p = pacote("en", "a = ({ $x })\n");
  // The number goes through a placeable unchanged, with no exponent and no grouping.
  EXPECT_EQ(formatar(p, "a", {{"x", 1e21}}), "(1000000000000000000000)");
}

TEST(FluentFormatacao, ArgumentoAusenteFicaEntreChaves) {
  auto p = pacote("en", "a = Error { $erro } on { $disco }.\nb = { $n ->\n   *[other] many\n}\n");
  EXPECT_EQ(formatar(p, "a", {{"disco", "D:"}}), "Error {$erro} on D:.");
  // With no argument for $n, no variant can match, so the default is used.
  EXPECT_EQ(formatar(p, "b"), "many");
}

// Fluent checks each variant in text order: an exact key listed first beats
// the category, and a category listed first beats a later exact key.
TEST(FluentFormatacao, EscolheAVarianteNumeroExatoOuCategoria) {
  auto p = pacote("en",
                  "a = { $n ->\n    [0] none\n    [one] one\n   *[other] other\n}\n"
                  "b = { $n ->\n    [one] one\n    [1] exact\n   *[other] other\n}\n"
                  "c = { $n ->\n    [1] exact\n   *[other] other\n}\n"
                  "d = { $tipo ->\n    [hd] disk\n   *[other] other\n}\n");
  struct Caso {
    std::string_view id;
    Valor n;
    std::string_view esperado;
  };
  const Caso casos[] = {
      {"a", 0.0, "none"},  {"a", 1.0, "one"},   {"a", 1.5, "other"},   {"a", 2.0, "other"},
      {"b", 1.0, "one"},   {"c", 1.0, "exact"}, {"c", 0.0, "other"},   {"c", -1.0, "other"},
      {"a", "1", "other"}, {"d", "hd", "disk"}, {"d", "ssd", "other"}, {"d", 1.0, "other"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(formatar(p, c.id, {{c.id == "d" ? "tipo" : "n", c.n}}), c.esperado) << c.id;
}

TEST(FluentPlural, CategoriasDoIdiomaDoPacote) {
  // Every category has a key and none is numeric, so the output is exactly the category expected
  // for each language and number.
  constexpr std::string_view kTodas =
      "a = { $n ->\n"
      "    [zero] zero\n    [one] one\n    [two] two\n    [few] few\n    [many] many\n"
      "   *[other] other\n}\n";
  struct Caso {
    std::string_view idioma;
    double n;
    std::string_view categoria;
  };
  const Caso casos[] = {
      {"ar", 0, "zero"},     {"ar", 1, "one"},   {"ar", 2, "two"},   {"ar", 3, "few"},
      {"ar", 10, "few"},     {"ar", 11, "many"}, {"ar", 99, "many"}, {"ar", 100, "other"},
      {"ja", 1, "other"},    {"en", 1, "one"},   {"en", 0, "other"}, {"pt-BR", 0, "one"},
      {"pt-PT", 0, "other"}, {"fr", 0, "one"},   {"de", 1, "one"},   {"fr", 1000000, "many"},
  };
  for (const auto& c : casos) {
    auto p = pacote(c.idioma, kTodas);
    EXPECT_EQ(formatar(p, "a", {{"n", c.n}}), c.categoria) << c.idioma << ' ' << c.n;
  }
}

TEST(FluentPlural, UmPacoteServeVariasThreadsAoMesmoTempo) {
  auto p = pacote("ar", "a = { $n ->\n    [one] one\n    [few] few\n   *[other] other\n}\n");
  std::vector<std::thread> threads;
  std::vector<int> erros(4, 0);
  for (int t = 0; t < 4; ++t) {
    // Each thread counts mismatches only in its own element of erros, so no counter is written by
    // two threads.
    threads.emplace_back([&, t] {
      for (int i = 0; i < 2000; ++i) {
        // n cycles through 1, 5 and 50, which under "ar" are expected to be "one", "few" and
        // "other".
        double n = i % 3 == 0 ? 1 : i % 3 == 1 ? 5 : 50;
        std::string_view esperado = i % 3 == 0 ? "one" : i % 3 == 1 ? "few" : "other";
        if (formatar(p, "a", {{"n", n}}) != esperado) ++erros[t];
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(erros, (std::vector<int>{0, 0, 0, 0}));
}

}  // namespace
}  // namespace saude::fluent
