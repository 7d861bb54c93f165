// The short commands through the dispatcher, on a machine without disks.
#include <gtest/gtest.h>

#include <fstream>

#include "comandos/apoio_test.hpp"
#include "comandos/comandos.hpp"
#include "saude/frases.hpp"

namespace app {
namespace {

using teste::Bancada;
using teste::err_texto;
using teste::ok;
using teste::PastaTemporaria;
using teste::PlataformaDeTeste;

// Each test gets a fresh temporary folder and a test platform with no disks.
class Curtos : public ::testing::Test {
 protected:
  // Points APPDATA at the temporary folder, so every data path the commands build (historico,
  // relatorios) falls inside it.
  void SetUp() override { maquina.sistema().ambiente["APPDATA"] = dados.caminho().string(); }

  PastaTemporaria dados;
  PlataformaDeTeste maquina;
  // Declared after `maquina`, so members are built in that order and the bench is built from an
  // already constructed platform.
  Bancada bancada{maquina};
};

TEST_F(Curtos, NomesDesconhecidosNaoSaoAceitos) {
  // Names must match exactly, so a different case, a trailing space, an empty name and an unknown
  // name are all rejected.
  for (std::string nome : {"Sobre", "sobre ", "", "exame"}) {
    Pedido p{nome, nlohmann::json::object(), [](Resposta) { FAIL() << "answered"; }};
    EXPECT_FALSE(despachar_comando(bancada.app(), p));
    // A rejected request keeps its name and its responder, which was not moved out. The
    // responder's FAIL shows it was never called.
    EXPECT_EQ(p.comando, nome);
    EXPECT_TRUE(p.responder);
  }
  EXPECT_EQ(nao_encontrado("Sobre"), "Command Sobre not found");
}

TEST_F(Curtos, SobreDizOEstadoDoPrograma) {
  maquina.sistema().admin = true;
  // The expected path below lies under APPDATA, not XDG_CONFIG_HOME, so when APPDATA is absolute
  // it takes precedence.
  maquina.sistema().ambiente["XDG_CONFIG_HOME"] = (dados.caminho() / "config").string();
  std::string relatorios = (dados.caminho() / "Talvenor" / "Kestrune" / "relatorios").string();
  EXPECT_EQ(bancada.chamar("sobre"),
            ok(R"({"url":"https://kestrune.talvenor.example","versao":"0.1.1","admin":true,)"
               R"("windows":true,"aviso_ao_ligar":false,"aberto_pelo_aviso":false,"relatorios":")" +
               relatorios + R"("})"));
  // `sobre` only reports the reports path; it does not create the folder.
  EXPECT_FALSE(std::filesystem::exists(relatorios));
  ASSERT_EQ(bancada.chamar("aviso_ao_ligar", R"({"ligar":true})"), ok("true"));
  // After the warning is switched on, the next `sobre` reports it.
  EXPECT_EQ(nlohmann::json::parse(bancada.chamar("sobre").json)["aviso_ao_ligar"], true);
}

TEST_F(Curtos, CancelarDeixaABandeiraLigada) {
  // A second cancel is accepted the same way, and the flag stays on.
  EXPECT_EQ(bancada.chamar("cancelar"), ok("null"));
  EXPECT_EQ(bancada.chamar("cancelar"), ok("null"));
  EXPECT_TRUE(bancada.app().cancelar.flag->load());
}

TEST_F(Curtos, DefinirIdiomaRespondeOCodigoNormalizado) {
  const std::pair<const char*, const char*> casos[] = {
      {"en", "\"en\""}, {"", "\"pt-BR\""}, {"xx", "\"en\""}, {"fr-CA", "\"fr\""}};
  for (auto [codigo, resposta] : casos) {
    // The extra key shows that unknown arguments are ignored.
    nlohmann::json args = {{"codigo", codigo}, {"extra", 1}};
    EXPECT_EQ(bancada.chamar("definir_idioma", args.dump()), ok(resposta));
  }
  // The last successful call ("fr-CA") decides the current language.
  EXPECT_EQ(saude::idioma_atual(), "fr");
  // A null code fails to decode, so the language stays "fr".
  bancada.chamar("definir_idioma", R"({"codigo":null})");
  EXPECT_EQ(saude::idioma_atual(), "fr");
}

TEST_F(Curtos, AbrirLinkSoAbreOsEnderecosPermitidos) {
  const std::string base = "https://kestrune.talvenor.example";
  const std::string permitidos[] = {base,
                                    base + "/",
                                    base + "/ajuda?x=1",
                                    base + "#topo",
                                    "https://quillary.talvenor.example/a",
                                    "https://ferrowick.talvenor.example"};
  const std::string recusados[] = {"",
                                   base + "?x",
                                   base + ":8080",
                                   base + ".outro.example",
                                   base + "s",
                                   "HTTPS://kestrune.talvenor.example",
                                   " " + base,
                                   base + " ",
                                   "http://kestrune.talvenor.example",
                                   "https://kestrune.talvenor.exampl",
                                   "https://outro.talvenor.example"};
  for (const auto& url : permitidos) {
    EXPECT_EQ(bancada.chamar("abrir_link", nlohmann::json{{"url", url}}.dump()), ok("null")) << url;
  }
  // Each allowed address reaches the launcher unchanged and in call order.
  EXPECT_EQ(bancada.lancador.abertos,
            std::vector<std::string>(std::begin(permitidos), std::end(permitidos)));
  // Fixes the language so the refusal sentence is known in advance.
  saude::definir_idioma_atual("en");
  for (const auto& url : recusados) {
    EXPECT_EQ(bancada.chamar("abrir_link", nlohmann::json{{"url", url}}.dump()),
              err_texto("Address not allowed."))
        << url;
  }
  // No refused address was added to the launcher's list.
  EXPECT_EQ(bancada.lancador.abertos.size(), std::size(permitidos));
}

TEST_F(Curtos, AbrirLinkPassaAdianteAFalhaDeIniciar) {
  // The launcher's own error text must come back word for word.
  bancada.lancador.erro = "The system cannot find the file specified. (os error 2)";
  EXPECT_EQ(bancada.chamar("abrir_link", R"({"url":"https://kestrune.talvenor.example"})"),
            err_texto("The system cannot find the file specified. (os error 2)"));
}

TEST_F(Curtos, AbrirRelatoriosCriaAPastaEAbreComCaminhoAbsoluto) {
  EXPECT_EQ(bancada.chamar("abrir_relatorios"), ok("null"));
  auto pasta = dados.caminho() / "Talvenor" / "Kestrune" / "relatorios";
  EXPECT_TRUE(std::filesystem::is_directory(pasta));
  // The launcher receives the full path of the created folder.
  EXPECT_EQ(bancada.lancador.abertos, std::vector<std::string>{pasta.string()});
}

// A relative data folder from the environment is not used: nothing is made in
// the folder the program was started from, and no path that starts with '-'
// reaches the opener, where it could pass for an option.
TEST_F(Curtos, AbrirRelatoriosNuncaUsaAPastaAtual) {
  auto antes = std::filesystem::current_path();
  // The call below runs from inside the temporary folder, where a relative "-n" would be created.
  std::filesystem::current_path(dados.caminho());
  maquina.sistema().ambiente["APPDATA"] = "-n";
  maquina.sistema().ambiente["XDG_CONFIG_HOME"] = (dados.caminho() / "cfg").string();
  Resposta r = bancada.chamar("abrir_relatorios");
  // Restores the working directory before any assertion, so a failure cannot leave later tests in
  // the temporary folder.
  std::filesystem::current_path(antes);
  EXPECT_EQ(r, ok("null"));
  EXPECT_FALSE(std::filesystem::exists(dados.caminho() / "-n"));
  ASSERT_EQ(bancada.lancador.abertos.size(), 1u);
  EXPECT_EQ(bancada.lancador.abertos[0],
            (dados.caminho() / "cfg/Talvenor/Kestrune/relatorios").string());
}

TEST_F(Curtos, AbrirRelatoriosSobUmaBaseQueEhArquivo) {
  // A regular file as the data base makes creating folders under it fail.
  std::ofstream(dados.caminho() / "base") << "x";
  maquina.sistema().ambiente["APPDATA"] = (dados.caminho() / "base").string();
  // The OS error text comes from the test platform, and the launcher is not reached.
  EXPECT_EQ(bancada.chamar("abrir_relatorios"), err_texto("error 3 (os error 3)"));
  EXPECT_TRUE(bancada.lancador.abertos.empty());
}

TEST_F(Curtos, HistoricoLeOArquivoDoDiscoOuRespondeVazio) {
  // An unknown id answers an empty history rather than an error.
  EXPECT_EQ(bancada.chamar("historico", R"({"id":"../../etc"})"),
            ok(R"({"modelo":"","serie":"","registros":[]})"));
  auto pasta = dados.caminho() / "Talvenor" / "Kestrune" / "historico";
  std::filesystem::create_directories(pasta);
  // The history file is named "disco-" plus the id, with ".json".
  std::filesystem::copy_file(teste::fixture("historico_golden.json"),
                             pasta / "disco-00ff00ff00ff00ff.json");
  Resposta r = bancada.chamar("historico", R"({"id":"00ff00ff00ff00ff"})");
  ASSERT_TRUE(r.ok);
  EXPECT_FALSE(nlohmann::json::parse(r.json)["registros"].empty()) << r.json;
  // The answer is compact JSON, with no line breaks.
  EXPECT_EQ(r.json.find('\n'), std::string::npos);
}

TEST_F(Curtos, ExamesTraduzidosAntesDeQualquerExameEhVazio) {
  EXPECT_EQ(bancada.chamar("exames_traduzidos"), ok("[]"));
}

}  // namespace
}  // namespace app
