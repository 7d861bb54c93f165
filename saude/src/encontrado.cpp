/*
 * Builds the texts of type-mismatch errors for JSON input, shaped like "invalid type: <found>,
 * expected <what>". `valor_encontrado` names the kind of value found, and for scalars it also
 * quotes the value. Strings are quoted by `texto_citado`, which escapes quotes, backslashes,
 * common controls, other C0 controls, DEL and UTF-8 C1 controls. `ler_booleano` and `ler_texto`
 * return the value when the type matches and otherwise fail with that text.
 */
#include "saude/encontrado.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace saude {

namespace {

// Whether the UTF-8 sequence at `i` is a C1 control character (U+0080 to U+009F).
bool c1_em(std::string_view t, size_t i) {
  // In UTF-8, U+0080 to U+009F is the byte 0xC2 followed by 0x80 to 0x9F. The bound check keeps a
  // trailing lone 0xC2 from reading past the end.
  return i + 1 < t.size() && static_cast<unsigned char>(t[i]) == 0xC2 &&
         static_cast<unsigned char>(t[i + 1]) >= 0x80 &&
         static_cast<unsigned char>(t[i + 1]) <= 0x9F;
}

void escapar_codigo(std::string& s, unsigned codigo) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "\\u{%x}", codigo);
  s += buf;
}

// A real as the error texts show it: every digit of the shortest exact form, never
// an exponent, and always a decimal point.
std::string real_encontrado(double d) {
  if (std::isnan(d)) return "NaN";
  if (std::isinf(d)) return d < 0 ? "-inf" : "inf";
  char buf[400];
  // Fixed format with no precision gives the shortest round-trip digits. The largest double needs
  // 309 integer digits and the smallest subnormal about 324 fractional ones, both under 400. For
  // example, 1e20 becomes "100000000000000000000.0" after the appended ".0".
  auto fim = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed).ptr;
  std::string s(buf, fim);
  if (s.find('.') == std::string::npos) s += ".0";
  return s;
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
        // Controls without a short escape, and DEL, are written by code.
        if (c < 0x20 || c == 0x7F) {
          escapar_codigo(s, c);
        } else if (c1_em(texto, i)) {
          escapar_codigo(s, static_cast<unsigned char>(texto[++i]));
        } else {
          s.push_back(static_cast<char>(c));
        }
    }
  }
  s.push_back('"');
  return s;
}

std::string valor_encontrado(const nlohmann::json& v) {
  using nlohmann::json;
  switch (v.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return v.get<bool>() ? "boolean `true`" : "boolean `false`";
    case json::value_t::number_integer:
      // Signed and unsigned JSON numbers both read as "integer".
      return "integer `" + std::to_string(v.get<int64_t>()) + "`";
    case json::value_t::number_unsigned:
      return "integer `" + std::to_string(v.get<uint64_t>()) + "`";
    case json::value_t::number_float:
      return "floating point `" + real_encontrado(v.get<double>()) + "`";
    case json::value_t::string:
      return "string " + texto_citado(v.get_ref<const std::string&>());
    case json::value_t::array:
      return "sequence";
    case json::value_t::object:
      return "map";
    case json::value_t::binary:
      return "byte array";
    // Discarded values fall through to the "unit value" text below.
    case json::value_t::discarded:
      break;
  }
  return "unit value";
}

std::string tipo_invalido(const nlohmann::json& v, std::string_view esperado) {
  return "invalid type: " + valor_encontrado(v) + ", expected " + std::string(esperado);
}

Retorno<bool, std::string> ler_booleano(const nlohmann::json& v) {
  if (v.is_boolean()) return v.get<bool>();
  return falha(tipo_invalido(v, "a boolean"));
}

Retorno<std::string, std::string> ler_texto(const nlohmann::json& v) {
  if (v.is_string()) return v.get<std::string>();
  return falha(tipo_invalido(v, "a string"));
}

}  // namespace saude
