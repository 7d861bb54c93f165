// What the helper opens for a path, on this machine's own /dev and sysfs.
#include "por_caminho.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>

#include "laco_test.hpp"
#include "linux_canal.hpp"

namespace leitor {
namespace {

namespace fs = std::filesystem;
using saude::DispositivoDeLaco;

constexpr uid_t kOutro = 4242;  // a user who owns nothing here

// 0 when the open succeeded, else its errno.
int resposta(saude::Retorno<int, int> r) {
  if (!r) return r.erro();
  ::close(r.valor());
  return 0;
}

int resposta(const std::string& caminho, std::optional<uid_t> chamador = kOutro) {
  return resposta(abrir_por_caminho({}, caminho, false, chamador));
}

bool outro_sistema_de_arquivos(const fs::path& pasta) {
  struct stat dev {
  }, dentro{};
  return ::stat("/dev", &dev) == 0 && ::stat(pasta.c_str(), &dentro) == 0 &&
         dev.st_dev != dentro.st_dev;
}

TEST(PorCaminho, ForaDeDevUmaSoRespostaExistaOuNao) {
  std::vector<std::pair<std::string, std::string>> pares = {
      {"/etc/hostname", "/etc/nao-existe"},
      {"etc/hostname", "nao-existe"},
      {"/dev/../etc/hostname", "/dev/../etc/nao-existe"},
      {"/dev/./../etc/hostname", "/dev/./../etc/nao-existe"},
      // A link of /dev that points out of it.
      {"/dev/fd/0", "/dev/fd/987654"},
  };
  // Users write into /dev/shm: a filesystem of its own on most machines.
  const fs::path plantado = "/dev/shm/kestrune-" + std::to_string(::getpid());
  if (outro_sistema_de_arquivos("/dev/shm") && std::ofstream(plantado)) {
    pares.emplace_back(plantado, plantado.string() + "-nada");
  }
  for (const auto& [existe, falta] : pares) {
    EXPECT_EQ(resposta(existe), EINVAL) << existe;
    EXPECT_EQ(resposta(falta), EINVAL) << falta;
  }
  std::error_code erro;
  fs::remove(plantado, erro);
  // The device filesystem itself, which everyone may list, says what it holds.
  EXPECT_EQ(resposta("/dev/kestrune-nao-existe"), ENOENT);
  EXPECT_EQ(resposta("/dev/null"), EINVAL);
}

TEST(PorCaminho, DiscosNumeradosSimOutrosDispositivosDeBlocoNao) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to open the block devices";
  const auto discos = saude::linux_::nomes_dos_discos({});
  int vistos = 0;
  for (const auto& entrada : fs::directory_iterator("/sys/block")) {
    const std::string nome = entrada.path().filename();
    // Loop devices have a test of their own.
    if (nome.starts_with("loop") || !fs::exists("/dev/" + nome)) continue;
    const bool numerado = std::find(discos.begin(), discos.end(), nome) != discos.end();
    // A numbered disk answers as its numbered open does (which a container may deny).
    const int esperado =
        numerado ? resposta(saude::linux_::abrir_bloco({}, "/dev/" + nome, false, nome)) : EINVAL;
    EXPECT_EQ(resposta("/dev/" + nome), esperado) << nome;
    ++vistos;
  }
  if (vistos == 0) GTEST_SKIP() << "no block device but loop devices in /dev";
}

TEST(PorCaminho, LacoSoSobreArquivoDoChamador) {
  LACO_OU_PULAR(laco, 1 << 20);
  const auto& dispositivo = laco->dispositivo();
  EXPECT_EQ(resposta(dispositivo, kOutro), EINVAL) << "root's file";
  EXPECT_EQ(resposta(dispositivo, std::nullopt), EINVAL) << "nobody known";
  EXPECT_EQ(resposta(dispositivo, 0), 0) << "root's own";
  ASSERT_TRUE(laco->dar_a(kOutro, kOutro));
  EXPECT_EQ(resposta(dispositivo, kOutro), 0) << "the caller's file";
  EXPECT_EQ(resposta(dispositivo, 0), EINVAL) << "no longer root's";
}

// sysfs then names the backing file "<name> (deleted)", a name anyone may create.
TEST(PorCaminho, LacoSobreArquivoApagadoNaoPassaPorUmArquivoDeMesmoNome) {
  LACO_OU_PULAR(laco, 1 << 20);
  ASSERT_EQ(::unlink(laco->arquivo().c_str()), 0);
  const std::string impostor = laco->arquivo() + " (deleted)";
  std::ofstream(impostor) << "x";
  ASSERT_EQ(::chown(impostor.c_str(), kOutro, kOutro), 0);
  EXPECT_EQ(resposta(laco->dispositivo(), kOutro), EINVAL);
  ::unlink(impostor.c_str());
}

}  // namespace
}  // namespace leitor
