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

std::shared_ptr<const saude::arquivos::Dono> pessoa_dos_dados(const saude::Sistema& sistema) {
  return saude::arquivos::outra_pessoa(base_da_pasta(sistema));
}

saude::Retorno<bool, saude::ErroSo> tornar_se_dono_dos_dados(const saude::Sistema& sistema) {
  const auto pessoa = pessoa_dos_dados(sistema);
  if (!pessoa) return false;
  auto feito = saude::arquivos::tornar_se(*pessoa);
  if (!feito) return saude::falha(feito.erro());
  return true;
}

}  // namespace app
