#include "comandos/texto_citado.hpp"

#include <cstdio>

namespace app {

namespace {

// Whether the UTF-8 sequence at `i` is a C1 control character (U+0080 to U+009F).
bool c1_em(std::string_view t, size_t i) {
  // U+0080 to U+009F are encoded as C2 80 to C2 9F, so the second byte equals the code point; the
  // i + 1 check keeps a lone C2 at the end from reading past the text.
  return i + 1 < t.size() && static_cast<unsigned char>(t[i]) == 0xC2 &&
         static_cast<unsigned char>(t[i + 1]) >= 0x80 &&
         static_cast<unsigned char>(t[i + 1]) <= 0x9F;
}

void escapar_codigo(std::string& s, unsigned codigo) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "\\u{%x}", codigo);
  s += buf;
}

}  // namespace

std::string texto_citado(std::string_view texto) {
  std::string s = "\"";
  for (size_t i = 0; i < texto.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(texto[i]);
    switch (c) {
      case '"':
        s += "\\\"";
        break;
      case '\\':
        s += "\\\\";
        break;
      case '\t':
        s += "\\t";
        break;
      case '\r':
        s += "\\r";
        break;
      case '\n':
        s += "\\n";
        break;
      case '\0':
        s += "\\0";
        break;
      default:
        if (c < 0x20 || c == 0x7F) {
          escapar_codigo(s, c);
        } else if (c1_em(texto, i)) {
          escapar_codigo(s, static_cast<unsigned char>(texto[++i]));
        } else {
          // Bytes 0x80 and above that are not a C1 lead are copied, so a lone C2 at the end is
          // copied too.
          s.push_back(static_cast<char>(c));
        }
    }
  }
  s.push_back('"');
  return s;
}

}  // namespace app
