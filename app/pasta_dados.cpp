/*
 * Decides where the program's own files live from the environment alone: APPDATA first, else the
 * configuration folder, with Talvenor/Kestrune appended. assumir_a_pessoa checks both bases before
 * the run goes on as the person it is for.
 */
#include "pasta_dados.hpp"

#include "saude/processos.hpp"

namespace app {

namespace {

std::filesystem::path base_da_pasta(const saude::Sistema& sistema) {
  // variavel_de_pasta decides which values count; as the tests show, an empty or relative APPDATA
  // falls through to the configuration folder.
  if (auto v = saude::variavel_de_pasta(sistema, "APPDATA")) return *v;
  // With no base at all, the empty path makes pasta_dados relative, e.g. "Talvenor/Kestrune".
  return pasta_de_configuracao(sistema).value_or(std::filesystem::path());
}

const std::filesystem::path kPropria = std::filesystem::path("Talvenor") / "Kestrune";

}  // namespace

std::optional<std::filesystem::path> pasta_de_configuracao(const saude::Sistema& sistema) {
  if (auto v = saude::variavel_de_pasta(sistema, "XDG_CONFIG_HOME")) return *v;
  if (auto casa = saude::pasta_pessoal(sistema)) return std::filesystem::path(*casa) / ".config";
  return std::nullopt;
}

std::filesystem::path pasta_dados(const saude::Sistema& sistema) {
  return base_da_pasta(sistema) / kPropria;
}

saude::arquivos::PastaPropria subpasta_de_dados(const saude::Sistema& sistema,
                                                std::string_view nome) {
  // Base and relative part are kept apart, so the helpers can walk each component below the base
  // separately.
  return {base_da_pasta(sistema), kPropria / nome};
}

saude::Retorno<saude::Vazio, std::string> assumir_a_pessoa(const saude::Sistema& sistema,
                                                           const std::filesystem::path& programa,
                                                           char* const argv[]) {
  // value_or("") passes an empty path when there is no configuration folder; the first refused
  // base ends the call.
  for (const auto& base : {base_da_pasta(sistema), pasta_de_configuracao(sistema).value_or("")}) {
    auto conferida = saude::arquivos::conferir_base(base);
    if (!conferida) {
      return saude::falha("the folder " + base.string() +
                          " does not belong to the user this run is for (the owner of HOME): " +
                          saude::texto_do_erro_so(sistema, conferida.erro()));
    }
  }
  // Reached only once every base has passed the check.
  auto seguida = saude::processos::seguir_como_a_pessoa(programa, argv);
  if (!seguida) {
    return saude::falha("could not run as the user this run is for: " +
                        saude::texto_do_erro_so(sistema, seguida.erro()));
  }
  return saude::Vazio{};
}

}  // namespace app
