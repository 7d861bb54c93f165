/*
 * Parses a semantic version from the right. The first '+' splits off the build part; then the
 * first '-' in what is left splits off the pre-release part; then two dots split the three
 * numbers. Each part is checked on its own, and any failure gives nothing.
 */
#include "contexto/versao_semantica.hpp"

#include <algorithm>

namespace app::contexto {

namespace {

bool so_digitos(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Only a run of two or more digits that starts with '0' counts; "0" alone is accepted.
bool zero_a_esquerda(std::string_view s) {
  return s.size() > 1 && s[0] == '0';
}

std::optional<uint64_t> numero(std::string_view s) {
  if (s.empty() || !so_digitos(s) || zero_a_esquerda(s)) return std::nullopt;
  uint64_t n = 0;
  for (char c : s) {
    const uint64_t d = static_cast<uint64_t>(c - '0');
    // Checked before multiplying. With n = 1844674407370955161, a digit of 5 gives UINT64_MAX and
    // is accepted, while 6 is rejected because (UINT64_MAX - 6) / 10 is 1844674407370955160.
    if (n > (UINT64_MAX - d) / 10) return std::nullopt;
    n = n * 10 + d;
  }
  return n;
}

bool caractere_de_identificador(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-';
}

// Dot-separated non-empty identifiers; numeric ones of a pre-release part
// take no leading zero.
bool identificadores_validos(std::string_view parte, bool pre_lancamento) {
  while (true) {
    // With no dot, substr takes the rest; a leading dot, a trailing dot or "a..b" gives an empty
    // identifier and fails.
    const size_t ponto = parte.find('.');
    const std::string_view id = parte.substr(0, ponto);
    if (id.empty() || !std::all_of(id.begin(), id.end(), caractere_de_identificador)) return false;
    if (pre_lancamento && so_digitos(id) && zero_a_esquerda(id)) return false;
    if (ponto == std::string_view::npos) return true;
    parte.remove_prefix(ponto + 1);
  }
}

}  // namespace

std::optional<VersaoSemantica> ler_versao_semantica(std::string_view texto) {
  VersaoSemantica v;
  // The first '+' is taken, so a second one falls inside the build identifiers and fails their
  // character check.
  const size_t mais = texto.find('+');
  if (mais != std::string_view::npos) {
    v.compilacao = texto.substr(mais + 1);
    if (!identificadores_validos(v.compilacao, false)) return std::nullopt;
    texto = texto.substr(0, mais);
  }
  // Searched only before the '+', so a '-' inside the build part is never taken for the start of a
  // pre-release part. Later '-' signs stay in the pre-release part, as in "x-y.0".
  const size_t menos = texto.find('-');
  if (menos != std::string_view::npos) {
    v.pre_lancamento = texto.substr(menos + 1);
    if (!identificadores_validos(v.pre_lancamento, true)) return std::nullopt;
    texto = texto.substr(0, menos);
  }
  const size_t p1 = texto.find('.');
  const size_t p2 = p1 == std::string_view::npos ? p1 : texto.find('.', p1 + 1);
  if (p2 == std::string_view::npos) return std::nullopt;
  auto maior = numero(texto.substr(0, p1));
  auto menor = numero(texto.substr(p1 + 1, p2 - p1 - 1));
  auto correcao = numero(texto.substr(p2 + 1));
  if (!maior || !menor || !correcao) return std::nullopt;
  v.maior = *maior;
  v.menor = *menor;
  v.correcao = *correcao;
  return v;
}

}  // namespace app::contexto
