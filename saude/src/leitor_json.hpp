#pragma once
// A strict pull reader of JSON text, for files whose every byte we must judge:
// it accepts exactly RFC 8259 (no byte-order mark, no comments, valid UTF-8,
// no lone surrogates), reads integers exactly (up to 64 bits, never through a
// double) and leaves the meaning of keys, duplicates included, to its caller.
// Every method returns false on anything it does not accept; the caller then
// gives up on the whole text, so the position after a failure means nothing.
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

namespace saude {

class LeitorJson {
 public:
  explicit LeitorJson(std::string_view texto) : t_(texto) {}

  // The first character of the next token, or '\0' at the end of the text.
  char proximo() {
    pular_espacos();
    return i_ < t_.size() ? t_[i_] : '\0';
  }
  // Bytes not read yet: a bound on what the rest of the text can hold.
  size_t restante() const { return t_.size() - i_; }
  // Only white space is left.
  bool terminou() {
    pular_espacos();
    return i_ == t_.size();
  }

  bool nulo();
  bool texto(std::string& saida);
  // An integer written without fraction or exponent, within T's range.
  template <std::integral T>
  bool inteiro(T& saida) {
    bool negativo = false;
    uint64_t magnitude = 0;
    if (!inteiro_sem_limite(negativo, magnitude)) return false;
    constexpr auto kMaximo = static_cast<uint64_t>(std::numeric_limits<T>::max());
    if (!negativo) {
      if (magnitude > kMaximo) return false;
      saida = static_cast<T>(magnitude);
    } else {
      if (std::is_unsigned_v<T> || magnitude > kMaximo + 1) return false;
      saida = static_cast<T>(-static_cast<int64_t>(magnitude - 1) - 1);
    }
    return true;
  }
  // Any well-formed value, of any kind and any depth.
  bool pular_valor();

  // An object: `membro(chave)` is called for each member with the reader at
  // the member's value, and must consume that value. Nesting through objeto and
  // lista costs call stack, so callers follow only the fixed shape of their
  // records and leave anything else to pular_valor.
  template <typename F>
  bool objeto(F&& membro) {
    if (!consumir('{')) return false;
    if (consumir('}')) return true;
    std::string com_escapes;
    std::string_view chave;
    do {
      if (!chave_e_dois_pontos(chave, com_escapes) || !membro(chave)) return false;
    } while (consumir(','));
    return consumir('}');
  }
  // An array: `elemento()` is called with the reader at each element.
  template <typename F>
  bool lista(F&& elemento) {
    if (!consumir('[')) return false;
    if (consumir(']')) return true;
    do {
      if (!elemento()) return false;
    } while (consumir(','));
    return consumir(']');
  }

 private:
  // Called before every token: inline, as pretty files are mostly indentation.
  void pular_espacos() {
    while (i_ < t_.size() &&
           (t_[i_] == ' ' || t_[i_] == '\n' || t_[i_] == '\r' || t_[i_] == '\t')) {
      ++i_;
    }
  }
  bool consumir(char c) {
    if (proximo() != c) return false;
    ++i_;
    return true;
  }
  bool palavra(std::string_view p);
  // A key and its colon. The key is seen in the text itself unless it has
  // escapes; then it is decoded into `com_escapes`.
  bool chave_e_dois_pontos(std::string_view& chave, std::string& com_escapes);
  bool escalar();
  bool digitos();
  bool numero();
  // An integer token whose magnitude fits 64 bits. "-0" is refused: readers
  // that keep the sign of zero take it for a real, not an integer.
  bool inteiro_sem_limite(bool& negativo, uint64_t& magnitude);
  bool escape(std::string& saida);
  bool unidade_utf16(uint32_t& u);

  std::string_view t_;
  size_t i_ = 0;
};

}  // namespace saude
