/*
 * Tests the data folder's order of precedence over a fake system with a fixed user-database home,
 * and that each call rereads the environment and creates nothing on disk.
 */
#include "pasta_dados.hpp"

#include <gtest/gtest.h>

#include "comandos/apoio_test.hpp"

namespace app {
namespace {

TEST(PastaDados, SegueAPrimeiraVariavelDefinida) {
  struct Caso {
    std::map<std::string, std::string> ambiente;
    std::string pasta;
  };
  const Caso casos[] = {
      {{{"APPDATA", "/dados"}, {"XDG_CONFIG_HOME", "/xdg"}, {"HOME", "/h"}},
       "/dados/Talvenor/Kestrune"},
      {{{"APPDATA", "/dados/"}}, "/dados/Talvenor/Kestrune"},
      {{{"XDG_CONFIG_HOME", "/xdg"}, {"HOME", "/h"}}, "/xdg/Talvenor/Kestrune"},
      {{{"HOME", "/h"}}, "/h/.config/Talvenor/Kestrune"},
      // An empty or relative one is not used: the next one is.
      {{{"APPDATA", ""}, {"XDG_CONFIG_HOME", "/xdg"}}, "/xdg/Talvenor/Kestrune"},
      {{{"APPDATA", "dados"}, {"XDG_CONFIG_HOME", "."}, {"HOME", "/h"}},
       "/h/.config/Talvenor/Kestrune"},
      // Without a usable one, the user's home from the user database; never the
      // current folder.
      {{{"HOME", ""}}, "/casa/.config/Talvenor/Kestrune"},
      {{}, "/casa/.config/Talvenor/Kestrune"},
  };
  for (const auto& caso : casos) {
    teste::SistemaDeTeste sistema;
    sistema.ambiente = caso.ambiente;
    // The user-database home that pasta_pessoal falls back to when HOME is empty or unset, as the
    // last two cases show.
    sistema.casa = "/casa";
    EXPECT_EQ(pasta_dados(sistema).string(), caso.pasta);
  }
  // A relative HOME and no user-database home leave no base at all.
  teste::SistemaDeTeste sem_casa;
  sem_casa.ambiente["HOME"] = "h";
  // So only the relative part remains, with nothing in front of it.
  EXPECT_EQ(pasta_dados(sem_casa).string(), "Talvenor/Kestrune");
  EXPECT_EQ(subpasta_de_dados(sem_casa, "historico").base, "")
      << "an empty base, which the file helpers refuse";
}

TEST(PastaDados, LeOAmbienteACadaVezENadaCria) {
  teste::PastaTemporaria tmp;
  teste::SistemaDeTeste sistema;
  sistema.ambiente["APPDATA"] = tmp.caminho().string();
  EXPECT_EQ(pasta_dados(sistema), tmp.caminho() / "Talvenor" / "Kestrune");
  // Changing APPDATA between calls changes the answer at once, so nothing is cached.
  sistema.ambiente["APPDATA"] = "/outro";
  EXPECT_EQ(pasta_dados(sistema).string(), "/outro/Talvenor/Kestrune");
  // Resolving the path made no folder under the temporary base.
  EXPECT_FALSE(std::filesystem::exists(tmp.caminho() / "Talvenor"));
}

}  // namespace
}  // namespace app
