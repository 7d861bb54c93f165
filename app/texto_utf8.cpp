/*
 * Decodes UTF-8 into code points, failing on the first malformed sequence: comprimento reads the
 * sequence length from the lead byte, the loop checks that each following byte is a continuation
 * byte, and codigo_valido rejects overlong forms, surrogates and values past U+10FFFF.
 */
#include "texto_utf8.hpp"

namespace app {

namespace {

// The length of the sequence that starts with `c`; 0 for a byte that starts none.
size_t comprimento(unsigned char c) {
  if (c < 0x80) return 1;
  if ((c >> 5) == 0x6) return 2;
  if ((c >> 4) == 0xE) return 3;
  if ((c >> 3) == 0x1E) return 4;
  return 0;
}

bool codigo_valido(char32_t c, size_t n) {
  // Indexed by the sequence length; for example C0 80 decodes to 0, below 0x80, and is refused as
  // overlong.
  static constexpr char32_t kMenor[] = {0, 0, 0x80, 0x800, 0x10000};
  return c >= kMenor[n] && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
}

}  // namespace

std::optional<std::u32string> codigos_utf8(std::string_view texto) {
  std::u32string codigos;
  for (size_t i = 0; i < texto.size();) {
    auto c = static_cast<unsigned char>(texto[i]);
    size_t n = comprimento(c);
    if (n == 0 || i + n > texto.size()) return std::nullopt;
    // `0x7F >> n` keeps the lead byte's payload bits: for C3 A9, 0xC3 & 0x1F is 0x03, shifted left
    // 6 and joined with 0x29 gives U+00E9.
    char32_t codigo = n == 1 ? c : c & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
      auto seguinte = static_cast<unsigned char>(texto[i + k]);
      if ((seguinte & 0xC0) != 0x80) return std::nullopt;
      codigo = (codigo << 6) | (seguinte & 0x3F);
    }
    if (!codigo_valido(codigo, n)) return std::nullopt;
    codigos.push_back(codigo);
    i += n;
  }
  return codigos;
}

}  // namespace app
