#pragma once
// The engine's phrase catalogue: every text the core produces is a message of
// the catalogue `saude`, looked up by id with named arguments, in one of nine
// languages, falling back to pt-BR and then to the id itself.
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace saude {

// A named argument's value: a text, inserted unchanged, or a number, shown in
// plain decimal and used to choose a plural variant.
using ValorDaFrase = std::variant<std::string, double>;
using ArgumentosDaFrase = std::vector<std::pair<std::string, ValorDaFrase>>;

// The nine supported codes, in catalogue build order.
inline constexpr std::string_view kIdiomas[] = {"pt-BR", "pt-PT", "en", "es", "fr",
                                                "de",    "it",    "ja", "ar"};

// The message `id` in the language `codigo`. Never fails.
std::string frase_do_motor(std::string_view codigo, std::string_view id,
                           const ArgumentosDaFrase& argumentos = {});
// The same in the current language, read anew for this one text.
std::string frase_no_idioma_atual(std::string_view id, const ArgumentosDaFrase& argumentos = {});

// Any language tag to one of the nine codes (a constant; never allocated).
std::string_view idioma_suportado(std::string_view tag);

// The process-wide current language: "pt-BR" until the first write.
std::string_view idioma_atual();
// Stores a code; anything but one of kIdiomas is normalised by idioma_suportado.
void definir_idioma_atual(std::string_view codigo);

}  // namespace saude
