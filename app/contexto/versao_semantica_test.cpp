/*
 * Checks that valid texts split into their parts, including UINT64_MAX as a major number and
 * leading zeros in build identifiers. Also checks that malformed texts are refused: leading zeros,
 * missing or extra parts, empty identifiers, bad characters, spaces, and numbers one past 64 bits.
 */
#include "contexto/versao_semantica.hpp"

#include <gtest/gtest.h>

namespace app::contexto {
namespace {

TEST(VersaoSemantica, ComponentesLidos) {
  EXPECT_EQ(ler_versao_semantica("0.1.1"), (VersaoSemantica{0, 1, 1, "", ""}));
  EXPECT_EQ(ler_versao_semantica("0.1.1-beta.2+build.5"),
            (VersaoSemantica{0, 1, 1, "beta.2", "build.5"}));
  EXPECT_EQ(ler_versao_semantica("0.1.1+007"), (VersaoSemantica{0, 1, 1, "", "007"}));
  EXPECT_EQ(ler_versao_semantica("1.0.0-x-y.0+a-b"), (VersaoSemantica{1, 0, 0, "x-y.0", "a-b"}));
  // The largest number that fits 64 bits is accepted; the refused list has the next value up, both
  // as the major and as the patch number.
  EXPECT_EQ(ler_versao_semantica("18446744073709551615.0.0")->maior, UINT64_MAX);
}

TEST(VersaoSemantica, TextosRecusados) {
  for (const char* texto : {"01.1.1",
                            "0.01.1",
                            "0.1.01",
                            "0.1.1-01",
                            "0.1",
                            "0.1.1-",
                            "0.1.1+",
                            "0.1.1 ",
                            " 0.1.1",
                            "0.1.1.1",
                            "0..1",
                            "",
                            "0.1.1-a..b",
                            "0.1.1+a_b",
                            "0.1.x",
                            "18446744073709551616.0.0",
                            "0.0.18446744073709551616",
                            "0.1.1-beta+",
                            "0.1.1+b+c",
                            "-0.1.1"}) {
    // Each text must give nothing; the message names the text that was wrongly accepted.
    EXPECT_FALSE(ler_versao_semantica(texto)) << texto;
  }
}

}  // namespace
}  // namespace app::contexto
