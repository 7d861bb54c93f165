#include "saude/json.hpp"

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

void EscritorJson::nova_linha() {
  s_.push_back('\n');
  s_.append(vazio_.size() * static_cast<size_t>(recuo_), ' ');
}

// Called before every value: inside an array it writes the separator, after a
// key there is nothing to add.
void EscritorJson::antes_do_valor() {
  if (depois_da_chave_) {
    depois_da_chave_ = false;
    return;
  }
  if (vazio_.empty()) return;
  if (!vazio_.back()) s_.push_back(',');
  vazio_.back() = false;
  if (recuo_ > 0) nova_linha();
}

void EscritorJson::chave(std::string_view k) {
  if (!vazio_.back()) s_.push_back(',');
  vazio_.back() = false;
  if (recuo_ > 0) nova_linha();
  // Keys are the records' own field names, plain ASCII: nothing to escape.
  s_.push_back('"');
  s_.append(k);
  s_.append(recuo_ > 0 ? "\": " : "\":");
  depois_da_chave_ = true;
}

void EscritorJson::abrir(char c) {
  antes_do_valor();
  s_.push_back(c);
  vazio_.push_back(true);
}

void EscritorJson::fechar(char c) {
  bool estava_vazio = vazio_.back();
  vazio_.pop_back();
  if (recuo_ > 0 && !estava_vazio) nova_linha();
  s_.push_back(c);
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
