#pragma once
// Text taken from device replies: bytes that should be UTF-8 but may not be,
// padded with blanks. Decoding replaces each ill-formed sequence with U+FFFD
// (one per maximal ill-formed subpart, the Unicode recommendation), so every
// text the engine hands on is valid UTF-8.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace saude::utf8 {

// The bytes as valid UTF-8, ill-formed sequences replaced by U+FFFD.
std::string decodificar(std::span<const uint8_t> bytes);
inline std::string decodificar(std::string_view bytes) {
  return decodificar({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
}

// `texto` (valid UTF-8) without Unicode White_Space at either end.
std::string_view aparar(std::string_view texto);

// Full Unicode upper-casing, independent of the user's locale ("ß" becomes "SS").
std::string maiusculas(std::string_view texto);

}  // namespace saude::utf8
