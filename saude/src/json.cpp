#include "saude/json.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace saude {

namespace {

void escapar(std::string& s, char c) {
  static constexpr char kHex[] = "0123456789abcdef";
  switch (c) {
    case '"':
      s += "\\\"";
      break;
    case '\\':
      s += "\\\\";
      break;
    case '\b':
      s += "\\b";
      break;
    case '\f':
      s += "\\f";
      break;
    case '\n':
      s += "\\n";
      break;
    case '\r':
      s += "\\r";
      break;
    case '\t':
      s += "\\t";
      break;
    default:
      s += "\\u00";
      s.push_back(kHex[(c >> 4) & 0xF]);
      s.push_back(kHex[c & 0xF]);
  }
}

bool precisa_de_escape(char c) {
  return static_cast<unsigned char>(c) < 0x20 || c == '"' || c == '\\';
}

// Digits of v, written backwards from the end of a 40-byte buffer.
char* digitos(u128 v, char* fim) {
  char* p = fim;
  do {
    *--p = static_cast<char>('0' + static_cast<int>(v % 10));
    v /= 10;
  } while (v != 0);
  return p;
}

void anexar_decimal(std::string& s, u128 v) {
  char buf[40];
  if (v <= std::numeric_limits<uint64_t>::max()) {
    auto [fim, erro] = std::to_chars(buf, buf + sizeof buf, static_cast<uint64_t>(v));
    s.append(buf, fim);
  } else {
    s.append(digitos(v, buf + sizeof buf), buf + sizeof buf);
  }
}

}  // namespace

// Copies runs of plain characters in one go: history files are mostly such runs.
void escrever_texto_json(std::string& s, std::string_view v) {
  s.push_back('"');
  size_t inicio = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    if (!precisa_de_escape(v[i])) continue;
    s.append(v, inicio, i - inicio);
    escapar(s, v[i]);
    inicio = i + 1;
  }
  s.append(v, inicio);
  s.push_back('"');
}

std::string decimal(u128 v) {
  std::string s;
  anexar_decimal(s, v);
  return s;
}

size_t EscritorJson::largura_do_recuo() const {
  return recuo_ > 0 ? static_cast<size_t>(abertos_) * static_cast<size_t>(recuo_) : 0;
}

// Writes at most `maximo` bytes straight into the output through
// `escrever(char*) -> end`: one resize costs less than several small appends,
// and a pretty file is mostly such small pieces.
template <typename F>
void EscritorJson::anexar_direto(size_t maximo, F&& escrever) {
  size_t inicio = s_.size();
  s_.resize(inicio + maximo);
  char* fim = escrever(s_.data() + inicio);
  s_.resize(static_cast<size_t>(fim - s_.data()));
}

// The line break and indent of pretty output (nothing when compact), at p;
// it takes at most 1 + largura_do_recuo() bytes.
char* EscritorJson::nova_linha(char* p) const {
  if (recuo_ == 0) return p;
  *p++ = '\n';
  return std::fill_n(p, largura_do_recuo(), ' ');
}

// Separator and line break before a member or an element of the innermost
// container, at p: at most 2 + largura_do_recuo() bytes.
char* EscritorJson::antes_do_item(char* p) {
  if (!vazio_) *p++ = ',';
  vazio_ = false;
  return nova_linha(p);
}

// Called before every value: inside an array it writes the separator, after a
// key there is nothing to add.
void EscritorJson::antes_do_valor() {
  if (depois_da_chave_) {
    depois_da_chave_ = false;
  } else if (abertos_ > 0) {
    anexar_direto(2 + largura_do_recuo(), [&](char* p) { return antes_do_item(p); });
  }
}

void EscritorJson::chave(std::string_view k) {
  // Keys are the records' own field names, plain ASCII: nothing to escape.
  anexar_direto(2 + largura_do_recuo() + k.size() + 4, [&](char* p) {
    p = antes_do_item(p);
    *p++ = '"';
    p = std::copy(k.begin(), k.end(), p);
    *p++ = '"';
    *p++ = ':';
    if (recuo_ > 0) *p++ = ' ';
    return p;
  });
  depois_da_chave_ = true;
}

void EscritorJson::abrir(char c) {
  antes_do_valor();
  s_.push_back(c);
  ++abertos_;
  vazio_ = true;
}

void EscritorJson::fechar(char c) {
  bool estava_vazio = vazio_;
  --abertos_;
  vazio_ = false;  // the enclosing container now holds the one just closed
  anexar_direto(2 + largura_do_recuo(), [&](char* p) {
    if (!estava_vazio) p = nova_linha(p);
    *p++ = c;
    return p;
  });
}

void EscritorJson::abrir_objeto() {
  abrir('{');
}
void EscritorJson::fechar_objeto() {
  fechar('}');
}
void EscritorJson::abrir_lista() {
  abrir('[');
}
void EscritorJson::fechar_lista() {
  fechar(']');
}

void EscritorJson::texto(std::string_view v) {
  antes_do_valor();
  escrever_texto_json(s_, v);
}

void EscritorJson::escrever_sem_sinal(u128 v) {
  antes_do_valor();
  anexar_decimal(s_, v);
}

void EscritorJson::escrever_com_sinal(int64_t v) {
  antes_do_valor();
  if (v < 0) {
    s_.push_back('-');
    anexar_decimal(s_, static_cast<u128>(-(v + 1)) + 1);
  } else {
    anexar_decimal(s_, static_cast<u128>(v));
  }
}

void EscritorJson::real(double v) {
  if (!std::isfinite(v)) return nulo();
  antes_do_valor();
  char buf[32];
  auto [fim, erro] = std::to_chars(buf, buf + sizeof buf, v);
  s_.append(buf, fim);
}

void EscritorJson::booleano(bool v) {
  antes_do_valor();
  s_ += v ? "true" : "false";
}

void EscritorJson::nulo() {
  antes_do_valor();
  s_ += "null";
}

}  // namespace saude
