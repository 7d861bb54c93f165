#pragma once
// How error texts show what they were given: "invalid type: integer `-1`,
// expected u32", "panicked with message \"x\"". One wording for the engine's
// readers and the commands' argument errors alike.
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

#include "saude/retorno.hpp"

namespace saude {

// `texto` in double quotes: the quote, the backslash, tab, carriage return,
// line feed and NUL as backslash sequences, every other control character as
// \u{hex}; everything else unchanged.
std::string texto_citado(std::string_view texto);

// What a value is: "null", "boolean `true`", "integer `-1`", "floating point
// `1.0`" (every digit, never an exponent), "string \"x\"", "sequence", "map".
std::string valor_encontrado(const nlohmann::json& v);

// "invalid type: " what `v` is ", expected " `esperado`.
std::string tipo_invalido(const nlohmann::json& v, std::string_view esperado);

// The boolean or the string that `v` holds, or the invalid-type text that
// expects "a boolean" or "a string".
Retorno<bool, std::string> ler_booleano(const nlohmann::json& v);
Retorno<std::string, std::string> ler_texto(const nlohmann::json& v);

}  // namespace saude
