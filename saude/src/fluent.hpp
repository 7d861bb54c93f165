#pragma once
// A small subset of the Fluent message format, parser and formatter, with the
// plural rules taken from ICU's C API.
//
// What it reads:
//   # comment, ## group comment, ### resource comment
//   id = Text with { $name } placeables
//   id = { $n ->
//       [1] exactly one
//       [few] the language's "few" category
//      *[other] everything else
//   }
// Patterns are single lines; only a select expression spans lines. Lines end in
// LF or CRLF. Terms, message attributes, literals and functions are rejected as
// syntax errors, so a text that parses here means the same to any Fluent tool.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "saude/retorno.hpp"

struct UPluralRules;  // ICU's opaque handle

namespace saude::fluent {

struct ErroDeSintaxe {
  uint32_t linha = 0;   // from 1
  uint32_t coluna = 0;  // from 1, counted in code points
  std::string descricao;
  friend bool operator==(const ErroDeSintaxe&, const ErroDeSintaxe&) = default;
};

// "linha 3, coluna 7: <descricao>", one per error, joined by "; ".
std::string descrever(const std::vector<ErroDeSintaxe>& erros);

struct Elemento;
using Padrao = std::vector<Elemento>;

// A variant key: an exact number ([1]) or a name ([one], [other]).
using Chave = std::variant<double, std::string>;

struct Variante {
  Chave chave;
  Padrao padrao;
};

// One piece of a pattern: literal text, `{ $nome }` or `{ $nome -> variants }`.
struct Elemento {
  enum class Tipo { texto, variavel, selecao };
  Tipo tipo = Tipo::texto;
  std::string texto;                // the literal text, or the variable's name
  std::vector<Variante> variantes;  // selecao: in text order
  size_t padrao = 0;                // selecao: index of the `*` variant
};

struct Mensagem {
  std::string id;
  Padrao valor;
};

// The messages of one text, in text order. Ids may repeat here; a Pacote
// refuses the repeats.
struct Recurso {
  std::vector<Mensagem> mensagens;
};

// Parses a whole text. Every syntax error is reported, not only the first.
Retorno<Recurso, std::vector<ErroDeSintaxe>> analisar(std::string_view texto);

// An argument's value: a text is inserted as it is; a number is shown in plain
// decimal and chooses plural variants.
using Valor = std::variant<std::string, double>;
using Argumentos = std::vector<std::pair<std::string, Valor>>;

// "1", "0.5", "-3", "100000000000000000000": never an exponent, never a
// thousands separator, a full stop as decimal point.
std::string numero_em_texto(double n);

// The cardinal plural categories of one language. Built once, then read-only:
// one instance may serve any number of threads.
class RegrasDePlural {
 public:
  // `idioma` is a BCP 47 tag ("pt-BR", "ar"); fails with a description when
  // it is not one.
  static Retorno<RegrasDePlural, std::string> criar(std::string_view idioma);
  // "zero", "one", "two", "few", "many" or "other".
  std::string_view categoria(double n) const;

 private:
  struct Fechar {
    void operator()(UPluralRules* r) const;
  };
  explicit RegrasDePlural(UPluralRules* r) : regras_(r) {}
  std::unique_ptr<UPluralRules, Fechar> regras_;
};

// The messages of one language and its plural rules. Immutable once filled:
// formatting from many threads at once is safe.
class Pacote {
 public:
  static Retorno<Pacote, std::string> criar(std::string_view idioma);

  // Adds every message whose id is new; returns the ids that were already
  // there (their first definition stays).
  std::vector<std::string> adicionar(Recurso recurso);

  // The message's value, or nullptr.
  const Padrao* mensagem(std::string_view id) const;

  // Text is copied, `{ $x }` replaced by its argument, a select resolved by its
  // number (exact key first, then the plural category) or else by its default.
  // A missing argument is written as "{$x}"; formatting itself never fails.
  std::string formatar(const Padrao& padrao, const Argumentos& argumentos) const;

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  explicit Pacote(RegrasDePlural regras) : regras_(std::move(regras)) {}
  void escrever(const Padrao& padrao, const Argumentos& argumentos, std::string& saida) const;
  const Padrao& escolher(const Elemento& selecao, const Argumentos& argumentos) const;

  RegrasDePlural regras_;
  std::unordered_map<std::string, Padrao, Hash, std::equal_to<>> mensagens_;
};

}  // namespace saude::fluent
