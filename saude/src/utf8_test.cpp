#include "saude/utf8.hpp"

#include <gtest/gtest.h>

namespace saude {
namespace {

TEST(Utf8, DecodificarTrocaCadaSequenciaInvalidaPorUmaSubstituicao) {
  const struct {
    std::string bytes;
    std::string texto;
  } casos[] = {
      {"Disco \xC3\xA9", "Disco \xC3\xA9"},      // valid text unchanged
      {"a\xC3(b", "a\xEF\xBF\xBD(b"},            // lead byte without continuation
      {"ab\xE2\x82", "ab\xEF\xBF\xBD"},          // truncated at the end: one replacement
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // overlong: two
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate is not text
      {std::string("a\0b", 3), std::string("a\0b", 3)},          // NUL is a character
  };
  for (const auto& c : casos) EXPECT_EQ(utf8::decodificar(c.bytes), c.texto) << c.bytes;
}

// What a terminal is given: no sequence that moves the cursor, sets the
// terminal or makes it answer, in 7-bit or 8-bit form, and text unchanged. A
// terminal in an 8-bit locale takes every byte 0x80-0x9F for a C1 control,
// even one inside a valid UTF-8 character.
TEST(Utf8, SemControlesDeixaSoOTexto) {
  const struct {
    std::string bytes;
    std::string texto;
    std::string em_oito_bits;
  } casos[] = {
      {"erro: \xC3\xA9 \xE6\x97\xA5\n\tfim", "erro: \xC3\xA9 \xE6\x97\xA5\n\tfim",
       "erro: \xC3\xA9 \xE6\xA5\n\tfim"},                  // 0x97 inside a character
      {"\x1B]0;titulo\x07x", "]0;titulox", "]0;titulox"},  // ESC and BEL
      {"a\rb\bc\x7F", "abc", "abc"},                       // CR, backspace, DEL
      {"\xC2\x9B"
       "31m",
       "31m", "31m"},  // C1 CSI as a character
      {"\x9B"
       "31m",
       "\xEF\xBF\xBD"
       "31m",
       "\xEF\xBF\xBD"
       "31m"},  // C1 CSI as a raw byte
      {"\xC3\x9B"
       "31m",
       "\xC3\x9B"
       "31m",
       "\xC3"
       "31m"},                                           // CSI inside a valid character
      {"\xE2\x80\x9B\xC2\x80", "\xE2\x80\x9B", "\xE2"},  // U+201B, then C1 PAD
      {std::string("a\0b", 3), "ab", "ab"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(utf8::sem_controles(c.bytes, utf8::Codificacao::utf8), c.texto) << c.bytes;
    EXPECT_EQ(utf8::sem_controles(c.bytes, utf8::Codificacao::oito_bits), c.em_oito_bits)
        << c.bytes;
  }
}

TEST(Utf8, InicioIncompletoEsperaOResto) {
  const struct {
    std::string bytes;
    size_t guardados;
  } casos[] = {
      {"", 0},
      {"abc", 0},
      {"a\xC3", 1},
      {"a\xC3\xA9", 0},
      {"\xE2\x82", 2},
      {"\xF0\x9F\x98", 3},
      {"\xF0\x9F\x98\x80", 0},
      {"a\x82", 0},
      {"\xFF", 0},
  };
  for (const auto& c : casos) EXPECT_EQ(utf8::inicio_incompleto(c.bytes), c.guardados) << c.bytes;
}

TEST(Utf8, CodigosSoDeTextoBemFormado) {
  EXPECT_EQ(utf8::codigos("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"),
            std::u32string(U"a\u00E9\u20AC\U0001F600"));
  EXPECT_EQ(utf8::codigos(std::string("\0", 1)), std::u32string(1, U'\0'));
  for (std::string mal : {"\xC3", "a\xC3(", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80",
                          "\xF4\x90\x80\x80", "\x80", "\xFF"}) {
    EXPECT_EQ(utf8::codigos(mal), std::nullopt) << mal;
  }
}

TEST(Utf8, ApararTiraSoOsEspacosUnicodeDasPontas) {
  EXPECT_EQ(utf8::aparar("  ST2000 DM008\t\n"), "ST2000 DM008");
  EXPECT_EQ(utf8::aparar("\xC2\xA0"
                         "A\xE3\x80\x80"),
            "A");  // NO-BREAK and IDEOGRAPHIC SPACE
  EXPECT_EQ(utf8::aparar("    "), "");
  EXPECT_EQ(utf8::aparar(std::string("\0A\0", 3)), std::string("\0A\0", 3));  // NUL is not blank
}

TEST(Utf8, MaiusculasSemDependerDoIdioma) {
  EXPECT_EQ(utf8::maiusculas("c:"), "C:");
  EXPECT_EQ(utf8::maiusculas("stra\xC3\x9F"
                             "e"),
            "STRASSE");
  EXPECT_EQ(utf8::maiusculas("\xC3\xA9i"), "\xC3\x89I");  // no Turkish dotted I
  EXPECT_EQ(utf8::maiusculas(""), "");
}

}  // namespace
}  // namespace saude
