#pragma once
// Arguments that several kestrune-motor subcommands read the same way.
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

namespace motor {

// A disk number as typed: decimal digits only, within 32 bits.
inline std::optional<uint32_t> numero_do_disco(std::string_view texto) {
  uint32_t n = 0;
  const char* fim = texto.data() + texto.size();
  auto r = std::from_chars(texto.data(), fim, n);
  if (r.ec != std::errc() || r.ptr != fim) return std::nullopt;
  return n;
}

}  // namespace motor
