#pragma once
// The nine engine catalogue texts, built into the program (nothing is read from
// disk at run time). The table is in catalogue build order.
#include <span>
#include <string_view>

namespace saude {

struct TextoEmbutido {
  std::string_view codigo;
  std::string_view texto;
};

std::span<const TextoEmbutido> catalogos_embutidos();

}  // namespace saude
