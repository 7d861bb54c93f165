#include "caminhos.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace saude::caminhos {

namespace {

constexpr std::string_view kPrefixoDoDispositivo = "\\\\.\\";

// With two ranges, std::ranges::equal also fails when the lengths differ.
bool mesmo_texto_sem_caixa(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

std::optional<uint32_t> numero_do_disco(std::string_view caminho) {
  constexpr std::string_view kDisco = "PhysicalDrive";
  if (!caminho.starts_with(kPrefixoDoDispositivo)) return std::nullopt;
  caminho.remove_prefix(kPrefixoDoDispositivo.size());
  // Requiring more than the word alone rejects "PhysicalDrive" with no digits.
  if (caminho.size() <= kDisco.size() ||
      !mesmo_texto_sem_caixa(caminho.substr(0, kDisco.size()), kDisco)) {
    return std::nullopt;
  }
  const auto digitos = caminho.substr(kDisco.size());
  // "0" passes, but "07" does not.
  if (digitos.size() > 1 && digitos[0] == '0') return std::nullopt;
  uint32_t n = 0;
  auto [fim, erro] = std::from_chars(digitos.data(), digitos.data() + digitos.size(), n);
  // This rejects trailing text such as "3x" and values too big for uint32_t.
  if (erro != std::errc() || fim != digitos.data() + digitos.size()) return std::nullopt;
  return n;
}

std::optional<char> letra_do_volume(std::string_view caminho) {
  if (!caminho.starts_with(kPrefixoDoDispositivo)) return std::nullopt;
  caminho.remove_prefix(kPrefixoDoDispositivo.size());
  // Only a letter and a colon are accepted, so "C:\" is refused.
  if (caminho.size() != 2 || caminho[1] != ':' ||
      !std::isalpha(static_cast<unsigned char>(caminho[0]))) {
    return std::nullopt;
  }
  return static_cast<char>(std::toupper(static_cast<unsigned char>(caminho[0])));
}

}  // namespace saude::caminhos
