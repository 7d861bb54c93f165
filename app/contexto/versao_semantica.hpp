#pragma once
// Semantic version texts: MAJOR.MINOR.PATCH[-PRE][+BUILD].
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace app::contexto {

struct VersaoSemantica {
  uint64_t maior = 0;
  uint64_t menor = 0;
  uint64_t correcao = 0;
  std::string pre_lancamento;  // empty when absent
  std::string compilacao;      // empty when absent
  friend bool operator==(const VersaoSemantica&, const VersaoSemantica&) = default;
};

// Nothing when `texto` is not a semantic version: each number one or more
// digits without a leading zero that fits 64 bits; pre-release identifiers
// non-empty runs of [0-9A-Za-z-], numeric ones without a leading zero; build
// identifiers the same, leading zeros allowed; nothing after them.
std::optional<VersaoSemantica> ler_versao_semantica(std::string_view texto);

}  // namespace app::contexto
