/*
 * Tests the PATH search, the absolute target path and LancadorDoSistema against a real process.
 * The launcher tests point the test system's PATH at a temporary folder holding a shell script
 * named xdg-open. The script records its pid, its open descriptors and its arguments into files
 * there, then stays alive. The tests then read those files to see what was started and how.
 */
#include "abridor.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "comandos/apoio_test.hpp"

namespace app {
namespace {

using teste::PastaTemporaria;
using teste::SistemaDeTeste;

// owner_all sets the execute bit, so procurar_no_path's access(X_OK) check accepts the script.
void escrever_programa(const std::filesystem::path& p, const std::string& texto) {
  std::ofstream(p) << texto;
  std::filesystem::permissions(p, std::filesystem::perms::owner_all);
}

// Polls for up to 1000 rounds of 10 ms, about ten seconds, then waits 20 ms more before reading. A
// file that never appears reads as empty text.
std::string esperar_arquivo(const std::filesystem::path& p) {
  for (int i = 0; i < 1000 && !std::filesystem::exists(p); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::ifstream f(p);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

TEST(ProcurarNoPath, PulaEntradasVaziasERelativas) {
  PastaTemporaria tmp;
  auto bin = tmp.caminho() / "bin";
  auto outra = tmp.caminho() / "outra";
  std::filesystem::create_directories(bin);
  std::filesystem::create_directories(outra);
  escrever_programa(bin / "xdg-open", "#!/bin/sh\n");
  // A regular file without the execute bit, which access(X_OK) rejects.
  std::ofstream(outra / "xdg-open") << "not executable";
  // A folder named xdg-open, which is_regular_file rejects.
  std::filesystem::create_directories(tmp.caminho() / "pasta" / "xdg-open");

  auto antes = std::filesystem::current_path();
  std::filesystem::current_path(tmp.caminho());
  // "bin" and "" would find ./bin/xdg-open and ./xdg-open: both must be skipped.
  auto sem_absolutos = procurar_no_path("bin::.:" + outra.string(), "xdg-open");
  // Traced: "bin" is relative and skipped; outra's file is not executable; pasta's entry is a
  // folder; "" is skipped; the last, absolute bin holds the program.
  auto achado = procurar_no_path(
      "bin:" + outra.string() + ":" + (tmp.caminho() / "pasta").string() + "::" + bin.string(),
      "xdg-open");
  std::filesystem::current_path(antes);

  EXPECT_EQ(sem_absolutos, std::nullopt);
  EXPECT_EQ(achado, bin / "xdg-open");
  // An empty PATH is one empty entry, and find gives npos, so the search ends with nothing.
  EXPECT_EQ(procurar_no_path("", "xdg-open"), std::nullopt);
}

TEST(AlvoDeCaminho, TornaOCaminhoAbsoluto) {
  // A leading '-' disappears once the current folder is prefixed.
  auto alvo = alvo_de_caminho("-n/relatorios");
  ASSERT_TRUE(alvo);
  EXPECT_EQ(alvo.valor(), (std::filesystem::current_path() / "-n/relatorios").string());
  EXPECT_EQ(alvo_de_caminho("/x/y").valor(), "/x/y");
}

class LancadorReal : public ::testing::Test {
 protected:
  void SetUp() override {
    // The relative first entry must be skipped for the script to be found.
    sistema.ambiente["PATH"] = "relativa:" + tmp.caminho().string();
    // pid and args are written to .tmp files and then renamed, so esperar_arquivo sees them whole.
    // `exec sleep 30` keeps the same pid alive.
    escrever_programa(
        tmp.caminho() / "xdg-open",
        "#!/bin/sh\n"
        "echo $$ > \"" +
            (tmp.caminho() / "pid.tmp").string() +
            "\"\n"
            "ls /proc/$$/fd > \"" +
            (tmp.caminho() / "fds").string() +
            "\"\n"
            "printf '%s|' \"$@\" > \"" +
            (tmp.caminho() / "args.tmp").string() +
            "\"\n"
            "mv \"" +
            (tmp.caminho() / "args.tmp").string() + "\" \"" + (tmp.caminho() / "args").string() +
            "\"\n"
            "mv \"" +
            (tmp.caminho() / "pid.tmp").string() + "\" \"" + (tmp.caminho() / "pid").string() +
            "\"\n"
            "exec sleep 30\n");
  }

  PastaTemporaria tmp;
  SistemaDeTeste sistema;
  LancadorDoSistema lancador{sistema};
};

TEST_F(LancadorReal, IniciaSemEsperarSemZumbiESemHerdarDescritores) {
  // A descriptor without close-on-exec, as a library might leave one.
  int vazado = ::dup2(STDERR_FILENO, 517);
  ASSERT_EQ(vazado, 517);
  // One argument holding a space and a '-' segment; printf's '|' after each argument shows it
  // arrived unsplit.
  auto r = lancador.abrir("/caminho com espaço/-x");
  ::close(vazado);
  ASSERT_TRUE(r) << r.erro();

  EXPECT_EQ(esperar_arquivo(tmp.caminho() / "args"), "/caminho com espaço/-x|");
  // The opener is still running, yet abrir has returned: nobody waits for it.
  pid_t pid = std::stoi(esperar_arquivo(tmp.caminho() / "pid"));
  EXPECT_EQ(::kill(pid, 0), 0);
  ::kill(pid, SIGKILL);
  // The intermediate child was reaped and the opener is not our child.
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
  // ECHILD means no child is left at all, waited for or not.
  EXPECT_EQ(errno, ECHILD);
  std::string fds = esperar_arquivo(tmp.caminho() / "fds");
  EXPECT_EQ(fds.find("517"), std::string::npos) << fds;
}

TEST_F(LancadorReal, SemProgramaNoPathOuComAlvoQueParecaOpcao) {
  EXPECT_EQ(lancador.abrir("-n").erro(), "error 87 (os error 87)");
  // Only relative and empty entries remain, so no opener is found.
  sistema.ambiente["PATH"] = "relativa:";
  EXPECT_EQ(lancador.abrir("/tmp").erro(), "error 2 (os error 2)");
}

TEST_F(LancadorReal, ExecQueFalhaEhRelatado) {
  // The missing interpreter makes exec fail in the grandchild; its errno comes back through the
  // pipe.
  escrever_programa(tmp.caminho() / "xdg-open", "#!/nao/existe\n");
  EXPECT_EQ(lancador.abrir("/tmp").erro(), "error 2 (os error 2)");
}

// The tests run from a folder without the program: a log-on entry naming a
// program that is not there would report a check that never runs.
TEST_F(LancadorReal, ProgramaDaVerificacaoEhOKestruneAoLadoDesteProcesso) {
  auto p = lancador.programa_da_verificacao();
  ASSERT_FALSE(p);
  EXPECT_EQ(p.erro(), "error 2 (os error 2)");
}

}  // namespace
}  // namespace app
