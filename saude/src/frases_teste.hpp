#pragma once
// For tests: runs a block in one language and puts pt-BR back afterwards.
#include <string_view>

#include "saude/frases.hpp"

namespace saude::teste {

class NoIdioma {
 public:
  explicit NoIdioma(std::string_view codigo) { definir_idioma_atual(codigo); }
  ~NoIdioma() { definir_idioma_atual("pt-BR"); }
  NoIdioma(const NoIdioma&) = delete;
  NoIdioma& operator=(const NoIdioma&) = delete;
};

}  // namespace saude::teste
