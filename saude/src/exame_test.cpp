/*
 * Runs `examinar_discos` on simulated machines built from JSON text. Each test keeps its histories
 * in its own temporary folder, removed in TearDown. The tests cover the order of disks, recording
 * only disks with data, scans that do not record, worsening between readings, same-day
 * replacement, readings that could not be saved, and two forked processes recording the same disk
 * at once.
 */
#include "saude/exame.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "plataforma/simulada.hpp"
#include "saude/arquivos.hpp"
#include "saude/historico.hpp"

namespace saude {
namespace {

namespace fs = std::filesystem;

// Disk 0: an SSD with `pendentes` pending sectors; disk 1 holds the system drive
// and answers nothing health-wise (a USB bridge), so it is never recorded.
std::string maquina(uint64_t agora, int pendentes, bool admin = true) {
  // `agora` becomes the simulated clock and `pendentes` the raw value of attribute 197 of disk 0.
  return R"({"admin": )" + std::string(admin ? "true" : "false") + R"(, "agora": )" +
         std::to_string(agora) + R"(,
  "volumes": [{"letra": "C", "discos": [1]}, {"letra": "D", "discos": [0]}],
  "discos": [
    {"numero": 0,
     "descritor": {"fornecedor": null, "produto": "SSD A", "revisao": "1", "serie": "S0",
                   "removivel": false, "barramento": 11},
     "penalidade_de_busca": false, "tamanho": 256060514304, "predicao": false,
     "ata": {"atributos": [{"id": 9, "flags": 50, "atual": 100, "pior": 100, "bruto": 1000},
                           {"id": 197, "flags": 50, "atual": 100, "pior": 100, "bruto": )" +
         std::to_string(pendentes) + R"(}]}},
    {"numero": 1,
     "descritor": {"fornecedor": "Ext", "produto": "USB", "revisao": "1", "serie": "U1",
                   "removivel": true, "barramento": 7},
     "penalidade_de_busca": true, "tamanho": 1000000000, "predicao": null}
  ]})";
}

std::unique_ptr<Plataforma> plataforma(const std::string& json) {
  auto m = simulada::maquina_de_json(json);
  EXPECT_TRUE(m.ok()) << (m.ok() ? "" : m.erro());
  return simulada::plataforma_de_maquina(std::move(m.valor()));
}

class ExamesDeDiscos : public ::testing::Test {
 protected:
  // Named by process id and test name, so parallel test runs and separate tests never share a
  // history.
  const arquivos::PastaPropria historicos_{
      fs::path(::testing::TempDir()) /
          ("exame-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name()),
      "historico"};
  const fs::path pasta_ = historicos_.caminho();
  void TearDown() override { fs::remove_all(historicos_.base); }

  // Every call builds a fresh machine, so each one is an independent scan with its own clock.
  std::vector<Exame> examinar(uint64_t agora, int pendentes, bool gravar = true) {
    return examinar_discos(*plataforma(maquina(agora, pendentes)), historicos_, gravar);
  }
};

constexpr uint64_t kDia = 1'700'006'400;  // a UTC midnight

TEST_F(ExamesDeDiscos, ListsTheSystemDiskFirstAndRecordsOnlyDisksWithData) {
  // Disk 1 holds C:, so it is listed first even though its number is higher.
  auto exames = examinar(kDia + 10, 0);
  ASSERT_EQ(exames.size(), 2u);
  EXPECT_EQ(exames[0].disco.numero, 1u);
  EXPECT_TRUE(exames[0].disco.sistema);
  EXPECT_EQ(exames[0].diagnostico.estado, Estado::sem_dados);
  EXPECT_EQ(exames[0].leituras, 0u);
  // A disk whose reading has no data gets no history file.
  EXPECT_FALSE(fs::exists(caminho_do_historico(pasta_, exames[0].disco.id)));

  EXPECT_EQ(exames[1].diagnostico.estado, Estado::bom);
  // The count comes from the file after this reading was saved.
  EXPECT_EQ(exames[1].leituras, 1u);
  EXPECT_FALSE(exames[1].anterior.has_value());
  EXPECT_FALSE(exames[1].piorou);
  auto h = carregar_historico(historicos_, exames[1].disco.id);
  ASSERT_EQ(h.registros.size(), 1u);
  EXPECT_EQ(h.registros[0].quando, kDia + 10);
  EXPECT_EQ(h.modelo, "SSD A");
}

TEST_F(ExamesDeDiscos, WithoutRecordingNothingIsWrittenAndTheLoadedCountIsKept) {
  examinar(kDia + 10, 0);
  // Three pending sectors are judged but not saved, so the count stays at the one record loaded.
  auto exames = examinar(kDia + 20, 3, /*gravar=*/false);
  EXPECT_EQ(exames[1].leituras, 1u);
  EXPECT_EQ(carregar_historico(historicos_, exames[1].disco.id).registros.size(), 1u);

  fs::remove_all(pasta_);
  examinar(kDia + 30, 0, /*gravar=*/false);
  EXPECT_FALSE(fs::exists(pasta_)) << "a scan that does not record creates no folder";
}

TEST_F(ExamesDeDiscos, WithoutAdminRightsEveryDiskIsListedButNothingIsRecorded) {
  // Without administrator rights no disk yields data, so nothing is recorded and the folder is
  // never made.
  auto exames = examinar_discos(*plataforma(maquina(kDia, 0, /*admin=*/false)), historicos_, true);
  ASSERT_EQ(exames.size(), 2u);
  for (const auto& e : exames) {
    EXPECT_EQ(e.diagnostico.estado, Estado::sem_dados);
    ASSERT_TRUE(e.leitura.motivo.has_value());
    EXPECT_EQ(e.leitura.motivo->chave, "motivo-admin");
  }
  EXPECT_FALSE(fs::exists(pasta_));
}

TEST_F(ExamesDeDiscos, ASecondReadingWithMorePendingSectorsWorsens) {
  auto primeira = examinar(kDia + 10, 0);
  auto segunda = examinar(kDia + 20, 3);
  const Exame& e = segunda[1];
  EXPECT_EQ(e.diagnostico.estado, Estado::critico) << "growing sector counts are critical";
  ASSERT_TRUE(e.anterior.has_value());
  EXPECT_EQ(e.anterior->quando, kDia + 10);
  EXPECT_EQ(e.anterior->resumo.pendentes, 0u);
  // With a single earlier record, the first and previous readings are the same one.
  EXPECT_EQ(e.primeira, e.anterior);
  EXPECT_TRUE(e.piorou);
  EXPECT_EQ(e.leituras, 2u);
}

TEST_F(ExamesDeDiscos, ThreeUnchangedReadingsOnOneDayKeepTwoRecords) {
  examinar(kDia + 10, 0);
  examinar(kDia + 20, 0);
  auto terceira = examinar(kDia + 30, 0);
  const Exame& e = terceira[1];
  EXPECT_EQ(e.leituras, 2u);
  ASSERT_TRUE(e.anterior.has_value());
  // The third scan loads two records, so the previous reading is the second run's.
  EXPECT_EQ(e.anterior->quando, kDia + 20) << "the second run's reading is the previous one";
  EXPECT_EQ(e.primeira->quando, kDia + 10);
  auto h = carregar_historico(historicos_, e.disco.id);
  ASSERT_EQ(h.registros.size(), 2u);
  EXPECT_EQ(h.registros[1].quando, kDia + 30) << "a later same-day reading replaces the last";
}

// A reading that was to be recorded and was not says why, in the system's
// words, and is not counted: `leituras` is what the file holds. Disk 1 has no
// data and was never to be recorded, so it says nothing.
TEST_F(ExamesDeDiscos, AReadingThatWasNotSavedSaysWhyAndIsNotCounted) {
  struct Caso {
    const char* nome;
    // `recusar` blocks the save for one case and returns the step that undoes the block.
    size_t antes;  // readings recorded before the refusal
    std::function<std::function<void()>(const fs::path& historico)> recusar;  // returns the undo
    const char* erro;
  };
  const Caso casos[] = {
      {"the folder cannot be made: a file holds the base's name", 0,
       [&](const fs::path&) {
         // A plain file at the base path keeps the history folder from being created.
         std::ofstream(historicos_.base) << "x";
         return [&] { fs::remove(historicos_.base); };
       },
       "The system cannot find the path specified. (os error 3)"},
      {"another process holds the lock past the wait", 1,
       [&](const fs::path& historico) {
         // A lock of another open file stands for another process's.
         int fd = ::open(historico.string().append(".lock").c_str(), O_RDWR | O_CLOEXEC);
         EXPECT_EQ(::flock(fd, LOCK_EX), 0);
         return [fd] { ::close(fd); };
       },
       "This operation returned because the timeout period expired. (os error 1460)"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Each case starts from an empty base folder.
    fs::remove_all(historicos_.base);
    // The earlier readings must each save without error.
    for (size_t i = 0; i < c.antes; ++i) ASSERT_FALSE(examinar(kDia + i, 0)[1].erro_ao_gravar);
    // The disk id comes from a scan that records nothing.
    const std::string id = examinar(kDia, 0, /*gravar=*/false)[1].disco.id;
    const fs::path historico = caminho_do_historico(pasta_, id);
    auto desfazer = c.recusar(historico);
    auto exames = examinar(kDia + 10, 3);
    // The block is lifted right after the scan, before the checks, so the next case starts
    // unblocked.
    desfazer();
    // The system disk has no data and was never to be recorded, so it reports no error.
    EXPECT_EQ(exames[0].erro_ao_gravar, std::nullopt);
    EXPECT_NE(exames[1].diagnostico.estado, Estado::sem_dados)
        << "the reading is judged all the same";
    EXPECT_EQ(exames[1].erro_ao_gravar, c.erro);
    // The count equals the records the file held before the refused reading.
    EXPECT_EQ(exames[1].leituras, c.antes);
    EXPECT_EQ(carregar_historico(historicos_, id).registros.size(), c.antes);
  }
}

// Two processes, as the log-on check and the window would be, each recording
// a reading of the same disk at the same moment, day after day. Their readings
// differ, so each is a record of its own: every one must end up in the file,
// and the file must be a whole history whenever a reader looks.
class DoisProcessos : public ExamesDeDiscos {
 protected:
  void TearDown() override {
    // Resets the write pause so a slow-write setting does not carry over to the next test.
    arquivos::pausar_antes_de_escrever(std::chrono::milliseconds(0));
    ExamesDeDiscos::TearDown();
  }

  // Forks one child per reading; all start together when `largada` closes.
  void gravar_juntos(uint64_t agora, size_t registros_antes) {
    int largada[2];
    ASSERT_EQ(::pipe(largada), 0);
    std::vector<pid_t> filhos;
    for (int pendentes : {0, 8}) {
      // Each child's machine is built before forking. Its clock is `agora` or `agora + 8`, so the
      // two readings differ.
      auto plataforma_do_filho = plataforma(maquina(agora + pendentes, pendentes));
      pid_t pid = ::fork();
      ASSERT_GE(pid, 0);
      // In the child, the write end is closed first: `read` returns only when every write end is
      // closed, the parent's included.
      if (pid == 0) {
        ::close(largada[1]);
        char c;
        (void)!::read(largada[0], &c, 1);
        // `_exit` ends the child without running exit handlers or static destructors shared with
        // the parent test process.
        examinar_discos(*plataforma_do_filho, historicos_, true);
        ::_exit(0);
      }
      filhos.push_back(pid);
    }
    ::close(largada[0]);
    ::close(largada[1]);
    // Closing both ends in the parent releases all children at once.
    for (pid_t pid : filhos) {
      int estado = 0;
      // Meanwhile the file, once there, is always a whole history.
      while (::waitpid(pid, &estado, WNOHANG) == 0) {
        // From the second day on the file exists, and it must never hold fewer records than before
        // this day.
        if (registros_antes > 0) {
          ASSERT_GE(carregar_historico(historicos_, id_).registros.size(), registros_antes);
        }
      }
      // A child that failed or crashed fails the test here.
      EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
    }
  }

  void gravar_dias(int dias) {
    id_ = examinar(kDia, 0, /*gravar=*/false)[1].disco.id;
    std::vector<uint64_t> esperado;
    for (int dia = 0; dia < dias; ++dia) {
      // Days are 86400 seconds apart, so same-day replacement never joins readings from different
      // days.
      uint64_t agora = kDia + dia * 86400;
      gravar_juntos(agora, esperado.size());
      esperado.insert(esperado.end(), {agora, agora + 8});
    }
    std::vector<uint64_t> quandos;
    for (const Registro& r : carregar_historico(historicos_, id_).registros)
      quandos.push_back(r.quando);
    // Sorted because the order in which the two processes write is not fixed.
    std::ranges::sort(quandos);
    EXPECT_EQ(quandos, esperado);
    // No file whose name contains ".invalido" may be left in the history folder.
    for (const auto& e : fs::directory_iterator(pasta_)) {
      EXPECT_EQ(e.path().filename().string().find(".invalido"), std::string::npos) << e.path();
    }
  }

  std::string id_;
};

TEST_F(DoisProcessos, EveryReadingIsKeptAndTheFileIsAlwaysWhole) {
  // 40 days of two readings each must leave 80 records.
  gravar_dias(40);
}

TEST_F(DoisProcessos, EveryReadingIsKeptWhenWritingIsSlow) {
  // A 20 ms pause before each write widens the window in which the two processes overlap.
  arquivos::pausar_antes_de_escrever(std::chrono::milliseconds(20));
  gravar_dias(10);
}

}  // namespace
}  // namespace saude
