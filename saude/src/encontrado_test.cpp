/*
 * Checks the text `valor_encontrado` gives each kind of parsed JSON value in error messages: null,
 * booleans, integers, floats, escaped strings and empty containers.
 */
#include "saude/encontrado.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace saude {
namespace {

TEST(ValorEncontrado, ComoOsErrosOMostram) {
  const std::pair<const char*, const char*> casos[] = {
      {"null", "null"},
      {"false", "boolean `false`"},
      {"-7", "integer `-7`"},
      {"18446744073709551615", "integer `18446744073709551615`"},
      {"-0.0", "floating point `-0.0`"},
      {"2.5e-7", "floating point `0.00000025`"},
      {"1e20", "floating point `100000000000000000000.0`"},
      {R"("a\"b\\c\n\u0007\u0085é")", R"(string "a\"b\\c\n\u{7}\u{85}é")"},
      {"{}", "map"},
      {"[]", "sequence"},
  };
  for (auto [json, texto] : casos) EXPECT_EQ(valor_encontrado(nlohmann::json::parse(json)), texto);
}

}  // namespace
}  // namespace saude
