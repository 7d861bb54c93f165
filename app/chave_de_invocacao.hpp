#pragma once
// The per-run key that the page must present with every request to the shell.
#include <cstdint>
#include <span>
#include <string>

namespace app {

// Z85 text of `bytes` (a multiple of 4 long): five characters for every four bytes.
std::string z85(std::span<const uint8_t> bytes);

// 16 bytes from the operating system's random source, in Z85: 20 characters.
// It lives in memory only. Ends the process when the random source fails: a
// guessable key would let any page reach the commands.
std::string chave_de_invocacao();

}  // namespace app
