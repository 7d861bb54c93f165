/*
 * Checks the attribute table's contents, that every known id has a real name in each language, and
 * how each value form is written in pt-BR, en and fr. Each NoIdioma object selects the language
 * the checks in its scope expect.
 */
#include "saude/atributos.hpp"

#include <gtest/gtest.h>

#include "frases_teste.hpp"
#include "saude/frases.hpp"

namespace saude {
namespace {

using teste::NoIdioma;

// Walks all 256 ids, so adding or dropping a row changes the count. It also checks that only
// contagem rows carry a unit.
TEST(AtributoConhecido, QuarentaENoveIdsConhecidos) {
  int conhecidos = 0;
  for (int id = 0; id < 256; ++id) {
    auto a = atributo_conhecido(static_cast<uint8_t>(id));
    if (!a) continue;
    ++conhecidos;
    EXPECT_EQ(a->id, id);
    EXPECT_EQ(a->forma == FormaDoValor::contagem, !a->unidade.empty()) << id;
  }
  EXPECT_EQ(conhecidos, 49);
  EXPECT_FALSE(atributo_conhecido(0));
  EXPECT_FALSE(atributo_conhecido(6));
  EXPECT_FALSE(atributo_conhecido(169));
  EXPECT_FALSE(atributo_conhecido(255));
  EXPECT_EQ(atributo_conhecido(198)->unidade, "setores");
  EXPECT_EQ(atributo_conhecido(9)->forma, FormaDoValor::horas);
  EXPECT_EQ(atributo_conhecido(231)->forma, FormaDoValor::porcentagem);
}

// Each known id has its own name message in every language; a missing one
// would show the message id instead of a name.
TEST(NomeDoAtributo, TodoIdConhecidoTemNomeEmCadaIdioma) {
  for (auto codigo : kIdiomas) {
    NoIdioma idioma(codigo);
    for (int id = 0; id < 256; ++id) {
      if (!atributo_conhecido(static_cast<uint8_t>(id))) continue;
      auto nome = nome_do_atributo(static_cast<uint8_t>(id));
      // A name made only of spaces, or an empty one, would fail here.
      EXPECT_NE(nome.find_first_not_of(' '), std::string::npos) << codigo << ' ' << id;
      EXPECT_NE(nome, "attr-" + std::to_string(id)) << codigo;
    }
  }
}

TEST(NomeDoAtributo, ConhecidoEDoFabricante) {
  {
    NoIdioma pt("pt-BR");
    EXPECT_EQ(nome_do_atributo(194), "Temperatura");
    EXPECT_EQ(nome_do_atributo(5), "Setores realocados");
    // Ids outside the table, 0 included, fall back to the maker's-attribute name carrying the id.
    EXPECT_EQ(nome_do_atributo(169), "Atributo do fabricante (169)");
    EXPECT_EQ(nome_do_atributo(0), "Atributo do fabricante (0)");
  }
  NoIdioma en("en");
  EXPECT_EQ(nome_do_atributo(194), "Temperature");
  EXPECT_EQ(nome_do_atributo(187), "Errors the disk could not correct");
}

TEST(ValorDoAtributo, TextoPelaFormaDaLinha) {
  struct Caso {
    uint8_t id, atual;
    uint64_t bruto;
    std::string_view pt;
  };
  // Traces: 0xFFFF'FFFF'FFFF keeps its low 32 bits, 4,294,967,295. (7 << 32) + 12 hours shows as
  // 12 h. Id 1 is sem_texto, so it gives empty text despite its raw value.
  const Caso casos[] = {
      {194, 100, 2'621'478, "38 \u00B0C"},  // bytes 0x26 0x00 0x28: only the low one counts
      {190, 100, 0x0000'0064'0064, "100 \u00B0C"},
      {194, 100, 0x0000'0000'0001, "1 \u00B0C"},
      {194, 100, 0x0000'0000'1E00, ""},         // low byte 0
      {190, 100, 0x0000'0000'0065, ""},         // 101
      {5, 100, (1ull << 32) + 5, "5 setores"},  // counts use the low 32 bits
      {5, 100, 0xFFFF'FFFF'FFFF, "4.294.967.295 setores"},
      {5, 100, 1ull << 32, "0 setores"},
      {4, 100, 1, "1 vez"},
      {4, 100, 2, "2 vezes"},
      {196, 100, 1234, "1.234 eventos"},
      {9, 100, 12'345, "12.345 h"},
      {9, 100, (7ull << 32) + 12, "12 h"},
      {231, 87, 999, "87%"},
      {231, 0, 0, "0%"},
      {1, 100, 12345, ""},
      {169, 100, 12345, ""},
      {0, 100, 1, ""},
  };
  // pt-BR groups thousands with a dot, as in "1.234 eventos".
  NoIdioma pt("pt-BR");
  for (const auto& c : casos)
    EXPECT_EQ(valor_do_atributo(c.id, c.atual, c.bruto), c.pt) << int{c.id};
}

TEST(ValorDoAtributo, NumerosNoIdiomaAtual) {
  {
    NoIdioma en("en");
    EXPECT_EQ(valor_do_atributo(9, 100, 12'345), "12,345 h");
    // Temperature text does not depend on the language.
    EXPECT_EQ(valor_do_atributo(194, 100, 2'621'478), "38 \u00B0C");
  }
  NoIdioma fr("fr");
  // French groups thousands with a narrow no-break space, U+202F, both for hours and inside count
  // messages.
  EXPECT_EQ(valor_do_atributo(9, 100, 12'345), "12\u202F345 h");
  EXPECT_NE(valor_do_atributo(5, 100, 12'345).find("12\u202F345"), std::string::npos);
}

TEST(TextoDoMotivo, ErroEntraComoTextoSemAgrupar) {
  NoIdioma pt("pt-BR");
  EXPECT_EQ(texto_do_motivo({"motivo-abrir", "1117"}),
            "O Windows não deixou abrir o disco (erro 1117).");
  EXPECT_EQ(texto_do_motivo({"motivo-admin", std::nullopt}),
            "Para ler a saúde dos discos, o Windows exige que o Kestrune esteja aberto como "
            "administrador.");
  // An unknown key comes back as the key itself.
  EXPECT_EQ(texto_do_motivo({"motivo-que-nao-existe", std::nullopt}), "motivo-que-nao-existe");
}

}  // namespace
}  // namespace saude
