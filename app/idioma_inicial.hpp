#pragma once
// The language the program starts in, before the interface sends its own choice.
#include <string>

#include "saude/plataforma.hpp"

namespace app {

// KESTRUNE_IDIOMA as read, untrimmed, when it is set and not blank; else the
// user's first preferred language; else empty (which means pt-BR).
std::string idioma_escolhido(const saude::Sistema& sistema);
// Stores the chosen language, normalised to a supported one, as the current language.
void aplicar_idioma_inicial(const saude::Sistema& sistema);

}  // namespace app
