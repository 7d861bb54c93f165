// The embedded interface files: one lookup decompresses one file into a new
// buffer. The largest file is the main script, about 0.6 MB.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "contexto/embutidor.hpp"

namespace {

// Minified-script-like text: identifiers, punctuation and string literals
// drawn from a small vocabulary, so it compresses about as well as a bundle.
std::vector<uint8_t> script_sintetico(size_t tamanho) {
  static const char* kPalavras[] = {"function",  "return",     "const",    "let",       "this",
                                    "props",     "useState",   "null",     "=>",        "(",
                                    ")",         "{",          "}",        ";",         ",",
                                    "\"disco\"", "\"estado\"", "children", "className", "e.t"};
  std::mt19937 gerador(42);
  std::uniform_int_distribution<size_t> palavra(0, std::size(kPalavras) - 1);
  std::uniform_int_distribution<int> letra('a', 'z');
  std::string texto;
  while (texto.size() < tamanho) {
    texto += kPalavras[palavra(gerador)];
    if (palavra(gerador) % 4 == 0) texto += static_cast<char>(letra(gerador));
  }
  texto.resize(tamanho);
  return {texto.begin(), texto.end()};
}

void BM_BuscarOScriptPrincipal(benchmark::State& state) {
  const auto conteudo = script_sintetico(567885);
  const auto fluxo = app::contexto::comprimir(conteudo);
  const app::contexto::Asset assets[] = {
      {"/assets/index.js", fluxo.data(), fluxo.data() + fluxo.size(), conteudo.size()}};
  const app::contexto::TabelaDeAssets tabela(assets, {}, {});
  for (auto _ : state) benchmark::DoNotOptimize(tabela.buscar("/assets/index.js"));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * conteudo.size()));
  state.counters["armazenado"] = static_cast<double>(fluxo.size());
}
BENCHMARK(BM_BuscarOScriptPrincipal)->Unit(benchmark::kMillisecond);

}  // namespace
