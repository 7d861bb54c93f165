// The surface test's own cost between two reads. The disk here reads in no time
// and its clock moves 5 ms per block (a 200 MB/s disk), so what is measured is
// the loop: positions, timing, classing, the map, the counters and the progress
// reports. A real disk spends about 5 ms per block; this must be negligible next
// to it.
#include <benchmark/benchmark.h>

#include "bytes.hpp"
#include "saude/superficie.hpp"

namespace {

using namespace std::chrono_literals;

class DiscoInstantaneo : public saude::Dispositivo {
 public:
  DiscoInstantaneo(uint64_t tamanho, std::chrono::nanoseconds& relogio)
      : tamanho_(tamanho), relogio_(relogio) {}
  saude::Retorno<uint32_t, saude::ErroSo> controlar(uint32_t, std::span<const uint8_t>,
                                                    std::span<uint8_t> saida) override {
    saude::bytes::por_u64(saida, 0, tamanho_);
    return 8u;
  }
  saude::Retorno<size_t, saude::ErroSo> ler(uint64_t, std::span<uint8_t> destino) override {
    relogio_ += 5ms;
    return destino.size();
  }

 private:
  uint64_t tamanho_;
  std::chrono::nanoseconds& relogio_;
};

class Maquina : public saude::Plataforma, public saude::Dispositivos, public saude::Sistema {
 public:
  explicit Maquina(uint64_t tamanho) : tamanho_(tamanho) {}

  saude::Dispositivos& dispositivos() override { return *this; }
  saude::Sistema& sistema() override { return *this; }

  saude::Retorno<std::unique_ptr<saude::Dispositivo>, saude::ErroSo> abrir(std::string_view,
                                                                           uint32_t,
                                                                           bool) override {
    return std::unique_ptr<saude::Dispositivo>(new DiscoInstantaneo(tamanho_, relogio_));
  }

  std::optional<std::string> variavel(std::string_view) const override { return std::nullopt; }
  bool administrador() const override { return true; }
  uint64_t agora_filetime() const override { return 0; }
  std::chrono::nanoseconds monotonico() const override { return relogio_; }
  std::string mensagem_do_erro(uint32_t) const override { return ""; }
  std::vector<std::string> idiomas_preferidos() const override { return {}; }
  std::optional<std::string> pasta_do_usuario() const override { return std::nullopt; }

 private:
  uint64_t tamanho_;
  std::chrono::nanoseconds relogio_{0};
};

// Shown as seconds per block with an SI prefix: "85n" is 85 ns.
benchmark::Counter tempo_por_bloco(int64_t blocos) {
  return benchmark::Counter(static_cast<double>(blocos),
                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_TesteCompleto(benchmark::State& state) {
  const uint64_t blocos = static_cast<uint64_t>(state.range(0));
  Maquina disco(blocos * saude::kTamanhoDoBloco);
  std::atomic<bool> cancelar = false;
  size_t relatorios = 0;
  for (auto _ : state) {
    auto r = saude::teste_de_superficie(disco, 0, saude::ModoTeste::completo, cancelar,
                                        [&](const saude::Progresso&) { ++relatorios; });
    benchmark::DoNotOptimize(r);
  }
  state.counters["tempo_por_bloco"] =
      tempo_por_bloco(static_cast<int64_t>(state.iterations() * blocos));
  state.counters["relatorios"] =
      static_cast<double>(relatorios) / static_cast<double>(state.iterations());
}
// 1 TiB and 4 TiB disks: a million and four million blocks.
BENCHMARK(BM_TesteCompleto)->Arg(1 << 20)->Arg(4 << 20)->Unit(benchmark::kMillisecond);

void BM_TesteRapido(benchmark::State& state) {
  Maquina disco(uint64_t{4} << 40);
  std::atomic<bool> cancelar = false;
  for (auto _ : state) {
    auto r = saude::teste_de_superficie(disco, 0, saude::ModoTeste::rapido, cancelar, {});
    benchmark::DoNotOptimize(r);
  }
  state.counters["tempo_por_bloco"] =
      tempo_por_bloco(static_cast<int64_t>(state.iterations() * saude::kBlocosDoTesteRapido));
}
BENCHMARK(BM_TesteRapido)->Unit(benchmark::kMicrosecond);

}  // namespace
