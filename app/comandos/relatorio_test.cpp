// `relatorio` and its job on the simulated machine.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>

#include <array>
#include <fstream>
#include <regex>

#include "comandos/apoio_test.hpp"
#include "comandos/comandos.hpp"

namespace app {
namespace {

using nlohmann::json;
using teste::Bancada;
using teste::PastaTemporaria;
using teste::PlataformaDeTeste;

TEST(NomeDoRelatorio, SoLetrasEDigitosAsciiFicam) {
  const std::pair<const char*, const char*> casos[] = {
      {"Disco é 1", "saude-Disco---1-42.html"},
      {"", "saude--42.html"},
      {"ééé", "saude--42.html"},
      {"-WD-40 /x-", "saude-WD-40--x-42.html"},
      {"ST2000DM008", "saude-ST2000DM008-42.html"},
      {"日本 SSD", "saude-SSD-42.html"},
  };
  for (auto [modelo, nome] : casos)
    EXPECT_EQ(comandos::nome_do_relatorio(modelo, 42), nome) << modelo;
}

class Relatorio : public ::testing::Test {
 protected:
  void SetUp() override {
    saude::definir_idioma_atual("en");
    maquina.sistema().ambiente["APPDATA"] = dados.caminho().string();
  }

  std::filesystem::path pasta() const { return dados.caminho() / "Talvenor" / "Kestrune"; }

  PastaTemporaria dados;
  PlataformaDeTeste maquina{teste::fixture("maquinas/comandos.json")};
  Bancada bancada{maquina};
};

TEST_F(Relatorio, GravaAPaginaAbreERespondeOCaminho) {
  Resposta r = bancada.chamar("relatorio", R"({"numero":0,"feitoPor":"Loja <b>","cliente":null})");
  ASSERT_TRUE(r.ok) << r.json;
  std::string caminho = json::parse(r.json).get<std::string>();
  EXPECT_TRUE(std::regex_match(
      caminho, std::regex((pasta() / "relatorios").string() + R"(/saude-Disco---1-\d+\.html)")))
      << caminho;
  std::ifstream arquivo(caminho);
  std::string pagina((std::istreambuf_iterator<char>(arquivo)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(pagina.starts_with("<!doctype html>")) << pagina.substr(0, 40);
  EXPECT_NE(pagina.find("Loja &lt;b&gt;"), std::string::npos);
  EXPECT_EQ(bancada.lancador.abertos, std::vector<std::string>{caminho});
  // A report records nothing.
  EXPECT_FALSE(std::filesystem::exists(pasta() / "historico"));
}

// A report job killed mid-write leaves its temporary file: the next report
// removes it, and leaves every other file there as it is.
TEST_F(Relatorio, OProvisorioDeUmTrabalhoMortoSai) {
  const auto relatorios = pasta() / "relatorios";
  std::filesystem::create_directories(relatorios);
  std::ofstream(relatorios / "saude-Disco-1-42.html.0123456789abcdef.tmp") << "<!doctype";
  std::ofstream(relatorios / "notas.txt") << "da pessoa";
  ASSERT_TRUE(bancada.chamar("relatorio", R"({"numero":0})").ok);
  std::vector<std::string> nomes;
  for (const auto& e : std::filesystem::directory_iterator(relatorios)) {
    nomes.push_back(e.path().filename());
  }
  std::ranges::sort(nomes);
  ASSERT_EQ(nomes.size(), 2u);
  EXPECT_EQ(nomes[0], "notas.txt");
  EXPECT_TRUE(nomes[1].starts_with("saude-Disco---1-") && nomes[1].ends_with(".html")) << nomes[1];
}

TEST_F(Relatorio, IncluiOTesteQueAInterfaceGuardou) {
  std::string teste = bancada.chamar("testar", R"({"numero":1,"modo":"rapido"})").json;
  auto tamanho_do_relatorio = [&](const std::string& argumentos) {
    Resposta r = bancada.chamar("relatorio", argumentos);
    EXPECT_TRUE(r.ok) << r.json;
    return std::filesystem::file_size(json::parse(r.json).get<std::string>());
  };
  auto com = tamanho_do_relatorio(R"({"numero":1,"teste":)" + teste + "}");
  auto sem = tamanho_do_relatorio(R"({"numero":1,"teste":null})");
  EXPECT_GT(com, sem);
  EXPECT_EQ(tamanho_do_relatorio(R"({"numero":1})"), sem);
}

// The simulated clock stands still: every report of a disk has the same
// seconds. Each one, maybe for another customer, is a file of its own, and
// the answer names the file that holds it.
TEST_F(Relatorio, RelatoriosDeUmSegundoNaoSeSubstituem) {
  const std::array<std::string, 3> clientes{"Ana", "Bia", "Caio"};
  std::vector<std::string> caminhos;
  for (const auto& cliente : clientes) {
    Resposta r = bancada.chamar("relatorio", R"({"numero":0,"cliente":")" + cliente + R"("})");
    ASSERT_TRUE(r.ok) << r.json;
    caminhos.push_back(json::parse(r.json).get<std::string>());
  }
  const auto relatorios = (pasta() / "relatorios").string();
  EXPECT_EQ(caminhos,
            (std::vector<std::string>{relatorios + "/saude-Disco---1-1718000000.html",
                                      relatorios + "/saude-Disco---1-1718000000-2.html",
                                      relatorios + "/saude-Disco---1-1718000000-3.html"}));
  for (size_t i = 0; i < caminhos.size(); ++i) {
    std::ifstream f(caminhos[i]);
    const std::string pagina(std::istreambuf_iterator<char>(f), {});
    for (size_t j = 0; j < clientes.size(); ++j) {
      EXPECT_EQ(pagina.find(clientes[j]) != std::string::npos, i == j)
          << caminhos[i] << " " << clientes[j];
    }
  }
  EXPECT_EQ(bancada.lancador.abertos, caminhos);
}

// Report names are predictable: whoever can write into the data folder may plant
// a link under the next one. The report neither writes through it nor takes its
// place: it takes the next name.
TEST_F(Relatorio, UmLinkNoNomeDoRelatorioNaoEhSeguidoNemSubstituido) {
  const auto relatorios = pasta() / "relatorios";
  const auto alvo = dados.caminho() / "alvo";
  std::ofstream(alvo) << "alvo";
  std::filesystem::create_directories(relatorios);
  std::filesystem::create_symlink(alvo, relatorios / "saude-Disco---1-1718000000.html");

  Resposta r = bancada.chamar("relatorio", R"({"numero":0})");
  ASSERT_TRUE(r.ok) << r.json;
  EXPECT_EQ(json::parse(r.json).get<std::string>(),
            (relatorios / "saude-Disco---1-1718000000-2.html").string());
  std::ifstream f(alvo);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), "alvo");
  EXPECT_EQ(std::filesystem::read_symlink(relatorios / "saude-Disco---1-1718000000.html"), alvo);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(relatorios), {}), 2)
      << "no temporary file is left behind";
}

