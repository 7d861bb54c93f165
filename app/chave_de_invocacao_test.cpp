/*
 * Checks Z85 on known groups, and checks that each generated key has 20 alphabet characters and
 * differs between calls.
 */
#include "chave_de_invocacao.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace app {
namespace {

TEST(ChaveDeInvocacao, Z85DoExemplo) {
  const uint8_t bytes[] = {0x86, 0x4F, 0xD2, 0x6F, 0xB5, 0x59, 0xF7, 0x5B};
  EXPECT_EQ(z85(bytes), "HelloWorld");
  const uint8_t extremos[] = {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
  // Four zero bytes give index 0 five times, the group 00000.
  EXPECT_EQ(z85(extremos), "00000%nSc0");
}

TEST(ChaveDeInvocacao, VinteCaracteresDoAlfabetoENovaACadaVez) {
  constexpr std::string_view kAlfabeto =
      "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.-:+=^!/*?&<>()[]{}@%$#";
  const std::string a = chave_de_invocacao();
  const std::string b = chave_de_invocacao();
  EXPECT_EQ(a.size(), 20u);
  EXPECT_EQ(a.find_first_not_of(kAlfabeto), std::string::npos) << a;
  EXPECT_NE(a, b);
}

}  // namespace
}  // namespace app
