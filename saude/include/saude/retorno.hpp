#pragma once
// Errors as values: a function that can fail returns Retorno<T, E>, holding
// either its value or the reason it failed. Nothing in the engine throws across
// a module boundary.
#include <cstdint>
#include <utility>
#include <variant>

namespace saude {

// An operating-system error, as a Windows error code (the engine judges disks by
// these codes: 5 is "access denied", 2 "not found", 87 "bad parameter"...). Other
// platforms translate their own codes into these at the seam.
struct ErroSo {
  uint32_t codigo = 0;
  friend bool operator==(const ErroSo&, const ErroSo&) = default;
};

template <typename E>
struct Falha {
  E erro;
};

template <typename E>
Falha<std::decay_t<E>> falha(E&& erro) {
  return {std::forward<E>(erro)};
}

// The value of a Retorno that carries nothing on success.
using Vazio = std::monostate;

template <typename T, typename E>
class Retorno {
 public:
  Retorno(T valor) : estado_(std::in_place_index<0>, std::move(valor)) {}
  template <typename F>
  Retorno(Falha<F> f) : estado_(std::in_place_index<1>, std::move(f.erro)) {}

  bool ok() const { return estado_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& valor() & { return std::get<0>(estado_); }
  const T& valor() const& { return std::get<0>(estado_); }
  T&& valor() && { return std::get<0>(std::move(estado_)); }
  const E& erro() const { return std::get<1>(estado_); }

 private:
  std::variant<T, E> estado_;
};

}  // namespace saude