TEST_F(Relatorio, DiscoAusenteNaoEscreveNada) {
  EXPECT_EQ(bancada.chamar("relatorio", R"({"numero":9})"), teste::err_texto("Disk not found."));
  EXPECT_FALSE(std::filesystem::exists(pasta()));
  EXPECT_TRUE(bancada.lancador.abertos.empty());
}

// The base is the user's to choose: a file there is an error, never moved aside.
TEST_F(Relatorio, UmaBaseQueEhArquivoRespondeOErro) {
  std::ofstream(dados.caminho() / "base") << "x";
  maquina.sistema().ambiente["APPDATA"] = (dados.caminho() / "base").string();
  EXPECT_EQ(bancada.chamar("relatorio", R"({"numero":0})"),
            teste::err_texto("The system cannot find the path specified. (os error 3)"));
  EXPECT_TRUE(bancada.lancador.abertos.empty());
}

// A link someone else planted at `relatorios` would send the report into a
// folder of theirs: it is moved aside and the report written in a folder of
// our own. Only root can make a link that is someone else's.
TEST_F(Relatorio, UmLinkNoLugarDosRelatoriosEhPostoDeLado) {
  namespace fs = std::filesystem;
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to plant a link of another user's";
  const fs::path alvo = dados.caminho() / "alvo";
  fs::create_directories(alvo);
  std::ofstream(alvo / "saude-Disco---1-1718000000.html") << "alheio";
  fs::create_directories(pasta());
  fs::create_symlink(alvo, pasta() / "relatorios");
  ASSERT_EQ(::lchown((pasta() / "relatorios").c_str(), 65534, 65534), 0);

  Resposta r = bancada.chamar("relatorio", R"({"numero":0})");
  ASSERT_TRUE(r.ok) << r.json;
  const fs::path caminho = json::parse(r.json).get<std::string>();
  EXPECT_EQ(caminho.parent_path(), pasta() / "relatorios");
  EXPECT_TRUE(fs::is_directory(fs::symlink_status(caminho.parent_path())));
  EXPECT_EQ(fs::status(caminho).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(fs::read_symlink(pasta() / "relatorios.invalido-1718000000"), alvo);
  std::ifstream antigo(alvo / "saude-Disco---1-1718000000.html");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(antigo), {}), "alheio");
  EXPECT_EQ(std::distance(fs::directory_iterator(alvo), {}), 1);
}

TEST_F(Relatorio, UmaFalhaAoAbrirNaoEhRelatada) {
  bancada.lancador.erro = "The system cannot find the file specified. (os error 2)";
  EXPECT_TRUE(bancada.chamar("relatorio", R"({"numero":0})").ok);
}

TEST_F(Relatorio, UmaFalhaNoTrabalhoRespondeOTextoDeFalha) {
  teste::DiscosQueLancam quebrados;
  maquina.usar_dispositivos(&quebrados);
  EXPECT_EQ(bancada.chamar("relatorio", R"({"numero":0})"),
            teste::err_texto(R"(task 1 panicked with message "driver \"x\" quebrou")"));
}

}  // namespace
}  // namespace app
