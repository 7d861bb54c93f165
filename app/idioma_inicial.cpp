#include "idioma_inicial.hpp"

#include <cstdint>
#include <string_view>

#include "saude/frases.hpp"

namespace app {

namespace {

// Unicode White_Space.
bool espaco_branco(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

// The code point at the start of `s` (valid UTF-8) and its length in bytes.
std::pair<char32_t, size_t> primeiro_codigo(std::string_view s) {
  auto b = [&](size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(s[i])); };
  char32_t c = b(0);
  if (c < 0x80) return {c, 1};
  if (c < 0xE0 && s.size() >= 2) return {((c & 0x1F) << 6) | (b(1) & 0x3F), 2};
  if (c < 0xF0 && s.size() >= 3)
    return {((c & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F), 3};
  if (s.size() >= 4) {
    return {((c & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F), 4};
  }
  return {c, 1};
}

bool em_branco(std::string_view s) {
  while (!s.empty()) {
    auto [c, n] = primeiro_codigo(s);
    if (!espaco_branco(c)) return false;
    s.remove_prefix(n);
  }
  return true;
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
