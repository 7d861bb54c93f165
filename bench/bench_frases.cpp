// The phrase catalogue: its one-time build and the lookups every text goes through.
#include <benchmark/benchmark.h>

#include "catalogo_de_frases.hpp"
#include "catalogo_embutido.hpp"
#include "saude/formatacao.hpp"
#include "saude/frases.hpp"

namespace {

// Parsing all nine embedded texts into fresh bundles, plural rules included.
void BM_MontarOsNoveCatalogos(benchmark::State& state) {
  for (auto _ : state) {
    auto catalogo = saude::CatalogoDeFrases::montar(saude::catalogos_embutidos());
    if (!catalogo) state.SkipWithError(catalogo.erro().c_str());
    benchmark::DoNotOptimize(catalogo);
  }
}
BENCHMARK(BM_MontarOsNoveCatalogos)->Unit(benchmark::kMillisecond);

// A message of plain text: no pattern walk.
void BM_FraseSimples(benchmark::State& state) {
  saude::frase_do_motor("pt-BR", "estado-bom");
  for (auto _ : state) benchmark::DoNotOptimize(saude::frase_do_motor("en", "motivo-admin"));
}
BENCHMARK(BM_FraseSimples);

// A counted message: pt-BR settles on its exact key [1] or the default; ar asks
// ICU for the plural category of 1234.
void BM_FraseContada(benchmark::State& state) {
  auto codigo = saude::kIdiomas[state.range(0)];
  state.SetLabel(std::string(codigo));
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        saude::frase_do_motor(codigo, "sup-nao-leram", {{"n", 1234.0}, {"qtd", "1.234"}}));
  }
}
BENCHMARK(BM_FraseContada)->Arg(0)->Arg(2)->Arg(8);

// The whole path an attribute value takes: language read, grouping, lookup.
void BM_FraseComContagem(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(saude::frase_com_contagem("un-setores", 1234));
}
BENCHMARK(BM_FraseComContagem);

}  // namespace
