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
      {{{"APPDATA", ""}, {"XDG_CONFIG_HOME", "/xdg"}}, "Talvenor/Kestrune"},
      {{{"XDG_CONFIG_HOME", "/xdg"}, {"HOME", "/h"}}, "/xdg/Talvenor/Kestrune"},
      {{{"HOME", "/h"}}, "/h/.config/Talvenor/Kestrune"},
      {{{"HOME", ""}}, ".config/Talvenor/Kestrune"},
      {{}, "./Talvenor/Kestrune"},
  };
  for (const auto& caso : casos) {
    teste::SistemaDeTeste sistema;
    sistema.ambiente = caso.ambiente;
    EXPECT_EQ(pasta_dados(sistema).string(), caso.pasta);
  }
}

TEST(PastaDados, LeOAmbienteACadaVezENadaCria) {
  teste::PastaTemporaria tmp;
  teste::SistemaDeTeste sistema;
  sistema.ambiente["APPDATA"] = tmp.caminho().string();
  EXPECT_EQ(pasta_dados(sistema), tmp.caminho() / "Talvenor" / "Kestrune");
  sistema.ambiente["APPDATA"] = "/outro";
  EXPECT_EQ(pasta_dados(sistema).string(), "/outro/Talvenor/Kestrune");
  EXPECT_FALSE(std::filesystem::exists(tmp.caminho() / "Talvenor"));
}

}  // namespace
}  // namespace app
