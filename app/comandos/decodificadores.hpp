#pragma once
// The argument decoders of the commands. Each takes the command's arguments and
// one key, and gives the decoded value or the whole error text that the command
// answers: "invalid args `KEY` for command `CMD`: " and the reason.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "saude/retorno.hpp"
#include "saude/superficie.hpp"

namespace app {

// What the page sent: a JSON value (normally an object of arguments) or a raw
// byte payload, which no command of ours takes.
using Argumentos = std::variant<nlohmann::json, std::vector<uint8_t>>;

struct Chamada {
  std::string_view comando;
  const Argumentos& argumentos;
};

template <typename T>
using Decodificado = saude::Retorno<T, std::string>;

Decodificado<uint32_t> decodificar_u32(const Chamada& c, std::string_view chave);
Decodificado<bool> decodificar_booleano(const Chamada& c, std::string_view chave);
Decodificado<std::string> decodificar_texto(const Chamada& c, std::string_view chave);
// Absent or null is none; an empty string is an empty text, not none.
Decodificado<std::optional<std::string>> decodificar_texto_opcional(const Chamada& c,
                                                                    std::string_view chave);
Decodificado<saude::ModoTeste> decodificar_modo(const Chamada& c, std::string_view chave);
// Absent or null is none; else a surface-test result as an object or a 13-element array.
Decodificado<std::optional<saude::Resultado>> decodificar_resultado(const Chamada& c,
                                                                    std::string_view chave);

}  // namespace app
