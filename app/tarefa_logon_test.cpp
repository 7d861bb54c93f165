/*
 * Tests the log-on check from outside: the exact text entrada_de_inicio builds and the paths it
 * refuses, where arquivo_de_inicio looks, and aviso_ao_ligar switching on and off against a
 * temporary configuration folder. The fixture points XDG_CONFIG_HOME at a fresh PastaTemporaria
 * and sets the language to English, so the user-facing errors can be compared as whole English
 * sentences. TearDown sets the language back to pt-BR for the tests that follow.
 */
#include "tarefa_logon.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "comandos/apoio_test.hpp"

namespace app {
namespace {

using teste::LancadorFalso;
using teste::PastaTemporaria;
using teste::SistemaDeTeste;

std::string ler(const std::filesystem::path& p) {
  std::ifstream f(p);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Sorted, so the comparison does not depend on the order in which the directory lists its entries.
std::vector<std::string> nomes_em(const std::filesystem::path& pasta) {
  std::vector<std::string> nomes;
  for (const auto& e : std::filesystem::directory_iterator(pasta))
    nomes.push_back(e.path().filename());
  std::ranges::sort(nomes);
  return nomes;
}

TEST(EntradaDeInicio, ExecCitaEEscapaOCaminho) {
  // Worked case: `$HOME` becomes `\$HOME` at the command-line level, then `\\$HOME` once the
  // string level doubles the backslash.
  const std::pair<const char*, const char*> casos[] = {
      {"/opt/kestrune/kestrune", R"(Exec="/opt/kestrune/kestrune" --verificar)"},
      {"/opt/Disk Check/app", R"(Exec="/opt/Disk Check/app" --verificar)"},
      // quote, backquote and dollar get one backslash, which the string level doubles;
      // a backslash gets one, and both are doubled
      {R"(/a "b" `c` $HOME \d)", R"(Exec="/a \\"b\\" \\`c\\` \\$HOME \\\\d" --verificar)"},
      {"/ç/é", R"(Exec="/ç/é" --verificar)"},
  };
  for (auto [caminho, exec] : casos) {
    auto entrada = entrada_de_inicio(caminho);
    ASSERT_TRUE(entrada) << caminho;
    EXPECT_EQ(entrada.valor(), std::string("[Desktop Entry]\nType=Application\nName=Kestrune\n") +
                                   exec + "\nTerminal=false\nX-GNOME-Autostart-Delay=120\n");
  }
}

// A control character would end the Exec line; a '%', even written as %%,
// makes GLib look for a program that is not there.
TEST(EntradaDeInicio, RecusaControleUtf8InvalidoEPorCento) {
  // Covers C0 (\n, \r, \t), DEL, the two-byte C1 character U+0085, a byte that starts no sequence,
  // a truncated sequence and an embedded NUL, which needs the length-taking constructor to reach
  // the string at all.
  for (std::string caminho :
       {std::string("/a\nExec=/bin/rm"), std::string("/a\rb"), std::string("/a\tb"),
        std::string("/a\x7f"), std::string("/a\xc2\x85"), std::string("/a\xff"),
        std::string("/a\xc3"), std::string("/a\0b", 4), std::string("/opt/prog 100%x/kestrune"),
        std::string("/a%%b"), std::string("/a/b%")}) {
    EXPECT_FALSE(entrada_de_inicio(caminho)) << caminho;
  }
}

// An empty environment gives nothing, and a relative XDG_CONFIG_HOME is passed over in favour of
// HOME/.config.
TEST(ArquivoDeInicio, ProcuraAPastaDeConfiguracaoXdg) {
  SistemaDeTeste sistema;
  EXPECT_EQ(arquivo_de_inicio(sistema), std::nullopt);
  sistema.ambiente["HOME"] = "/home/ana";
  EXPECT_EQ(arquivo_de_inicio(sistema)->string(), "/home/ana/.config/autostart/kestrune.desktop");
  sistema.ambiente["XDG_CONFIG_HOME"] = "relativa";
  EXPECT_EQ(arquivo_de_inicio(sistema)->string(), "/home/ana/.config/autostart/kestrune.desktop");
  sistema.ambiente["XDG_CONFIG_HOME"] = "/cfg";
  EXPECT_EQ(arquivo_de_inicio(sistema)->string(), "/cfg/autostart/kestrune.desktop");
}

class AvisoAoLigar : public ::testing::Test {
 protected:
  void SetUp() override {
    sistema.ambiente["XDG_CONFIG_HOME"] = config.caminho().string();
    saude::definir_idioma_atual("en");
  }
  void TearDown() override { saude::definir_idioma_atual("pt-BR"); }

  std::filesystem::path arquivo() const {
    return config.caminho() / "autostart" / "kestrune.desktop";
  }

  PastaTemporaria config;
  SistemaDeTeste sistema;
  LancadorFalso lancador;
};

TEST_F(AvisoAoLigar, LigaDesligaERespondeOQueExiste) {
  // Switching off with no entry is not an error: it answers false, meaning no entry exists.
  EXPECT_FALSE(tarefa_agendada_existe(sistema));
  EXPECT_EQ(aviso_ao_ligar(sistema, lancador, false).valor(), false);
  lancador.caminho_do_programa = "/opt/Disk Check/kestrune";
  EXPECT_EQ(aviso_ao_ligar(sistema, lancador, true).valor(), true);
  EXPECT_NE(ler(arquivo()).find("Exec=\"/opt/Disk Check/kestrune\" --verificar\n"),
            std::string::npos);
  // Switching on again replaces the entry with the program's current path.
  lancador.caminho_do_programa = "/usr/bin/kestrune";
  EXPECT_EQ(aviso_ao_ligar(sistema, lancador, true).valor(), true);
  EXPECT_NE(ler(arquivo()).find("Exec=\"/usr/bin/kestrune\" --verificar\n"), std::string::npos);
  // The folder must hold only the entry after the replacement, so any temporary file used on the
  // way must be gone.
  EXPECT_EQ(nomes_em(arquivo().parent_path()), std::vector<std::string>{"kestrune.desktop"})
      << "no temporary file is left behind";
  EXPECT_EQ(aviso_ao_ligar(sistema, lancador, false).valor(), false);
  EXPECT_FALSE(std::filesystem::exists(arquivo()));
}

// Whoever can write into the configuration folder may plant links there; the
// program may run with raised rights. Switching on never writes through one.
TEST_F(AvisoAoLigar, LinksPlantadosNaoSaoSeguidos) {
  // Each pass plants a link first at the temporary name, then at the final one, and checks that
  // the link's target is untouched.
  const auto alvo = config.caminho() / "alvo";
  for (std::string nome : {"kestrune.desktop.tmp", "kestrune.desktop"}) {
    SCOPED_TRACE(nome);
    std::filesystem::remove_all(arquivo().parent_path());
    std::filesystem::create_directories(arquivo().parent_path());
    std::ofstream(alvo) << "alvo";
    std::filesystem::create_symlink(alvo, arquivo().parent_path() / nome);
    EXPECT_EQ(aviso_ao_ligar(sistema, lancador, true).valor(), true);
    EXPECT_EQ(ler(alvo), "alvo");
    // symlink_status looks at the entry itself, so a link left in place would fail here even
    // though it resolves to a regular file.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(arquivo())));
    EXPECT_TRUE(ler(arquivo()).starts_with("[Desktop Entry]\n"));
  }
}

// Both refusals come before anything is created: the autostart folder must not exist afterwards,
// and the error is the create message wrapping the reason.
TEST_F(AvisoAoLigar, CaminhoQueASessaoNaoIniciariaEhRecusadoSemEscrever) {
  const std::pair<const char*, const char*> casos[] = {
      {"/tmp/x\nExec=/bin/sh", "the program's path holds a control character or is not UTF-8"},
      {"/opt/prog 100%x/kestrune",
       "the program's path holds a '%': the desktop session could not start it"},
  };
  for (auto [caminho, motivo] : casos) {
    lancador.caminho_do_programa = caminho;
    auto r = aviso_ao_ligar(sistema, lancador, true);
    ASSERT_FALSE(r) << caminho;
    EXPECT_EQ(r.erro(), std::string("Windows did not create the task: ") + motivo);
    EXPECT_FALSE(std::filesystem::exists(config.caminho() / "autostart")) << caminho;
  }
}

TEST_F(AvisoAoLigar, PastaBloqueadaDaOErroDeCriar) {
  // A plain file named autostart stands where the folder should be, so creating the folder fails
  // with the system's error text.
  std::ofstream(config.caminho() / "autostart") << "x";
  auto r = aviso_ao_ligar(sistema, lancador, true);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.erro(), "Windows did not create the task: error 3 (os error 3)");
}

TEST_F(AvisoAoLigar, EntradaQueNaoSeApagaDaOErroDeApagar) {
  // A non-empty directory at the entry's own path cannot be removed as a file, so switching off
  // reports the delete message.
  std::filesystem::create_directories(arquivo() / "dentro");
  auto r = aviso_ao_ligar(sistema, lancador, false);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.erro(), "Windows did not delete the task: error 5 (os error 5)");
}

// With no configuration folder, switching off still answers false without error, while switching
// on fails.
TEST_F(AvisoAoLigar, SemPastaDeConfiguracao) {
  SistemaDeTeste sem_pasta;
  EXPECT_FALSE(tarefa_agendada_existe(sem_pasta));
  EXPECT_EQ(aviso_ao_ligar(sem_pasta, lancador, false).valor(), false);
  EXPECT_FALSE(aviso_ao_ligar(sem_pasta, lancador, true));
}

}  // namespace
}  // namespace app
