// The Linux platform end to end: the engine's own enumeration over a fake
// sysfs tree, and, where the test runs as root, real loop devices.
#include "linux.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "enumeracao.hpp"
#include "laco_test.hpp"
#include "saude/superficie.hpp"

namespace saude {
namespace {

namespace fs = std::filesystem;
constexpr uint64_t kMiB = 1 << 20;

// Returns the system tree, the mountinfo file and the udev directory under one fixture root, in
// the order `linux_::Fontes` takes them, so enumeration reads only the fake machine.
linux_::Fontes maquina_falsa() {
  const std::string raiz = KESTRUNE_FIXTURES "/sysfs/maquina";
  return {raiz + "/sys", raiz + "/mountinfo", raiz + "/udev"};
}

// The expected list follows the order `listar_discos` returns, not disk numbers: disk 1 comes
// first and is the only one flagged `sistema`. Disks 2 and 3 both expect letter E:.
TEST(PlataformaLinux, MotorListaOsDiscosDaArvoreFalsaComLetrasEBarramentos) {
  auto plataforma = plataforma_linux(maquina_falsa());
  const auto discos = listar_discos(*plataforma);
  struct Esperado {
    uint32_t numero;
    std::string modelo;
    Barramento barramento;
    TipoDisco tipo;
    std::vector<std::string> letras;
  };
  const std::vector<Esperado> esperados = {
      {1, "Veloz NV2 1TB", Barramento::nvme, TipoDisco::nvme, {"C:", "D:"}},
      {0, "SD32G", Barramento::sd, TipoDisco::ssd, {"F:"}},
      {2, "Disco Rapido 2TB SATA Modelo Completo", Barramento::sata, TipoDisco::hd, {"E:"}},
      {3, "Externo Caixa USB 3.0", Barramento::usb, TipoDisco::hd, {"E:"}},
      {4, "Disco Antigo 500GB", Barramento::sata, TipoDisco::hd, {}},
      {5, "Virtio Block Device", Barramento::virtual_, TipoDisco::hd, {"G:"}},
  };
  // ASSERT rather than EXPECT, so the loop below never indexes past either vector.
  ASSERT_EQ(discos.size(), esperados.size());
  for (size_t i = 0; i < discos.size(); ++i) {
    SCOPED_TRACE(esperados[i].modelo);
    EXPECT_EQ(discos[i].numero, esperados[i].numero);
    EXPECT_EQ(discos[i].modelo, esperados[i].modelo);
    EXPECT_EQ(discos[i].barramento, esperados[i].barramento);
    EXPECT_EQ(discos[i].tipo, esperados[i].tipo);
    EXPECT_EQ(discos[i].letras, esperados[i].letras);
    // Only the entry at index 0 may be the system disk.
    EXPECT_EQ(discos[i].sistema, i == 0);
  }
  // 1000 << 30 is 1,073,741,824,000 bytes; the `ull` suffix keeps the shift from overflowing an
  // int.
  EXPECT_EQ(discos[0].bytes, 1000ull << 30);
}

// --- real block devices ---

TEST(PlataformaLinux, TesteCompletoAchaExatamenteOsBlocosAlemDoFimDoArquivo) {
  LACO_OU_PULAR(laco, 64 * kMiB);
  // Shrinking the backing file to 48 MiB under a 64 MiB device leaves blocks 48 to 63 with nothing
  // behind them. Those are the 16 blocks expected to fail.
  ASSERT_TRUE(laco->truncar_arquivo(48 * kMiB));
  auto plataforma = plataforma_linux();
  // Never set, so the test runs to the last block.
  std::atomic<bool> cancelar = false;
  auto r = teste_de_superficie(*plataforma, laco->dispositivo(), ModoTeste::completo, cancelar, {});
  ASSERT_TRUE(r) << r.erro().codigo;
  const Resultado& resultado = r.valor();
  // The size reported is the device's 64 MiB, not the truncated file's.
  EXPECT_EQ(resultado.tamanho, 64 * kMiB);
  EXPECT_EQ(resultado.blocos, 64u);
  EXPECT_EQ(resultado.erros, 16u);
  std::vector<uint64_t> esperadas;
  for (uint64_t b = 48; b < 64; ++b) esperadas.push_back(b * kMiB);
  // Errors are reported as byte offsets of 1 MiB blocks: 48 MiB, 49 MiB, and so on up to 63 MiB.
  EXPECT_EQ(resultado.posicoes_com_erro, esperadas);
  // Block b of 64 lands in cell b * 400 / 64.
  for (uint64_t b = 0; b < 64; ++b) {
    // With 400 cells and 64 blocks, each block gets its own cell. For example, block 1 maps to 400
    // / 64 = 6 and block 63 to 25200 / 64 = 393.
    const auto estado = resultado.mapa[b * 400 / 64];
    EXPECT_EQ(estado, b < 48 ? EstadoBloco::ok : EstadoBloco::erro) << "block " << b;
  }
  // The 336 cells that no block maps to must stay unread.
  EXPECT_EQ(std::count(resultado.mapa.begin(), resultado.mapa.end(), EstadoBloco::nao_lida),
            400 - 64);
}

TEST(PlataformaLinux, DispositivoPorCaminhoDaComprimentoEDescritorDoSysfs) {
  LACO_OU_PULAR(laco, 8 * kMiB);
  auto plataforma = plataforma_linux();
  auto aberto = plataforma->dispositivos().abrir(laco->dispositivo(), kAcessoLeitura, true);
  ASSERT_TRUE(aberto);
  std::array<uint8_t, 8> comprimento{};
  // An 8 MiB length is 0x800000, so in little-endian order bytes 0 and 1 are zero and byte 2 is
  // 0x80.
  ASSERT_TRUE(aberto.valor()->controlar(0x7405C, {}, comprimento));
  EXPECT_EQ(comprimento[2], 0x80);  // 8 MiB = 0x800000, little-endian
  std::array<uint8_t, 12> consulta{};
  std::array<uint8_t, 1024> descritor{};
  EXPECT_TRUE(aberto.valor()->controlar(0x2D1400, consulta, descritor));
  // Not a disk: no numbered name opens it, and a file is no device.
  EXPECT_FALSE(plataforma->dispositivos().abrir("/etc/hostname", kAcessoLeitura, false));
}

// --- nothing opens a device for writing ---

fs::path programa_do_motor() {
  // The error_code overload turns a failure into an empty path instead of an exception. An empty
  // path then fails `fs::exists` and the test skips.
  std::error_code erro;
  const auto eu = fs::read_symlink("/proc/self/exe", erro);
  // The engine is looked for one directory above the test binary's own directory. For example,
  // /b/testes/t resolves to /b/kestrune-motor.
  return erro ? fs::path() : eu.parent_path().parent_path() / "kestrune-motor";
}

std::string rastrear(const fs::path& motor, const std::vector<std::string>& argumentos) {
  // The process id in the name keeps parallel test processes from sharing a log.
  const fs::path log =
      fs::temp_directory_path() / ("kestrune-strace-" + std::to_string(::getpid()));
  // `env -u` runs the engine with KESTRUNE_MAQUINA removed from its environment. strace follows
  // child processes (-f), records only open, openat and creat, and writes to the log instead of
  // stderr.
  std::vector<std::string> comando = {
      "env", "-u",         "KESTRUNE_MAQUINA", "strace", "-f", "-e", "trace=open,openat,creat",
      "-o",  log.string(), motor.string()};
  comando.insert(comando.end(), argumentos.begin(), argumentos.end());
  (void)executar(comando);
  std::ifstream f(log);
  // The whole log is read before it is removed.
  std::string texto((std::istreambuf_iterator<char>(f)), {});
  fs::remove(log);
  return texto;
}

TEST(PlataformaLinux, NenhumDispositivoEAbertoParaEscrita) {
  const auto motor = programa_do_motor();
  if (!fs::exists(motor)) GTEST_SKIP() << "kestrune-motor is not built beside the tests";
  if (!instalado("strace")) GTEST_SKIP() << "strace is not installed";
  LACO_OU_PULAR(laco, 16 * kMiB);
  // Each run is traced separately, so a write-open is attributed to the command shown by
  // SCOPED_TRACE.
  const std::vector<std::vector<std::string>> execucoes = {
      {"examinar"},
      {"discos"},
      {"superficie", "--caminho", laco->dispositivo(), "--modo", "completo"}};
  for (const auto& argumentos : execucoes) {
    SCOPED_TRACE(argumentos[0]);
    const std::string log = rastrear(motor, argumentos);
    // An empty log would otherwise pass the write check, for example if strace failed to start.
    ASSERT_NE(log.find("openat"), std::string::npos) << "strace recorded nothing";
    EXPECT_EQ(aberturas_para_escrita(log), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace saude
