#include "saude/json.hpp"

#include <charconv>
#include <cmath>

namespace saude {

void escrever_texto_json(std::string& s, std::string_view v) {
  static constexpr char kHex[] = "0123456789abcdef";
  s.push_back('"');
  for (char c : v) {
    switch (c) {
      case '"': s += "\\\""; break;
      case '\\': s += "\\\\"; break;
      case '\b': s += "\\b"; break;
      case '\f': s += "\\f"; break;
      case '\n': s += "\\n"; break;
      case '\r': s += "\\r"; break;
      case '\t': s += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          s += "\\u00";
          s.push_back(kHex[(c >> 4) & 0xF]);
          s.push_back(kHex[c & 0xF]);
        } else {
          s.push_back(c);
        }
    }
  }
  s.push_back('"');
}

std::string decimal(u128 v) {
  char digitos[40];
  char* p = digitos + sizeof digitos;
  do {
    *--p = static_cast<char>('0' + static_cast<int>(v % 10));
    v /= 10;
  } while (v != 0);
  return std::string(p, digitos + sizeof digitos);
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
  escrever_texto_json(s_, k);
  s_ += recuo_ > 0 ? ": " : ":";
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

void EscritorJson::abrir_objeto() { abrir('{'); }
void EscritorJson::fechar_objeto() { fechar('}'); }
void EscritorJson::abrir_lista() { abrir('['); }
void EscritorJson::fechar_lista() { fechar(']'); }

void EscritorJson::texto(std::string_view v) {
  antes_do_valor();
  escrever_texto_json(s_, v);
}

void EscritorJson::escrever_sem_sinal(u128 v) {
  antes_do_valor();
  s_ += decimal(v);
}

void EscritorJson::escrever_com_sinal(int64_t v) {
  antes_do_valor();
  if (v < 0) {
    s_.push_back('-');
    s_ += decimal(static_cast<u128>(-(v + 1)) + 1);
  } else {
    s_ += decimal(static_cast<u128>(v));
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
