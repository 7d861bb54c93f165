/*
 * Makes the per-run invoke key: it reads 16 random bytes from the kernel and encodes them as Z85,
 * each four bytes becoming five characters.
 */
#include "chave_de_invocacao.hpp"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace app {

namespace {

constexpr char kAlfabetoZ85[] =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.-:+=^!/*?&<>()[]{}@%$#";

// Fills `destino`, looping over short reads and interruptions; false on any other failure.
bool ler_aleatorios(std::span<uint8_t> destino) {
  while (!destino.empty()) {
    const ssize_t lidos = getrandom(destino.data(), destino.size(), 0);
    // An interrupted call is retried, and a short read moves past the bytes received and asks
    // again for the rest.
    if (lidos < 0 && errno == EINTR) continue;
    if (lidos <= 0) return false;
    destino = destino.subspan(static_cast<size_t>(lidos));
  }
  return true;
}

}  // namespace

std::string z85(std::span<const uint8_t> bytes) {
  std::string texto;
  // Bytes past the last full group of four produce no characters.
  for (size_t i = 0; i + 4 <= bytes.size(); i += 4) {
    uint32_t valor = uint32_t{bytes[i]} << 24 | uint32_t{bytes[i + 1]} << 16 |
                     uint32_t{bytes[i + 2]} << 8 | bytes[i + 3];
    char grupo[5];
    for (int j = 4; j >= 0; --j) {
      // Digits come out least significant first, so the group is filled from the right. 0xFFFFFFFF
      // is exactly 85 times 50529027, so its last character is alphabet[0].
      grupo[j] = kAlfabetoZ85[valor % 85];
      valor /= 85;
    }
    texto.append(grupo, 5);
  }
  return texto;
}

std::string chave_de_invocacao() {
  std::array<uint8_t, 16> bytes;
  if (!ler_aleatorios(bytes)) {
    std::fputs("the operating system's random source failed\n", stderr);
    std::abort();
  }
  return z85(bytes);
}

}  // namespace app
