#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace app {

// The code points of `texto`, or nothing when it is not well-formed UTF-8
// (overlong forms, surrogates and values past U+10FFFF included).
std::optional<std::u32string> codigos_utf8(std::string_view texto);

}  // namespace app
