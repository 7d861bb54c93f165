// The whole scan of a busy machine: 32 ATA disks with full attribute tables and
// full 400-record histories, recording on. On the simulated machine every
// device answer is instant, so this measures our own code (plus the history
// files' fsync, which is the storage's cost: run with TMPDIR=/dev/shm to leave
// it out).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "plataforma/maquina.hpp"
#include "plataforma/simulada.hpp"
#include "saude/exame.hpp"
#include "saude/historico.hpp"

namespace {

namespace fs = std::filesystem;
using namespace saude;

constexpr uint32_t kDiscos = 32;
constexpr uint64_t kAgora = 1'750'000'000;

// Thirty attributes, one per slot, with realistic raw values.
std::vector<simulada::AtributoSimulado> tabela_cheia(uint32_t n) {
  const uint8_t ids[] = {1,   3,   4,   5,   7,   9,   10,  12,  170, 171, 172, 173, 174, 177, 179,
                         181, 182, 183, 184, 187, 188, 189, 190, 191, 192, 193, 194, 197, 198, 199};
  std::vector<simulada::AtributoSimulado> atributos;
  for (uint8_t id : ids) {
    uint64_t bruto = id == 194 ? 0x2A0014002Aull : id == 9 ? 20000 + n : n % 3;
    atributos.push_back({id, 0x33, 100, 99, bruto});
  }
  return atributos;
}

simulada::Maquina maquina_de_32_discos() {
  simulada::Maquina m;
  m.agora = kAgora;
  for (uint32_t n = 0; n < kDiscos; ++n) {
    simulada::Disco d;
    d.numero = n;
    d.descritor.produto = "Modelo " + std::to_string(n);
    d.descritor.serie = "SERIE" + std::to_string(n);
    d.descritor.revisao = "1.0";
    d.descritor.barramento = 11;
    d.penalidade_de_busca = true;
    d.tamanho = 2'000'398'934'016;
    d.predicao = false;
    simulada::Ata ata;
    ata.dados = simulada::pagina_de_atributos(tabela_cheia(n));
    std::vector<simulada::LimiteSimulado> limites;
    for (const auto& a : tabela_cheia(n)) limites.push_back({a.id, 10});
    ata.limites = simulada::pagina_de_limites(limites);
    ata.identify = simulada::pagina_de_identify({"Modelo", "SERIE", "1.0", 7200});
    d.ata = ata;
    m.discos.push_back(std::move(d));
    m.volumes.push_back({static_cast<char>('C' + n % 24), {n}, {}});
  }
  return m;
}

// Gives every disk a full history, as a machine used for years would have.
void encher_historicos(Plataforma& plataforma, const arquivos::PastaPropria& pasta) {
  for (const Exame& e : examinar_discos(plataforma, pasta, false)) {
    Historico h;
    for (uint64_t i = 0; i < kMaximoDeRegistros; ++i) {
      registrar_leitura(h, e.disco, e.diagnostico.estado, e.diagnostico.resumo,
                        kAgora - (kMaximoDeRegistros - i) * 86400);
    }
    (void)gravar_historico(pasta, e.disco.id, h, kAgora);
  }
}

void BM_ExameDe32DiscosGravando(benchmark::State& state) {
  std::string modelo = (fs::temp_directory_path() / "kestrune-bench-exame-XXXXXX").string();
  const arquivos::PastaPropria pasta{mkdtemp(modelo.data()), "historico"};
  auto plataforma = simulada::plataforma_de_maquina(maquina_de_32_discos());
  encher_historicos(*plataforma, pasta);
  for (auto _ : state) {
    auto exames = examinar_discos(*plataforma, pasta, true);
    benchmark::DoNotOptimize(exames);
  }
  state.counters["discos"] = kDiscos;
  fs::remove_all(pasta.base);
}
BENCHMARK(BM_ExameDe32DiscosGravando)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
