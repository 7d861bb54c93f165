/*
 * Turns bytes that should be UTF-8 into valid UTF-8 and works on that text with ICU's UTF-8 macros
 * and case mapping. decodificar, sem_controles and aparar read ill-formed input as U+FFFD, codigos
 * rejects it, and inicio_incompleto tells how many final bytes to hold back until more arrive. No
 * state is kept between calls.
 */
#include "saude/utf8.hpp"

#include <unicode/ucasemap.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <memory>

namespace saude::utf8 {

// Each step reads one code point, or U+FFFD for an ill-formed subpart, and writes it back encoded.
// One bad byte becomes three, so the reserve is only a first guess.
std::string decodificar(std::span<const uint8_t> bytes) {
  std::string saida;
  saida.reserve(bytes.size());
  const auto* s = bytes.data();
  const auto n = static_cast<int32_t>(bytes.size());
  for (int32_t i = 0; i < n;) {
    UChar32 c;
    U8_NEXT_OR_FFFD(s, i, n, c);
    char buf[U8_MAX_LENGTH];
    int32_t k = 0;
    U8_APPEND_UNSAFE(buf, k, c);
    saida.append(buf, static_cast<size_t>(k));
  }
  return saida;
}

std::string sem_controles(std::string_view texto, Codificacao codificacao) {
  const auto* s = reinterpret_cast<const uint8_t*>(texto.data());
  const auto n = static_cast<int32_t>(texto.size());
  std::string saida;
  saida.reserve(texto.size());
  for (int32_t i = 0; i < n;) {
    UChar32 c;
    U8_NEXT_OR_FFFD(s, i, n, c);
    // C0 controls other than newline and tab, DEL and C1 code points are dropped. Invalid bytes
    // have already become U+FFFD and stay.
    const bool controle = (c < 0x20 && c != '\n' && c != '\t') || (c >= 0x7F && c <= 0x9F);
    if (controle) continue;
    char buf[U8_MAX_LENGTH];
    int32_t k = 0;
    U8_APPEND_UNSAFE(buf, k, c);
    for (const char b : std::string_view(buf, static_cast<size_t>(k))) {
      const auto byte = static_cast<uint8_t>(b);
      // An 8-bit terminal reads these bytes as C1 controls even inside a character, so U+65E5 (E6
      // 97 A5) leaves only E6 A5.
      if (codificacao == Codificacao::oito_bits && byte >= 0x80 && byte <= 0x9F) continue;
      saida.push_back(b);
    }
  }
  return saida;
}

// For "\xE2\x82": 0x82 is a trail byte, and 0xE2 needs two trails with only one following, so the
// result is 2. For "a\xC3\xA9" it is 0. At most three bytes are examined.
size_t inicio_incompleto(std::string_view bytes) {
  const auto* s = reinterpret_cast<const uint8_t*>(bytes.data());
  const size_t n = bytes.size();
  for (size_t atras = 1; atras <= std::min<size_t>(n, U8_MAX_LENGTH - 1); ++atras) {
    const uint8_t b = s[n - atras];
    if (U8_IS_TRAIL(b)) continue;
    // A lead byte whose sequence needs more than what follows it.
    return U8_IS_LEAD(b) && static_cast<size_t>(U8_COUNT_TRAIL_BYTES(b)) >= atras ? atras : 0;
  }
  return 0;
}

std::optional<std::u32string> codigos(std::string_view texto) {
  const auto* s = reinterpret_cast<const uint8_t*>(texto.data());
  const auto n = static_cast<int32_t>(texto.size());
  std::u32string saida;
  for (int32_t i = 0; i < n;) {
    UChar32 c;
    U8_NEXT(s, i, n, c);
    // A negative value means an ill-formed sequence, so one bad byte fails the whole text.
    if (c < 0) return std::nullopt;
    saida.push_back(static_cast<char32_t>(c));
  }
  return saida;
}

// The result points into texto, so it is valid only while the caller's buffer lives.
std::string_view aparar(std::string_view texto) {
  const auto* s = reinterpret_cast<const uint8_t*>(texto.data());
  int32_t inicio = 0;
  auto fim = static_cast<int32_t>(texto.size());
  while (inicio < fim) {
    int32_t depois = inicio;
    UChar32 c;
    U8_NEXT_OR_FFFD(s, depois, fim, c);
    if (!u_isUWhiteSpace(c)) break;
    inicio = depois;
  }
  while (fim > inicio) {
    int32_t antes = fim;
    UChar32 c;
    // Bounded by inicio, so the backward scan never reaches characters the forward scan kept.
    U8_PREV_OR_FFFD(s, inicio, antes, c);
    if (!u_isUWhiteSpace(c)) break;
    fim = antes;
  }
  return texto.substr(static_cast<size_t>(inicio), static_cast<size_t>(fim - inicio));
}

std::string maiusculas(std::string_view texto) {
  UErrorCode erro = U_ZERO_ERROR;
  // The root locale: the result must not depend on the user's language.
  std::unique_ptr<UCaseMap, decltype(&ucasemap_close)> mapa(ucasemap_open("", 0, &erro),
                                                            &ucasemap_close);
  // If ICU fails, the text comes back unchanged rather than partly upper-cased.
  if (U_FAILURE(erro)) return std::string(texto);
  const auto n = static_cast<int32_t>(texto.size());
  // Full upper-casing grows a text by at most three times.
  std::string saida(texto.size() * 3 + 1, '\0');
  auto k = ucasemap_utf8ToUpper(mapa.get(), saida.data(), static_cast<int32_t>(saida.size()),
                                texto.data(), n, &erro);
  if (U_FAILURE(erro)) return std::string(texto);
  saida.resize(static_cast<size_t>(k));
  return saida;
}

}  // namespace saude::utf8
