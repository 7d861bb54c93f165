#pragma once
// Our own JSON writer: compact (command replies) or pretty with a fixed indent
// (history files). It exists because the records carry 128-bit counters, which
// must be written as plain numbers with every digit.
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "saude/registros.hpp"

namespace saude {

class EscritorJson {
 public:
  // recuo 0 writes compact JSON; recuo > 0 puts each member and element on its
  // own line, indented by that many spaces per level.
  explicit EscritorJson(std::string& saida, int recuo = 0) : s_(saida), recuo_(recuo) {}

  void abrir_objeto();
  void fechar_objeto();
  void abrir_lista();
  void fechar_lista();
  // Starts a member of the open object: separator, the key and a colon. Keys are
  // field names of our own records and are written without escaping.
  void chave(std::string_view k);

  void texto(std::string_view v);
  void inteiro(std::integral auto v) {
    if constexpr (std::is_same_v<decltype(v), bool>) {
      booleano(v);
    } else if constexpr (std::is_signed_v<decltype(v)>) {
      escrever_com_sinal(static_cast<int64_t>(v));
    } else {
      escrever_sem_sinal(static_cast<u128>(v));
    }
  }
  void inteiro(u128 v) { escrever_sem_sinal(v); }
  // The shortest decimal form that reads back to the same value; null when not finite.
  void real(double v);
  void booleano(bool v);
  void nulo();

  template <typename T>
  void opcional(const std::optional<T>& v) {
    if (!v) {
      nulo();
    } else if constexpr (std::is_same_v<T, std::string>) {
      texto(*v);
    } else if constexpr (std::is_same_v<T, bool>) {
      booleano(*v);
    } else {
      inteiro(*v);
    }
  }

  // Shorthands for one member: chave(k) followed by the value.
  void campo_texto(std::string_view k, std::string_view v) {
    chave(k);
    texto(v);
  }
  void campo_booleano(std::string_view k, bool v) {
    chave(k);
    booleano(v);
  }
  void campo_inteiro(std::string_view k, auto v) {
    chave(k);
    inteiro(v);
  }
  template <typename T>
  void campo_opcional(std::string_view k, const std::optional<T>& v) {
    chave(k);
    opcional(v);
  }

 private:
  void antes_do_valor();
  char* antes_do_item(char* p);
  void abrir(char c);
  void fechar(char c);
  char* nova_linha(char* p) const;
  size_t largura_do_recuo() const;
  template <typename F>
  void anexar_direto(size_t maximo, F&& escrever);
  void escrever_sem_sinal(u128 v);
  void escrever_com_sinal(int64_t v);

  std::string& s_;
  int recuo_;
  int abertos_ = 0;  // containers open around the next value
  // Nothing written yet in the innermost open container. The outer ones need
  // no flag: each holds at least the container still open inside it.
  bool vazio_ = false;
  bool depois_da_chave_ = false;
};

// Appends `v` as a JSON string: quote and backslash escaped, \b \f \n \r \t, other
// control characters as \u00xx, everything else (non-ASCII too) as its UTF-8 bytes.
void escrever_texto_json(std::string& s, std::string_view v);
// Decimal digits of an unsigned 128-bit number (up to 39).
std::string decimal(u128 v);

// The exam list as one compact JSON array (reply of `exames`).
std::string exames_para_json(std::vector<Exame> exames);
std::vector<Exame> clonar_exames(const std::vector<Exame>& exames);

void escrever_estado(EscritorJson& j, Estado e);
void escrever_resumo(EscritorJson& j, const Resumo& r);
void escrever_temperatura(EscritorJson& j, const std::optional<int32_t>& t);
void escrever_vida_restante(EscritorJson& j, const std::optional<uint8_t>& v);
// Appends the compact object {"quando":..,"estado":..,"resumo":{..}} to `s`.
void registro_para_json(const Registro& r, std::string& s);
// One member of an object being written compactly: the record or null.
void escrever_registro_opcional(EscritorJson& j, std::string_view k,
                                const std::optional<Registro>& r);
// The same record as a value (inside an array or after a key).
void escrever_registro(EscritorJson& j, const Registro& r);
// The compact objects of a disk's identity and of its health reading, as the
// exam record carries them (also printed alone by the developer tools).
void escrever_disco(EscritorJson& j, const Disco& d);
void escrever_leitura(EscritorJson& j, const Leitura& l);

}  // namespace saude
