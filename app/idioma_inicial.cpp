#include "idioma_inicial.hpp"

#include "saude/frases.hpp"
#include "saude/utf8.hpp"

namespace app {

namespace {

// The variable decides only when it is valid UTF-8 and something remains
// once the Unicode White_Space at both ends is removed.
bool conta(std::string_view s) {
  return saude::utf8::codigos(s) && !saude::utf8::aparar(s).empty();
}

}  // namespace

std::string idioma_escolhido(const saude::Sistema& sistema) {
  if (auto v = sistema.variavel("KESTRUNE_IDIOMA"); v && conta(*v)) return *v;
  auto preferidos = sistema.idiomas_preferidos();
  return preferidos.empty() ? std::string() : preferidos.front();
}

void aplicar_idioma_inicial(const saude::Sistema& sistema) {
  saude::definir_idioma_atual(saude::idioma_suportado(idioma_escolhido(sistema)));
}

}  // namespace app
