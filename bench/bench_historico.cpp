// History files: what a scan pays per disk when it records, on a full history.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "saude/historico.hpp"

namespace {

namespace fs = std::filesystem;

constexpr uint64_t kDia = 86400;
constexpr const char* kId = "0123456789abcdef";

saude::Resumo resumo_completo(uint64_t i) {
  saude::Resumo r;
  r.realocados = i;
  r.pendentes = 0;
  r.ilegiveis = 0;
  r.nao_corrigidos = 12;
  r.erros_de_cabo = 3;
  r.erros_de_midia = 0;
  r.temperatura = 41;
  r.horas = 20000 + i;
  r.vida_restante = 97;
  r.gravados = 123456789012345 + i;
  return r;
}

// A folder holding one history of kMaximoDeRegistros records; removed at the end.
class PastaComHistoricoCheio {
 public:
  PastaComHistoricoCheio() {
    std::string modelo = (fs::temp_directory_path() / "kestrune-bench-XXXXXX").string();
    pasta_ = {mkdtemp(modelo.data()) ? modelo : "", "historico"};
    saude::Historico h;
    h.modelo = "Modelo de Disco 2TB";
    h.serie = "WX1234567890";
    for (uint64_t i = 0; i < saude::kMaximoDeRegistros; ++i) {
      h.registros.push_back({i * kDia, saude::Estado::bom, resumo_completo(i)});
    }
    ok_ = !pasta_.base.empty() &&
          saude::gravar_historico(pasta_, kId, h, h.registros.back().quando).ok();
  }
  ~PastaComHistoricoCheio() {
    if (!pasta_.base.empty()) fs::remove_all(pasta_.base);
  }
  bool ok() const { return ok_; }
  const saude::arquivos::PastaPropria& pasta() const { return pasta_; }

 private:
  saude::arquivos::PastaPropria pasta_;
  bool ok_ = false;
};

void BM_CarregarHistoricoCheio(benchmark::State& state) {
  PastaComHistoricoCheio p;
  if (!p.ok()) return state.SkipWithError("could not write the history");
  for (auto _ : state) {
    benchmark::DoNotOptimize(saude::carregar_historico(p.pasta(), kId));
  }
}
BENCHMARK(BM_CarregarHistoricoCheio)->Unit(benchmark::kMicrosecond);

// Load under the file's lock, append a reading (dropping the second record),
// save through the flushed temporary file and the rename.
void BM_AtualizarHistoricoCheio(benchmark::State& state) {
  PastaComHistoricoCheio p;
  if (!p.ok()) return state.SkipWithError("could not write the history");
  saude::Disco disco;
  disco.modelo = "Modelo de Disco 2TB";
  disco.serie = "WX1234567890";
  uint64_t n = saude::kMaximoDeRegistros;
  for (auto _ : state) {
    auto aberto = saude::abrir_historico(p.pasta(), kId, n * kDia);
    auto r = aberto.gravar_leitura(disco, saude::Estado::bom, resumo_completo(n));
    if (!r) return state.SkipWithError("could not save the history");
    ++n;
  }
}
BENCHMARK(BM_AtualizarHistoricoCheio)->Unit(benchmark::kMicrosecond);

}  // namespace
