#include "leitor_json.hpp"

#include <vector>

namespace saude {
namespace {

bool digito(char c) {
  return c >= '0' && c <= '9';
}
// A character that stands for itself inside a string.
bool ascii_simples(char c) {
  auto b = static_cast<unsigned char>(c);
  return b >= 0x20 && b < 0x80 && c != '"' && c != '\\';
}

int valor_hex(char c) {
  if (digito(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void anexar_utf8(std::string& s, uint32_t u) {
  if (u < 0x80) {
    s.push_back(static_cast<char>(u));
  } else if (u < 0x800) {
    s.push_back(static_cast<char>(0xC0 | (u >> 6)));
    s.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  } else if (u < 0x10000) {
    s.push_back(static_cast<char>(0xE0 | (u >> 12)));
    s.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
    s.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  } else {
    s.push_back(static_cast<char>(0xF0 | (u >> 18)));
    s.push_back(static_cast<char>(0x80 | ((u >> 12) & 0x3F)));
    s.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
    s.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  }
}

// Length of the well-formed UTF-8 sequence that starts at t[i] (a byte of 0x80
// or more), or 0: no overlong forms, no surrogates, nothing above U+10FFFF.
size_t sequencia_utf8(std::string_view t, size_t i) {
  auto byte = [&](size_t k) { return i + k < t.size() ? static_cast<uint8_t>(t[i + k]) : 0; };
  auto continuacao = [&](size_t k) { return (byte(k) & 0xC0) == 0x80; };
  uint8_t b0 = byte(0), b1 = byte(1);
  if (b0 >= 0xC2 && b0 <= 0xDF) return continuacao(1) ? 2 : 0;
  if (b0 >= 0xE0 && b0 <= 0xEF) {
    bool segundo_valido = (b0 == 0xE0)   ? b1 >= 0xA0 && b1 <= 0xBF
                          : (b0 == 0xED) ? b1 >= 0x80 && b1 <= 0x9F
                                         : continuacao(1);
    return segundo_valido && continuacao(2) ? 3 : 0;
  }
  if (b0 >= 0xF0 && b0 <= 0xF4) {
    bool segundo_valido = (b0 == 0xF0)   ? b1 >= 0x90 && b1 <= 0xBF
                          : (b0 == 0xF4) ? b1 >= 0x80 && b1 <= 0x8F
                                         : continuacao(1);
    return segundo_valido && continuacao(2) && continuacao(3) ? 4 : 0;
  }
  return 0;
}

}  // namespace

bool LeitorJson::palavra(std::string_view p) {
  pular_espacos();
  if (t_.substr(i_, p.size()) != p) return false;
  i_ += p.size();
  return true;
}

bool LeitorJson::nulo() {
  return palavra("null");
}

bool LeitorJson::unidade_utf16(uint32_t& u) {
  if (t_.size() - i_ < 4) return false;
  u = 0;
  for (int k = 0; k < 4; ++k) {
    int h = valor_hex(t_[i_++]);
    if (h < 0) return false;
    u = u << 4 | static_cast<uint32_t>(h);
  }
  return true;
}

// The escape after a backslash; a \u escape of a high surrogate must be
// followed by one of a low surrogate.
bool LeitorJson::escape(std::string& saida) {
  if (i_ == t_.size()) return false;
  char c = t_[i_++];
  switch (c) {
    case '"':
    case '\\':
    case '/':
      saida.push_back(c);
      return true;
    case 'b':
      saida.push_back('\b');
      return true;
    case 'f':
      saida.push_back('\f');
      return true;
    case 'n':
      saida.push_back('\n');
      return true;
    case 'r':
      saida.push_back('\r');
      return true;
    case 't':
      saida.push_back('\t');
      return true;
    case 'u':
      break;
    default:
      return false;
  }
  uint32_t u = 0;
  if (!unidade_utf16(u) || (u >= 0xDC00 && u <= 0xDFFF)) return false;
  if (u >= 0xD800 && u <= 0xDBFF) {
    uint32_t baixa = 0;
    if (t_.substr(i_, 2) != "\\u") return false;
    i_ += 2;
    if (!unidade_utf16(baixa) || baixa < 0xDC00 || baixa > 0xDFFF) return false;
    u = 0x10000 + ((u - 0xD800) << 10) + (baixa - 0xDC00);
  }
  anexar_utf8(saida, u);
  return true;
}

bool LeitorJson::texto(std::string& saida) {
  if (!consumir('"')) return false;
  saida.clear();
  while (i_ < t_.size()) {
    size_t inicio = i_;
    while (i_ < t_.size() && ascii_simples(t_[i_])) ++i_;
    saida.append(t_.substr(inicio, i_ - inicio));
    if (i_ == t_.size()) return false;
    char c = t_[i_];
    if (c == '"') {
      ++i_;
      return true;
    }
    if (c == '\\') {
      ++i_;
      if (!escape(saida)) return false;
      continue;
    }
    size_t n = sequencia_utf8(t_, i_);  // 0 for a control character too
    if (n == 0) return false;
    saida.append(t_.substr(i_, n));
    i_ += n;
  }
  return false;
}

bool LeitorJson::digitos() {
  size_t inicio = i_;
  while (i_ < t_.size() && digito(t_[i_])) ++i_;
  return i_ > inicio;
}

// The grammar of a JSON number: -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?
bool LeitorJson::numero() {
  pular_espacos();
  if (i_ < t_.size() && t_[i_] == '-') ++i_;
  if (i_ < t_.size() && t_[i_] == '0') {
    ++i_;
  } else if (!digitos()) {
    return false;
  }
  if (i_ < t_.size() && t_[i_] == '.') {
    ++i_;
    if (!digitos()) return false;
  }
  if (i_ < t_.size() && (t_[i_] == 'e' || t_[i_] == 'E')) {
    ++i_;
    if (i_ < t_.size() && (t_[i_] == '+' || t_[i_] == '-')) ++i_;
    if (!digitos()) return false;
  }
  return true;
}

// Digits are accumulated as they are scanned, rather than checking the number
// grammar first and converting after: integers are most of a history file.
bool LeitorJson::inteiro_sem_limite(bool& negativo, uint64_t& magnitude) {
  pular_espacos();
  negativo = i_ < t_.size() && t_[i_] == '-';
  if (negativo) ++i_;
  size_t inicio = i_;
  magnitude = 0;
  while (i_ < t_.size() && digito(t_[i_])) {
    if (__builtin_mul_overflow(magnitude, 10u, &magnitude) ||
        __builtin_add_overflow(magnitude, static_cast<unsigned>(t_[i_] - '0'), &magnitude)) {
      return false;
    }
    ++i_;
  }
  size_t n = i_ - inicio;
  if (n == 0 || (n > 1 && t_[inicio] == '0')) return false;  // no digits, or a leading zero
  if (i_ < t_.size() && (t_[i_] == '.' || t_[i_] == 'e' || t_[i_] == 'E')) return false;
  return !(negativo && magnitude == 0);
}

bool LeitorJson::chave_e_dois_pontos(std::string_view& chave, std::string& com_escapes) {
  if (!consumir('"')) return false;
  size_t inicio = i_;
  while (i_ < t_.size() && ascii_simples(t_[i_])) ++i_;
  if (i_ < t_.size() && t_[i_] == '"') {
    chave = t_.substr(inicio, i_ - inicio);
    ++i_;
  } else {
    i_ = inicio - 1;  // back to the opening quote, for the general reader
    if (!texto(com_escapes)) return false;
    chave = com_escapes;
  }
  return consumir(':');
}

// Nesting is kept on a stack of closing brackets rather than on the call stack,
// so that no depth of a skipped value can exhaust it.
bool LeitorJson::pular_valor() {
  std::vector<char> abertos;
  std::string_view chave;
  std::string com_escapes;
  for (;;) {
    char c = proximo();
    if (c == '{' || c == '[') {
      ++i_;
      char fecho = c == '{' ? '}' : ']';
      if (!consumir(fecho)) {
        abertos.push_back(fecho);
        if (fecho == '}' && !chave_e_dois_pontos(chave, com_escapes)) return false;
        continue;
      }
    } else if (!escalar()) {
      return false;
    }
    // A value is complete: close what it completes, up to the next element.
    for (;;) {
      if (abertos.empty()) return true;
      if (consumir(',')) {
        if (abertos.back() == '}' && !chave_e_dois_pontos(chave, com_escapes)) return false;
        break;
      }
      if (!consumir(abertos.back())) return false;
      abertos.pop_back();
    }
  }
}

bool LeitorJson::escalar() {
  switch (proximo()) {
    case '"': {
      std::string descartado;
      return texto(descartado);
    }
    case 't':
      return palavra("true");
    case 'f':
      return palavra("false");
    case 'n':
      return nulo();
    default:
      return numero();
  }
}

}  // namespace saude
