#include "pasta_dados.hpp"

namespace app {

namespace {

std::filesystem::path base_da_pasta(const saude::Sistema& sistema) {
  if (auto v = sistema.variavel("APPDATA")) return *v;
  if (auto v = sistema.variavel("XDG_CONFIG_HOME")) return *v;
  if (auto v = sistema.variavel("HOME")) return std::filesystem::path(*v) / ".config";
  return ".";
}

}  // namespace

std::filesystem::path pasta_dados(const saude::Sistema& sistema) {
  return base_da_pasta(sistema) / "Talvenor" / "Kestrune";
}

}  // namespace app
