#include "pasta_dados.hpp"

namespace app {

namespace {

std::filesystem::path base_da_pasta(const saude::Sistema& sistema) {
  if (auto v = sistema.variavel("APPDATA")) return *v;
  if (auto v = sistema.variavel("XDG_CONFIG_HOME")) return *v;
  if (auto v = sistema.variavel("HOME")) return std::filesystem::path(*v) / ".config";
  return ".";
}

const std::filesystem::path kPropria = std::filesystem::path("Talvenor") / "Kestrune";

}  // namespace

std::filesystem::path pasta_dados(const saude::Sistema& sistema) {
  return base_da_pasta(sistema) / kPropria;
}

saude::arquivos::PastaPropria subpasta_de_dados(const saude::Sistema& sistema,
                                                std::string_view nome) {
  return {base_da_pasta(sistema), kPropria / nome};
}

}  // namespace app
