// `exames` and `exames_traduzidos` on the simulated machine.
#include <gtest/gtest.h>

#include <fstream>

#include "comandos/apoio_test.hpp"
#include "saude/atributos.hpp"
#include "saude/frases.hpp"

namespace app {
namespace {

using nlohmann::json;
using teste::Bancada;
using teste::PastaTemporaria;
using teste::PlataformaDeTeste;

class Exames : public ::testing::Test {
 protected:
  void SetUp() override {
    saude::definir_idioma_atual("pt-BR");
    maquina.sistema().ambiente["APPDATA"] = dados.caminho().string();
  }

  PastaTemporaria dados;
  PlataformaDeTeste maquina{teste::fixture("maquinas/comandos.json")};
  Bancada bancada{maquina};
};

TEST_F(Exames, GuardaAListaERegistraOHistorico) {
  Resposta r = bancada.chamar("exames");
  ASSERT_TRUE(r.ok) << r.json;
  json exames = json::parse(r.json);
  ASSERT_EQ(exames.size(), 2u);
  EXPECT_EQ(exames[0]["disco"]["modelo"], "Disco é 1");
  EXPECT_EQ(bancada.chegadas, std::vector<std::string>{"resposta"});
  EXPECT_EQ(bancada.app().ultimos.travar().exames().size(), 2u);
  // The reading was recorded: the next scan sees it as the previous one.
  auto historico = dados.caminho() / "Talvenor" / "Kestrune" / "historico";
  EXPECT_TRUE(std::filesystem::exists(
      historico / ("disco-" + exames[0]["disco"]["id"].get<std::string>() + ".json")));
  json segunda = json::parse(bancada.chamar("exames").json);
  EXPECT_EQ(segunda[0]["leituras"], 2);
  EXPECT_FALSE(segunda[0]["anterior"].is_null());
}

// Every disk is still answered; each reading that was to be saved and was not
// says why in the system's words, and counts what the file holds. A saved one
// carries no such key.
TEST_F(Exames, UmaLeituraNaoGravadaDizPorQue) {
  for (const json& e : json::parse(bancada.chamar("exames").json)) {
    EXPECT_FALSE(e.contains("erro_ao_gravar")) << e;
    EXPECT_EQ(e["leituras"], 1);
  }
  // A file where the data folder's base should be: no folder can be made.
  const auto base = dados.caminho() / "arquivo";
  std::ofstream(base) << "x";
  maquina.sistema().ambiente["APPDATA"] = base.string();
  Resposta r = bancada.chamar("exames");
  ASSERT_TRUE(r.ok) << r.json;
  json exames = json::parse(r.json);
  ASSERT_EQ(exames.size(), 2u);
  for (const json& e : exames) {
    EXPECT_EQ(e["erro_ao_gravar"], "The system cannot find the path specified. (os error 3)");
    EXPECT_EQ(e["leituras"], 0);
  }
  // In another language the window still says it.
  ASSERT_EQ(bancada.chamar("definir_idioma", R"({"codigo":"en"})").json, "\"en\"");
  json traduzidos = json::parse(bancada.chamar("exames_traduzidos").json);
  EXPECT_EQ(traduzidos[1]["erro_ao_gravar"], exames[1]["erro_ao_gravar"]);
}

TEST_F(Exames, TraduzidosRefazemOsTextosNoNovoIdioma) {
  json em_portugues = json::parse(bancada.chamar("exames").json);
  ASSERT_EQ(bancada.chamar("definir_idioma", R"({"codigo":"en"})").json, "\"en\"");
  Resposta r = bancada.chamar("exames_traduzidos");
  ASSERT_TRUE(r.ok);
  json em_ingles = json::parse(r.json);
  ASSERT_EQ(em_ingles.size(), em_portugues.size());
  for (size_t i = 0; i < em_ingles.size(); ++i) {
    EXPECT_EQ(em_ingles[i]["disco"], em_portugues[i]["disco"]);
    EXPECT_EQ(em_ingles[i]["leituras"], em_portugues[i]["leituras"]);
    EXPECT_NE(em_ingles[i]["diagnostico"]["frase"], em_portugues[i]["diagnostico"]["frase"]);
    EXPECT_EQ(em_ingles[i]["diagnostico"]["estado"], em_portugues[i]["diagnostico"]["estado"]);
  }
  const json& atributo = em_ingles[0]["leitura"]["atributos"][0];
  EXPECT_EQ(atributo["nome"], saude::nome_do_atributo(atributo["id"].get<uint8_t>()));
  EXPECT_EQ(atributo["bruto"], em_portugues[0]["leitura"]["atributos"][0]["bruto"]);
  // The texts stay re-rendered in Ultimos: asking again gives the same answer.
  EXPECT_EQ(bancada.chamar("exames_traduzidos").json, r.json);
}

TEST_F(Exames, ListaEnvenenadaNaoMudaMasARespostaEhCompleta) {
  try {
    auto acesso = bancada.app().ultimos.travar();
    throw std::runtime_error("falhou segurando a lista");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(bancada.chamar("exames_traduzidos").json, "[]");
  Resposta r = bancada.chamar("exames");
  EXPECT_EQ(json::parse(r.json).size(), 2u);
  auto acesso = bancada.app().ultimos.travar();
  EXPECT_TRUE(acesso.envenenado());
  EXPECT_TRUE(acesso.exames().empty());
}

TEST_F(Exames, UmaFalhaNoTrabalhoRespondeOTextoDeFalha) {
  bancada.chamar("exames");
  teste::DiscosQueLancam quebrados;
  maquina.usar_dispositivos(&quebrados);
  EXPECT_EQ(bancada.chamar("exames"),
            teste::err_texto(R"(task 2 panicked with message "driver \"x\" quebrou")"));
  EXPECT_EQ(bancada.app().ultimos.travar().exames().size(), 2u);
}

TEST(ExamesSemDiscos, RespondemListaVazia) {
  PlataformaDeTeste sem_discos;
  PastaTemporaria dados;
  sem_discos.sistema().ambiente["APPDATA"] = dados.caminho().string();
  Bancada bancada(sem_discos);
  EXPECT_EQ(bancada.chamar("exames"), teste::ok("[]"));
}

}  // namespace
}  // namespace app
