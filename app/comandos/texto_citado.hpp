#pragma once
#include <string>
#include <string_view>

namespace app {

// `texto` in double quotes, as error texts quote what they were given: the quote,
// the backslash, tab, carriage return, line feed and NUL as backslash sequences,
// every other control character as \u{hex}; everything else unchanged.
std::string texto_citado(std::string_view texto);

}  // namespace app
