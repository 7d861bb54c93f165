// What the helper opens for a path, on this machine's own /dev and sysfs.
#include "por_caminho.hpp"

#include <gtest/gtest.h>
#include <linux/posix_acl.h>
#include <linux/posix_acl_xattr.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>

#include "caminho_test.hpp"
#include "laco_test.hpp"
#include "linux_canal.hpp"
#include "linux_erros.hpp"

namespace leitor {
namespace {

namespace fs = std::filesystem;
using saude::DispositivoDeLaco;

constexpr uid_t kOutro = 4242;  // a user who owns nothing here
constexpr gid_t kGrupo = 4343;  // a group that kOutro is not in
const Chamador kChamadorOutro{kOutro, kOutro, {}};
const Chamador kRoot{};

// 0 when the open succeeded, else its errno.
int resposta(saude::Retorno<int, int> r) {
  if (!r) return r.erro();
  ::close(r.valor());
  return 0;
}

int resposta(const std::string& caminho, std::optional<Chamador> chamador = kChamadorOutro) {
  return resposta(abrir_por_caminho({}, caminho, false, chamador));
}

bool outro_sistema_de_arquivos(const fs::path& pasta) {
  struct stat dev {
  }, dentro{};
  return ::stat("/dev", &dev) == 0 && ::stat(pasta.c_str(), &dentro) == 0 &&
         dev.st_dev != dentro.st_dev;
}

TEST(PorCaminho, ForaDeDevUmaSoRespostaExistaOuNao) {
  OPENAT2_OU_PULAR();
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
  OPENAT2_OU_PULAR();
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

struct stat no_de(uid_t dono, gid_t grupo, mode_t modo) {
  struct stat no {};
  no.st_uid = dono;
  no.st_gid = grupo;
  no.st_mode = S_IFBLK | modo;
  return no;
}

TEST(PodeLer, DonoGrupoOuOutrosComoONucleoDecide) {
  const Chamador do_grupo{kOutro, kGrupo, {}};
  const Chamador do_grupo_suplementar{kOutro, kOutro, {1, kGrupo}};
  const struct {
    const char* nome;
    Chamador chamador;
    struct stat no;
    bool com_acl;
    bool pode;
  } casos[] = {
      {"root", kRoot, no_de(kOutro, kOutro, 0000), false, true},
      {"the owner", kChamadorOutro, no_de(kOutro, 0, 0400), false, true},
      {"the owner, whom only the others' bits let read", kChamadorOutro, no_de(kOutro, 0, 0044),
       false, false},
      {"the caller's own group", do_grupo, no_de(0, kGrupo, 0040), false, true},
      {"a supplementary group", do_grupo_suplementar, no_de(0, kGrupo, 0040), false, true},
      {"a group member, whom only the others' bits let read", do_grupo_suplementar,
       no_de(0, kGrupo, 0604), false, false},
      {"anyone else", kChamadorOutro, no_de(0, kGrupo, 0004), false, true},
      {"anyone else, on root's disk node", kChamadorOutro, no_de(0, 6, 0660), false, false},
      // With an ACL, the group bits are its mask, which lets named entries read.
      {"a group member, with an ACL", do_grupo_suplementar, no_de(0, kGrupo, 0640), true, false},
      {"anyone else, with an ACL", kChamadorOutro, no_de(0, 0, 0644), true, false},
      {"the owner, with an ACL", kChamadorOutro, no_de(kOutro, 0, 0400), true, true},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(pode_ler(c.chamador, c.no, c.com_acl), c.pode) << c.nome;
  }
}

constexpr auto kSemId = static_cast<uint32_t>(ACL_UNDEFINED_ID);

// An access ACL as the kernel stores it: a header, then (tag, permissions, id).
std::string acl(std::initializer_list<posix_acl_xattr_entry> entradas) {
  const posix_acl_xattr_header cabecalho{POSIX_ACL_XATTR_VERSION};
  std::string bytes(reinterpret_cast<const char*>(&cabecalho), sizeof cabecalho);
  for (const auto& e : entradas) bytes.append(reinterpret_cast<const char*>(&e), sizeof e);
  return bytes;
}

TEST(PorCaminho, LacoSoQuandoOChamadorPoderiaAbrirONo) {
  OPENAT2_OU_PULAR();
  LACO_OU_PULAR(laco, 1 << 20);
  const std::string& dispositivo = laco->dispositivo();
  NoEmprestado no(dispositivo);
  const Chamador do_grupo{kOutro + 1, kOutro + 1, {kGrupo}};
  ASSERT_TRUE(no.dar(0, 0, 0600));
  EXPECT_EQ(resposta(dispositivo, kChamadorOutro), EINVAL) << "root's node";
  EXPECT_EQ(resposta(dispositivo, std::nullopt), EINVAL) << "nobody known";
  EXPECT_EQ(resposta(dispositivo, kRoot), 0) << "root";
  ASSERT_TRUE(no.dar(kOutro, kGrupo, 0640));
  EXPECT_EQ(resposta(dispositivo, kChamadorOutro), 0) << "the caller's node";
  EXPECT_EQ(resposta(dispositivo, do_grupo), 0) << "a node of one of the caller's groups";

  // The node's group may not read, one named user may: its mode still reads 0640.
  const auto so_um_usuario = acl({{ACL_USER_OBJ, ACL_READ | ACL_WRITE, kSemId},
                                  {ACL_USER, ACL_READ, kOutro + 2},
                                  {ACL_GROUP_OBJ, 0, kSemId},
                                  {ACL_MASK, ACL_READ, kSemId},
                                  {ACL_OTHER, 0, kSemId}});
  if (::setxattr(dispositivo.c_str(), "system.posix_acl_access", so_um_usuario.data(),
                 so_um_usuario.size(), 0) != 0) {
    GTEST_SKIP() << "the device filesystem takes no ACL here";
  }
  struct stat info {};
  ASSERT_EQ(::stat(dispositivo.c_str(), &info), 0);
  ASSERT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_EQ(resposta(dispositivo, do_grupo), EINVAL) << "a group the ACL lets read nothing";
  EXPECT_EQ(resposta(dispositivo, kChamadorOutro), 0) << "its owner";
}

TEST(PorCaminho, SemOpenat2UmErroQueODiz) {
  const struct {
    const char* nome;
    ChamadaOpenat2 chamada;
    int erro;
  } casos[] = {
      {"a kernel before 5.6",
       [](int, const char*, open_how*, size_t) -> long {
         errno = ENOSYS;
         return -1;
       },
       kSemOpenat2},
      {"a seccomp filter that answers EPERM",
       [](int, const char*, open_how*, size_t) -> long {
         errno = EPERM;
         return -1;
       },
       kSemOpenat2},
      // The kernel answers a request too short to read with EINVAL.
      {"a lookup that the kernel refused",
       [](int, const char*, open_how* como, size_t) -> long {
         errno = como ? EPERM : EINVAL;
         return -1;
       },
       EPERM},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(openat2_recusado(c.chamada), c.erro == kSemOpenat2) << c.nome;
    EXPECT_EQ(resposta(abrir_por_caminho({}, "/dev/loop0", false, kRoot, c.chamada)), c.erro)
        << c.nome;
    // A path outside /dev needs no lookup to be refused.
    EXPECT_EQ(resposta(abrir_por_caminho({}, "/etc/hostname", false, kRoot, c.chamada)), EINVAL)
        << c.nome;
  }
  // What the program shows: neither "access denied" nor a fault of the disk.
  EXPECT_EQ(saude::linux_::erro_do_errno(kSemOpenat2).codigo, 50u)
      << "The request is not supported.";
}

}  // namespace
}  // namespace leitor
