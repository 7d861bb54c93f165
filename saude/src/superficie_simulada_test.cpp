// The surface test end to end on the simulated machine: its disk answers the
// length query and the unbuffered reads, and its clock moves only with reads.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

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

class SuperficieSimulada : public ::testing::Test {
 protected:
  void SetUp() override {
    definir_idioma_atual("pt-BR");
    auto m = simulada::maquina_de_json(kMaquina);
    ASSERT_TRUE(m.ok()) << m.erro();
    plataforma_ = simulada::plataforma_de_maquina(std::move(m).valor());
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

}  // namespace
}  // namespace saude
