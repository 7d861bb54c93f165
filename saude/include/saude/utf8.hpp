#pragma once
// Text taken from outside (device replies, the environment, paths): bytes that
// should be UTF-8 but may not be, often padded with blanks. Decoding replaces
// each ill-formed sequence with U+FFFD (one per maximal ill-formed subpart, the
// Unicode recommendation), so every text the engine hands on is valid UTF-8.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace saude::utf8 {

// The bytes as valid UTF-8, ill-formed sequences replaced by U+FFFD.
std::string decodificar(std::span<const uint8_t> bytes);
inline std::string decodificar(std::string_view bytes) {
  return decodificar({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
}

// How a terminal reads the bytes it is given.
enum class Codificacao {
  utf8,
  // One character a byte (an 8-bit locale): 0x80-0x9F are C1 controls there.
  oito_bits,
};

// `texto` as a terminal that reads `codificacao` may be given it: UTF-8
// (ill-formed sequences replaced by U+FFFD) without any control character but
// line feed and tab (C0, DEL and C1 dropped), so that nothing in it can move
// the cursor, set the terminal or make it answer. For an 8-bit terminal the
// bytes 0x80-0x9F are dropped too, wherever they stand (`Û` is c3 9b, and
// 0x9B is CSI there), so the text is then UTF-8 no longer.
std::string sem_controles(std::string_view texto, Codificacao codificacao);

// How many bytes at the end of `bytes` start a UTF-8 sequence that the bytes
// still to come may complete: what a reader of a stream keeps for its next
// piece.
size_t inicio_incompleto(std::string_view bytes);

// The code points of `texto`, or nothing when it is not well-formed UTF-8
// (overlong forms, surrogates and values past U+10FFFF included).
std::optional<std::u32string> codigos(std::string_view texto);

// `texto` without Unicode White_Space at either end; an ill-formed byte is not
// white space.
std::string_view aparar(std::string_view texto);

// Full Unicode upper-casing, independent of the user's locale ("ß" becomes "SS").
std::string maiusculas(std::string_view texto);

}  // namespace saude::utf8
