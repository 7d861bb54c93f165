#include "idioma_inicial.hpp"

#include <algorithm>

#include "saude/frases.hpp"
#include "texto_utf8.hpp"

namespace app {

namespace {

// Unicode White_Space.
bool espaco_branco(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

bool em_branco(std::string_view s) {
  auto codigos = codigos_utf8(s);
  return codigos && std::ranges::all_of(*codigos, espaco_branco);
}

}  // namespace

std::string idioma_escolhido(const saude::Sistema& sistema) {
  if (auto v = sistema.variavel("KESTRUNE_IDIOMA"); v && !em_branco(*v)) return *v;
  auto preferidos = sistema.idiomas_preferidos();
  return preferidos.empty() ? std::string() : preferidos.front();
}

void aplicar_idioma_inicial(const saude::Sistema& sistema) {
  saude::definir_idioma_atual(saude::idioma_suportado(idioma_escolhido(sistema)));
}

}  // namespace app
