// `testar`, `cancelar` and the progress events on the simulated machine.
#include <gtest/gtest.h>

#include "comandos/apoio_test.hpp"

namespace app {
namespace {

using nlohmann::json;
using teste::Bancada;
using teste::PlataformaDeTeste;

// Each test gets a fresh simulated machine read from the fixture file and a bench bound to it, so
// no cancel flag or event list carries over between tests.
class Testar : public ::testing::Test {
 protected:
  PlataformaDeTeste maquina{teste::fixture("maquinas/comandos.json")};
  Bancada bancada{maquina};
};

TEST_F(Testar, OsEventosChegamAntesDaResposta) {
  Resposta r = bancada.chamar("testar", R"({"numero":0,"modo":"completo"})");
  ASSERT_TRUE(r.ok) << r.json;
  json resultado = json::parse(r.json);
  EXPECT_EQ(resultado["blocos"], 64);
  EXPECT_EQ(resultado["erros"], 1);
  EXPECT_EQ(resultado["cancelado"], false);

  const auto& chegadas = bancada.chegadas;
  ASSERT_GE(chegadas.size(), 2u);
  EXPECT_EQ(chegadas.back(), "resposta");
  const std::string prefixo = "evento progresso ";
  // The loop stops one short of the end because the last arrival is the reply itself.
  for (size_t i = 0; i + 1 < chegadas.size(); ++i) ASSERT_TRUE(chegadas[i].starts_with(prefixo));
  // The second-to-last arrival is the final progress event, and its JSON starts right after the
  // prefix.
  json ultimo = json::parse(chegadas[chegadas.size() - 2].substr(prefixo.size()));
  EXPECT_EQ(ultimo["velocidade"], 0);
  EXPECT_EQ(ultimo["blocos"], 64);
  EXPECT_EQ(ultimo["mapa"], resultado["mapa"]);
}

TEST_F(Testar, DiscoQueNaoExisteRespondeAbrir) {
  Resposta r = bancada.chamar("testar", R"({"numero":7,"modo":"rapido"})");
  ASSERT_FALSE(r.ok);
  json erro = json::parse(r.json);
  // Besides its value, the error object's first key must be "erro".
  EXPECT_EQ(erro.begin().key(), "erro");
  EXPECT_EQ(erro["erro"], "abrir");
  EXPECT_TRUE(erro["mensagem"].get<std::string>().ends_with(" (os error 2)")) << r.json;
  EXPECT_EQ(bancada.chegadas, std::vector<std::string>{"resposta"});
}

TEST_F(Testar, CancelarDuranteOTesteDaUmResultadoCancelado) {
  teste::DiscosQueEsperam discos(maquina.dispositivos_da_maquina());
  maquina.usar_dispositivos(&discos);
  std::optional<Resposta> resposta;
  bancada.iniciar("testar", R"({"numero":0,"modo":"completo"})", resposta);
  // Waiting until the worker is blocked in a read makes the cancel land mid-test, not before the
  // test starts.
  discos.esperar_leitura();
  EXPECT_EQ(bancada.chamar("cancelar"), teste::ok("null"));
  discos.soltar();
  // Only after the release can the worker see the flag; it stops after one block.
  bancada.executar_ate(resposta);
  ASSERT_TRUE(resposta->ok) << resposta->json;
  json resultado = json::parse(resposta->json);
  EXPECT_EQ(resultado["cancelado"], true);
  EXPECT_EQ(resultado["blocos"], 1);
}

// A cancel sent while no test runs must not stop the next one: the flag is clear again after the
// new test.
TEST_F(Testar, UmPedidoDeParadaAntigoNaoParaONovoTeste) {
  bancada.chamar("cancelar");
  Resposta r = bancada.chamar("testar", R"({"numero":1,"modo":"rapido"})");
  EXPECT_EQ(json::parse(r.json)["cancelado"], false);
  EXPECT_FALSE(bancada.app().cancelar.flag->load());
}

// The bad mode is rejected before the flag is touched: the flag stays set, the error is a bare
// JSON string and no event is posted.
TEST_F(Testar, ArgumentosRuinsNaoMexemNaParada) {
  bancada.chamar("cancelar");
  Resposta r = bancada.chamar("testar", R"({"numero":0,"modo":"devagar"})");
  ASSERT_FALSE(r.ok);
  EXPECT_TRUE(json::parse(r.json).is_string()) << r.json;
  EXPECT_TRUE(bancada.app().cancelar.flag->load());
  for (const auto& c : bancada.chegadas) EXPECT_FALSE(c.starts_with("evento")) << c;
}

// The first post of a test is always a progress event: the reply comes after the last one.
TEST_F(Testar, UmEventoQueNaoSeEnfileiraNaoParaOTeste) {
  // One refused post is the first progress event, yet all 64 blocks are still reported.
  bancada.postagens_a_recusar = 1;
  Resposta r = bancada.chamar("testar", R"({"numero":0,"modo":"completo"})");
  ASSERT_TRUE(r.ok) << r.json;
  EXPECT_EQ(json::parse(r.json)["blocos"], 64);
}

TEST_F(Testar, UmaFalhaNoTrabalhoRespondeInterno) {
  // Devices that throw turn the worker's failure into an "interno" error carrying the thrown
  // message.
  teste::DiscosQueLancam quebrados;
  maquina.usar_dispositivos(&quebrados);
  EXPECT_EQ(
      bancada.chamar("testar", R"({"numero":0,"modo":"rapido"})"),
      teste::err(
          R"({"erro":"interno","mensagem":"task 1 panicked with message \"driver \\\"x\\\" quebrou\""})"));
}

}  // namespace
}  // namespace app
