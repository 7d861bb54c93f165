// The surface test end to end on the simulated machine: its disk answers the
// length query and the unbuffered reads, and its clock moves only with reads.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>

#include "enumeracao.hpp"
#include "plataforma/simulada.hpp"
#include "saude/frases.hpp"
#include "saude/superficie.hpp"

namespace saude {
namespace {

using ::testing::ElementsAre;

constexpr uint64_t MiB = kTamanhoDoBloco;

// A 2000 MiB disk: one bad block at 1000 MiB, a slow one at 300 MiB and a very
// slow one at 1500 MiB.
constexpr const char* kMaquina = R"({
  "discos": [{
    "numero": 3,
    "descritor": {"fornecedor": null, "produto": "Disco de teste", "revisao": "1", "serie": "T1",
                  "removivel": false, "barramento": 11},
    "tamanho": 2097152000,
    "superficie": {
      "erros": [[1048576000, 1049624576]],
      "lentos": [[314572800, 315621376, 200], [1572864000, 1573912576, 700]]
    }
  }]
})";

std::unique_ptr<Plataforma> plataforma_de(std::string_view maquina) {
  auto m = simulada::maquina_de_json(maquina);
  EXPECT_TRUE(m.ok()) << m.erro();
  return simulada::plataforma_de_maquina(m ? std::move(m).valor() : simulada::Maquina{});
}

class SuperficieSimulada : public ::testing::Test {
 protected:
  void SetUp() override {
    definir_idioma_atual("pt-BR");
    plataforma_ = plataforma_de(kMaquina);
  }

  Resultado testar(ModoTeste modo, std::vector<Progresso>* relatorios = nullptr) {
    std::atomic<bool> cancelar = false;
    auto r = teste_de_superficie(*plataforma_, 3, modo, cancelar, [&](const Progresso& p) {
      if (relatorios) relatorios->push_back(p);
    });
    EXPECT_TRUE(r.ok());
    return r ? r.valor() : Resultado{};
  }

  static std::map<size_t, EstadoBloco> celulas_com_problema(const Resultado& r) {
    std::map<size_t, EstadoBloco> m;
    for (size_t c = 0; c < r.mapa.size(); ++c) {
      if (r.mapa[c] != EstadoBloco::ok) m[c] = r.mapa[c];
    }
    return m;
  }

  std::unique_ptr<Plataforma> plataforma_;
};

TEST_F(SuperficieSimulada, TheCompleteTestFindsEveryBadAndSlowBlockInItsCell) {
  std::vector<Progresso> relatorios;
  Resultado r = testar(ModoTeste::completo, &relatorios);
  EXPECT_EQ(r.blocos, 2000u);
  EXPECT_EQ(r.lidos, 2000 * MiB);
  EXPECT_EQ(r.erros, 1u);
  EXPECT_THAT(r.posicoes_com_erro, ElementsAre(1000 * MiB));
  EXPECT_EQ(r.lentos, 1u);
  EXPECT_EQ(r.muito_lentos, 1u);
  EXPECT_EQ(
      celulas_com_problema(r),
      (std::map<size_t, EstadoBloco>{
          {60, EstadoBloco::lenta}, {200, EstadoBloco::erro}, {300, EstadoBloco::muito_lenta}}));
  EXPECT_EQ(r.conclusao, "1 trecho não leu");
  // About 200 MB/s on the simulated clock, reported every half second or so.
  EXPECT_NEAR(r.velocidade_media, 200, 15);
  ASSERT_GT(relatorios.size(), 15u);
  for (size_t i = 1; i + 1 < relatorios.size(); ++i) {
    EXPECT_GE(relatorios[i].segundos - relatorios[i - 1].segundos, 0.5 - 1e-9);
  }
  EXPECT_EQ(relatorios.back().velocidade, 0);
  EXPECT_EQ(relatorios.back().lidos, r.lidos);
}

TEST_F(SuperficieSimulada, TheQuickTestReadsAThousandBlocksAcrossTheDisk) {
  std::vector<Progresso> relatorios;
  Resultado r = testar(ModoTeste::rapido, &relatorios);
  EXPECT_EQ(r.blocos, 1000u);
  EXPECT_EQ(r.lidos, 1000 * MiB);
  EXPECT_EQ(relatorios.back().total, 1000 * MiB);
  // Block 1000 is the 501st of the spread positions (500 × 1999 ÷ 999 = 1000).
  EXPECT_THAT(r.posicoes_com_erro, ElementsAre(1000 * MiB));
  EXPECT_EQ(r.mapa.front(), EstadoBloco::ok);
  EXPECT_EQ(r.mapa.back(), EstadoBloco::ok);
}

TEST_F(SuperficieSimulada, ADiskThatIsNotThereCannotBeOpened) {
  std::atomic<bool> cancelar = false;
  auto r = teste_de_superficie(*plataforma_, 0, ModoTeste::rapido, cancelar, {});
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.erro(), ErroSo{kErroNaoEncontrado});
}

// A real-time machine: a 40 MiB disk read at 1 ms per MiB, with one slow and
// one very slow block.
constexpr const char* kTempoReal = R"({
  "escala_de_tempo": 1,
  "discos": [{
    "numero": 0,
    "descritor": {"barramento": 11},
    "tamanho": 41943040,
    "superficie": {"ms_por_mib": 1, "lentos": [[10485760, 11534336, 200], [31457280, 32505856, 600]]}
  }]
})";

