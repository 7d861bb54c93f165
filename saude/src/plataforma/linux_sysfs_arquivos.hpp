/*
 * Small readers over a sysfs tree that report failure as absence: a file that cannot be opened,
 * text that is not a whole number, a path that does not resolve or a folder that cannot be listed
 * comes back as nullopt, empty text, false or an empty or partial list. Callers can then walk a
 * live /sys or a fake tree with the same code, and a missing file simply reads as unknown.
 */
#pragma once
// Reading sysfs files: the small helpers the enumeration (linux_sysfs.cpp) and
// the disks' identity (linux_identidade.cpp) share.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "linux_sysfs.hpp"

namespace saude::linux_::arquivos {

namespace fs = std::filesystem;

inline std::optional<std::string> ler_arquivo(const fs::path& caminho) {
  std::ifstream f(caminho, std::ios::binary);
  if (!f) return std::nullopt;
  // Reads the whole file in binary mode, so the text comes back with no newline translation.
  return std::string(std::istreambuf_iterator<char>(f), {});
}

inline bool espaco(char c) {
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Sysfs values end in a newline; trimming both ends lets "sda\n" compare equal to "sda".
inline std::string aparar(std::string_view s) {
  while (!s.empty() && espaco(s.front())) s.remove_prefix(1);
  while (!s.empty() && espaco(s.back())) s.remove_suffix(1);
  return std::string(s);
}

inline std::string ler_texto(const fs::path& caminho) {
  return aparar(ler_arquivo(caminho).value_or(""));
}

inline bool digito(char c) {
  return c >= '0' && c <= '9';
}

// The trimmed text must be all decimal digits: "512\n" gives 512, while "0x0" stops at 'x' and so
// fails the end check. Empty text and values past 2^64-1 also give nullopt.
inline std::optional<uint64_t> ler_numero(const fs::path& caminho) {
  const std::string texto = ler_texto(caminho);
  uint64_t n = 0;
  const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), n);
  if (texto.empty() || erro != std::errc() || fim != texto.data() + texto.size())
    return std::nullopt;
  return n;
}

inline bool existe(const fs::path& caminho) {
  std::error_code erro;
  return fs::exists(caminho, erro);
}

// Follows every link, so /sys/block/sda resolves to its folder under /sys/devices; a missing path
// gives nullopt.
inline std::optional<fs::path> resolver(const fs::path& caminho) {
  std::error_code erro;
  auto real = fs::canonical(caminho, erro);
  if (erro) return std::nullopt;
  return real;
}

inline std::vector<std::string> nomes_em(const fs::path& pasta) {
  std::vector<std::string> nomes;
  std::error_code erro;
  // An error, at opening or midway, ends the walk with whatever was gathered, so a missing folder
  // lists as empty.
  for (fs::directory_iterator it(pasta, erro), fim; !erro && it != fim; it.increment(erro)) {
    nomes.push_back(it->path().filename().string());
  }
  // Natural order keeps listings stable and numeric: nvme2n1 before nvme10n1.
  std::sort(nomes.begin(), nomes.end(), antes_em_ordem_natural);
  return nomes;
}

inline bool comeca_com(std::string_view s, std::string_view prefixo) {
  // substr clamps to the string, so a prefix longer than s simply compares unequal.
  return s.substr(0, prefixo.size()) == prefixo;
}

inline bool contem(std::string_view s, std::string_view parte) {
  return s.find(parte) != std::string_view::npos;
}

}  // namespace saude::linux_::arquivos
