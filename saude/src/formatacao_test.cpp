/*
 * Tests for the formatting helpers: sizes, digit grouping, counted phrases, the conclusion phrase,
 * state names and dates. Most checks first set the current language with `NoIdioma`, which puts
 * pt-BR back when it goes out of scope. The expected strings pin both the wording of the pt-BR
 * catalogue and each language's number and date conventions.
 */
#include "saude/formatacao.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "frases_teste.hpp"
#include "saude/frases.hpp"

namespace saude {
namespace {

using teste::NoIdioma;

// Sizes use decimal units with at most one decimal place, rounded. For example, 999 bytes rounds
// to "1 KB", and 99'960'000 rounds up to "100 MB". Rounding never moves a value to the next unit:
// 999'999 stays "1000 KB". TB is the largest unit, so the largest uint64 gives "18446744 TB".
TEST(TamanhoLegivel, UnidadesPotenciasDeMilEUmaCasaNoMaximo) {
  struct Caso {
    uint64_t bytes;
    std::string_view pt, en;
  };
  const Caso casos[] = {
      {0, "0 KB", "0 KB"},
      {512, "0,5 KB", "0.5 KB"},
      {999, "1 KB", "1 KB"},
      {999'999, "1000 KB", "1000 KB"},
      {1'000'000, "1 MB", "1 MB"},
      {1'500'000'000, "1,5 GB", "1.5 GB"},
      {31'914'983'424, "31,9 GB", "31.9 GB"},
      {64'023'257'088, "64 GB", "64 GB"},
      {250'059'350'016, "250 GB", "250 GB"},
      {1'000'204'886'016, "1 TB", "1 TB"},
      {99'940'000, "99,9 MB", "99.9 MB"},
      {99'960'000, "100 MB", "100 MB"},
      {std::numeric_limits<uint64_t>::max(), "18446744 TB", "18446744 TB"},
  };
  for (const auto& c : casos) {
    {
      NoIdioma pt("pt-BR");
      EXPECT_EQ(tamanho_legivel(c.bytes), c.pt) << c.bytes;
    }
    NoIdioma en("en");
    EXPECT_EQ(tamanho_legivel(c.bytes), c.en) << c.bytes;
  }
}

// Languages that write 1.5 with a comma are de, fr, pt-PT, es and it. Those that use a point are
// ja and ar. Only the separator differs; the unit and rounding are the same.
TEST(TamanhoLegivel, SeparadorDecimalDeCadaIdioma) {
  const std::pair<std::string_view, std::string_view> casos[] = {
      {"de", "1,5 GB"}, {"fr", "1,5 GB"}, {"pt-PT", "1,5 GB"}, {"es", "1,5 GB"},
      {"it", "1,5 GB"}, {"ja", "1.5 GB"}, {"ar", "1.5 GB"},
  };
  for (const auto& [codigo, texto] : casos) {
    NoIdioma idioma(codigo);
    EXPECT_EQ(tamanho_legivel(1'500'000'000), texto) << codigo;
  }
}

// `agrupar_milhares` takes the language code as an argument and ignores the current language.
// Unknown or empty codes group with a point, like pt-BR. fr uses U+202F between groups. Numbers
// below 1000 get no separator.
TEST(AgruparMilhares, SeparadorDeCadaIdioma) {
  const std::pair<std::string_view, std::string_view> mil[] = {
      {"pt-BR", "1.000"},   {"pt-PT", "1.000"}, {"es", "1.000"}, {"de", "1.000"},
      {"it", "1.000"},      {"en", "1,000"},    {"ja", "1,000"}, {"ar", "1,000"},
      {"fr", "1\u202F000"}, {"xx", "1.000"},    {"", "1.000"},
  };
  for (const auto& [codigo, texto] : mil) {
    EXPECT_EQ(agrupar_milhares(codigo, 1000), texto) << codigo;
    EXPECT_EQ(agrupar_milhares(codigo, 999), "999") << codigo;
    EXPECT_EQ(agrupar_milhares(codigo, 0), "0") << codigo;
  }
  EXPECT_EQ(agrupar_milhares("en", 1234567), "1,234,567");
  EXPECT_EQ(agrupar_milhares("de", 123456), "123.456");
  EXPECT_EQ(agrupar_milhares("en", std::numeric_limits<uint64_t>::max()),
            "18,446,744,073,709,551,615");
  EXPECT_EQ(agrupar_milhares("fr", std::numeric_limits<uint64_t>::max()),
            "18\u202F446\u202F744\u202F073\u202F709\u202F551\u202F615");
}

// The variant is chosen by the number n, while the count shown is n already grouped for the
// current language.
TEST(FraseComContagem, EscolhePorNEMostraQtdAgrupado) {
  {
    NoIdioma pt("pt-BR");
    EXPECT_EQ(frase_com_contagem("sup-nao-leram", 1), "1 trecho não leu");
    EXPECT_EQ(frase_com_contagem("sup-nao-leram", 1234), "1.234 trechos não leram");
  }
  NoIdioma de("de");
  auto um = frase_com_contagem("sup-nao-leram", 1);
  auto muitos = frase_com_contagem("sup-nao-leram", 1234);
  EXPECT_NE(muitos.find("1.234"), std::string::npos) << muitos;
  // The expected text is the same as calling the engine with n=1234 and qtd "1.234".
  EXPECT_EQ(muitos, frase_do_motor("de", "sup-nao-leram", {{"n", 1234.0}, {"qtd", "1.234"}}));
  // With qtd "1" but n=2, the result differs from the n=1 phrase. This shows the variant follows n
  // and not the text of qtd.
  EXPECT_NE(um, frase_do_motor("de", "sup-nao-leram", {{"n", 2.0}, {"qtd", "1"}}));
}

// Failed chunks win over everything: with 2 failures and 5 slow chunks, only the failures are
// reported. Slow chunks come next. Interruption is mentioned only when both counts are zero.
TEST(FraseDeConclusao, FalhasPrimeiroDepoisLentosDepoisInterrupcao) {
  NoIdioma pt("pt-BR");
  EXPECT_EQ(frase_de_conclusao(0, 0, false), "Nenhum problema de leitura");
  EXPECT_EQ(frase_de_conclusao(0, 0, true), "Teste interrompido, nenhum problema até aqui");
  EXPECT_EQ(frase_de_conclusao(0, 3, true), "3 trechos lentos, nenhum erro");
  EXPECT_EQ(frase_de_conclusao(0, 1, false), "1 trecho lento, nenhum erro");
  EXPECT_EQ(frase_de_conclusao(2, 5, false), "2 trechos não leram");
  EXPECT_EQ(frase_de_conclusao(1, 0, true), "1 trecho não leu");
}

TEST(NomeDoEstado, UmaMensagemPorEstado) {
  NoIdioma pt("pt-BR");
  EXPECT_EQ(nome_do_estado(Estado::bom), "Bom");
  EXPECT_EQ(nome_do_estado(Estado::atencao), "Atenção");
  EXPECT_EQ(nome_do_estado(Estado::critico), "Crítico");
  EXPECT_EQ(nome_do_estado(Estado::sem_dados), "Sem informação");
}

// Seconds since the epoch are shown as a UTC date in the current language's order. The cases cover
// the last second of a day (86'399) against the next day, leap days in 2000 and 2024, 2100 not
// being a leap year, and a five-digit year after 9999.
TEST(DataNoIdioma, DataUtcNoFormatoDoIdioma) {
  struct Caso {
    uint64_t segundos;
    std::string_view codigo, data;
  };
  const Caso casos[] = {
      {0, "pt-BR", "01/01/1970"},
      {0, "ja", "1970/01/01"},
      {86'399, "pt-BR", "01/01/1970"},
      {86'400, "pt-BR", "02/01/1970"},
      {951'782'400, "pt-BR", "29/02/2000"},
      {951'868'800, "pt-BR", "01/03/2000"},
      {1'700'000'000, "pt-BR", "14/11/2023"},
      {1'700'000'000, "en", "11/14/2023"},
      {1'700'000'000, "de", "14.11.2023"},
      {1'700'000'000, "ja", "2023/11/14"},
      {1'700'000'000, "fr", "14/11/2023"},
      {1'700'000'000, "ar", "14/11/2023"},
      {1'709'164'800, "en", "02/29/2024"},
      {4'102'444'800, "de", "01.01.2100"},
      {4'107'456'000, "pt-BR", "28/02/2100"},
      {4'107'542'400, "pt-BR", "01/03/2100"},
      {253'402'300'799, "ja", "9999/12/31"},
      {253'402'300'800, "ja", "10000/01/01"},
  };
  for (const auto& c : casos) {
    NoIdioma idioma(c.codigo);
    EXPECT_EQ(data_no_idioma(c.segundos), c.data) << c.segundos << ' ' << c.codigo;
  }
}

}  // namespace
}  // namespace saude