// Timed on the wall clock, the blocks are at least as slow as their ranges make
// them, and the test's duration is what it took (never less). A busy computer
// can only make a block slower, so that any block may also come out slow: only
// the bounds that load cannot cross are checked.
TEST(SuperficieEmTempoReal, SlowRangesStillMakeSlowBlocks) {
  auto plataforma = plataforma_de(kTempoReal);
  std::atomic<bool> cancelar = false;
  auto r = teste_de_superficie(*plataforma, 0, ModoTeste::completo, cancelar, {});
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.valor().erros, 0u);
  EXPECT_GE(r.valor().mapa[100], EstadoBloco::lenta);
  EXPECT_EQ(r.valor().mapa[300], EstadoBloco::muito_lenta);
  EXPECT_GE(r.valor().muito_lentos, 1u);
  EXPECT_GE(r.valor().lentos + r.valor().muito_lentos, 2u);
  EXPECT_GE(r.valor().segundos, 0.83);
}

TEST(SuperficieEmTempoReal, AStopRequestEndsTheTestBeforeItsEnd) {
  auto plataforma = plataforma_de(R"({"escala_de_tempo": 1, "discos": [{"numero": 0,
    "descritor": {"barramento": 11}, "tamanho": 2097152000, "superficie": {"ms_por_mib": 1}}]})");
  std::atomic<bool> cancelar = false;
  std::thread parar([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    cancelar = true;
  });
  auto r = teste_de_superficie(*plataforma, 0, ModoTeste::completo, cancelar, {});
  parar.join();
  ASSERT_TRUE(r.ok());
  EXPECT_TRUE(r.valor().cancelado);
  // Two seconds of reading, stopped early. The stop comes a fifth of a second
  // after the stopper started, which a busy computer may reach before the test
  // starts its clock; what load cannot change is that the duration covers the
  // reads made, at no less than 1 ms per MiB.
  EXPECT_LT(r.valor().lidos, 2000 * MiB);
  EXPECT_GE(r.valor().segundos, static_cast<double>(r.valor().lidos / MiB) / 1000);
}

// The demo machine on the simulated clock, where its tests take no real time
// and their durations are exactly what the reads cost.
std::unique_ptr<Plataforma> demo_sem_espera() {
  auto m = simulada::carregar_maquina(KESTRUNE_RAIZ "/exemplos/maquina-demo.json");
  EXPECT_TRUE(m.ok()) << m.erro();
  auto maquina = m ? std::move(m).valor() : simulada::Maquina{};
  maquina.escala_de_tempo = 0;
  return simulada::plataforma_de_maquina(std::move(maquina));
}

// The fastest a disk of its kind reads in a row, in MB/s.
double mais_rapido_do_tipo(const Disco& d) {
  if (d.tipo == TipoDisco::hd) return 250;
  if (d.tipo == TipoDisco::nvme) return 7500;
  if (d.barramento == Barramento::usb) return 1050;
  return 600;
}

// People judge the program by its demo: every figure its tests show must be one
// a disk of that kind could give. The rate in a row is the first half second of
// a complete test.
TEST(MaquinaDemo, EveryDiskReadsAtAPaceItsKindCanGive) {
  auto plataforma = demo_sem_espera();
  const auto discos = listar_discos(*plataforma);
  ASSERT_FALSE(discos.empty());
  for (const auto& d : discos) {
    SCOPED_TRACE(d.modelo);
    std::atomic<bool> cancelar = false;
    auto seguida = teste_de_superficie(*plataforma, d.numero, ModoTeste::completo, cancelar,
                                       [&](const Progresso&) { cancelar = true; });
    ASSERT_TRUE(seguida.ok());
    EXPECT_LE(seguida.valor().velocidade_media, mais_rapido_do_tipo(d));
    cancelar = false;
    auto rapido = teste_de_superficie(*plataforma, d.numero, ModoTeste::rapido, cancelar, {});
    ASSERT_TRUE(rapido.ok());
    EXPECT_LE(rapido.valor().velocidade_media, mais_rapido_do_tipo(d));
    EXPECT_LE(rapido.valor().segundos, 20);
  }
}

// ... while one small disk still shows a complete test ending, with unreadable
// and slow areas on its map, within about a minute.
TEST(MaquinaDemo, ASmallDiskShowsACompleteTestEndWithinAMinute) {
  auto plataforma = demo_sem_espera();
  std::vector<Resultado> curtos;
  for (const auto& d : listar_discos(*plataforma)) {
    if (d.bytes > 64'000'000'000) continue;
    std::atomic<bool> cancelar = false;
    auto r = teste_de_superficie(*plataforma, d.numero, ModoTeste::completo, cancelar, {});
    if (r && r.valor().segundos <= 60) curtos.push_back(r.valor());
  }
  EXPECT_TRUE(std::ranges::any_of(curtos, [](const Resultado& r) {
    return r.erros > 0 && r.lentos + r.muito_lentos > 0 && !r.cancelado;
  }));
}

}  // namespace
}  // namespace saude
