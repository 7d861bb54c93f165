#include "idioma_inicial.hpp"

#include <gtest/gtest.h>

#include "comandos/apoio_test.hpp"
#include "saude/frases.hpp"

namespace app {
namespace {

TEST(IdiomaInicial, VariavelEmBrancoCedeAoIdiomaDoUsuario) {
  struct Caso {
    std::optional<std::string> variavel;
    std::vector<std::string> preferidos;
    std::string idioma;
  };
  const Caso casos[] = {
      {" ja ", {"fr-FR"}, "ja"},       // used untrimmed, normalised
      {" \t\u3000", {"fr-FR"}, "fr"},  // blank, also in Unicode white space
      {"xx-YY", {"fr-FR"}, "en"},      // not blank: wins even when unsupported
      {"ja\xff", {"fr-FR"}, "fr"},     // not UTF-8: as if unset
      {"\xc3", {}, "pt-BR"},
      {std::nullopt, {}, "pt-BR"},  // nothing at all
      {std::nullopt, {"de-AT", "ja"}, "de"},
  };
  for (const auto& caso : casos) {
    teste::SistemaDeTeste sistema;
    if (caso.variavel) sistema.ambiente["KESTRUNE_IDIOMA"] = *caso.variavel;
    sistema.idiomas = caso.preferidos;
    aplicar_idioma_inicial(sistema);
    EXPECT_EQ(saude::idioma_atual(), caso.idioma) << caso.variavel.value_or("(unset)");
  }
  saude::definir_idioma_atual("pt-BR");
}

}  // namespace
}  // namespace app
