#include "por_caminho.hpp"

#include <fcntl.h>
#include <linux/major.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <string_view>

#include "linux_canal.hpp"

namespace leitor {

namespace {

namespace l = saude::linux_;
using saude::falha;

constexpr std::string_view kDev = "/dev/";
constexpr int kTentativas = 8;

bool tem_passo_acima(std::string_view caminho) {
  for (size_t inicio = 0; inicio <= caminho.size();) {
    const size_t fim = std::min(caminho.find('/', inicio), caminho.size());
    if (caminho.substr(inicio, fim - inicio) == "..") return true;
    inicio = fim + 1;
  }
  return false;
}

// The O_PATH descriptor of `caminho`, looked up from /dev itself: the lookup
// may not climb out of it (through "..", or a link such as /dev/fd that points
// elsewhere) nor enter a filesystem mounted below it (/dev/shm, /dev/pts,
// /dev/mqueue, which users write into). What is left is the device
// filesystem, which only root writes and everyone may list, so the helper's
// right to search any folder tells the caller nothing new. Only openat2 can
// hold a lookup to that: without it nothing is looked up.
saude::Retorno<l::Descritor, int> lugar_sob_dev(const std::string& caminho,
                                                ChamadaOpenat2 openat2) {
  if (!caminho.starts_with(kDev) || caminho.find('\0') != std::string::npos ||
      tem_passo_acima(caminho)) {
    return falha(EINVAL);
  }
  const l::Descritor dev(::open("/dev", O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (dev.get() < 0) return falha(errno);
  open_how como{};
  como.flags = O_PATH | O_CLOEXEC;
  como.resolve = RESOLVE_BENEATH | RESOLVE_NO_XDEV | RESOLVE_NO_MAGICLINKS;
  const std::string dentro = caminho.substr(kDev.size());
  for (int tentativa = 1;; ++tentativa) {
    const long fd = openat2(dev.get(), dentro.c_str(), &como, sizeof como);
    if (fd >= 0) return l::Descritor(static_cast<int>(fd));
    const int erro = errno;
    // A rename anywhere on the machine during the lookup asks for another try.
    if (erro == EAGAIN && tentativa < kTentativas) continue;
    if ((erro == ENOSYS || erro == EPERM) && openat2_recusado(openat2)) return falha(kSemOpenat2);
    return falha(erro == EXDEV ? EINVAL : erro);
  }
}

enum class Tipo { disco, laco, outro };

// Disks by the enumeration's own rule, which leaves out partitions, zram,
// RAM disks, device-mapper (decrypted volumes), md and network devices.
Tipo tipo_do_dispositivo(const l::Fontes& fontes, uint64_t dispositivo) {
  const auto nome = l::nome_no_sysfs(fontes, dispositivo);
  if (!nome) return Tipo::outro;
  const auto discos = l::nomes_dos_discos(fontes);
  if (std::find(discos.begin(), discos.end(), *nome) != discos.end()) return Tipo::disco;
  if (major(dispositivo) == LOOP_MAJOR && nome->starts_with("loop")) return Tipo::laco;
  return Tipo::outro;
}

// Whether the node open on `lugar` carries an access ACL. A filesystem without
// ACLs has none; any other doubt counts as one. An O_PATH descriptor takes no
// fgetxattr, so the node is named through /proc.
bool tem_acl(int lugar) {
  const std::string o_mesmo = "/proc/self/fd/" + std::to_string(lugar);
  if (::getxattr(o_mesmo.c_str(), "system.posix_acl_access", nullptr, 0) >= 0) return true;
  return errno != ENODATA && errno != EOPNOTSUPP;
}

// The node on `lugar` (its stat `no`) is the one the lookup found and the one
// then opened: it is judged once, with nothing looked up again in between.
bool chamador_abriria(const std::optional<Chamador>& chamador, int lugar, const struct stat& no) {
  return chamador && pode_ler(*chamador, no, tem_acl(lugar));
}

std::optional<std::vector<gid_t>> grupos_do_par(int soquete) {
  socklen_t tamanho = 0;
  if (::getsockopt(soquete, SOL_SOCKET, SO_PEERGROUPS, nullptr, &tamanho) == 0)
    return std::vector<gid_t>{};
  if (errno != ERANGE) return std::nullopt;
  std::vector<gid_t> grupos(tamanho / sizeof(gid_t));
  if (::getsockopt(soquete, SOL_SOCKET, SO_PEERGROUPS, grupos.data(), &tamanho) != 0)
    return std::nullopt;
  grupos.resize(tamanho / sizeof(gid_t));
  return grupos;
}

}  // namespace

bool pode_ler(const Chamador& chamador, const struct stat& no, bool com_acl) {
  if (chamador.usuario == 0) return true;
  if (no.st_uid == chamador.usuario) return (no.st_mode & S_IRUSR) != 0;
  if (com_acl) return false;
  const bool do_grupo =
      no.st_gid == chamador.grupo ||
      std::find(chamador.grupos.begin(), chamador.grupos.end(), no.st_gid) != chamador.grupos.end();
  return (no.st_mode & (do_grupo ? S_IRGRP : S_IROTH)) != 0;
}

long openat2_do_sistema(int pasta, const char* caminho, open_how* como, size_t tamanho) {
  return ::syscall(SYS_openat2, pasta, caminho, como, tamanho);
}

// The kernel's own answer to a request too short to hold an open_how is EINVAL,
// which tells a refused call apart from a lookup that was refused.
bool openat2_recusado(ChamadaOpenat2 chamar) {
  return chamar(-1, "", nullptr, 0) < 0 && (errno == ENOSYS || errno == EPERM);
}

saude::Retorno<int, int> abrir_por_caminho(const l::Fontes& fontes, const std::string& caminho,
                                           bool sem_buffer, const std::optional<Chamador>& chamador,
                                           ChamadaOpenat2 openat2) {
  auto lugar = lugar_sob_dev(caminho, openat2);
  if (!lugar) return falha(lugar.erro());
  struct stat info {};
  if (::fstat(lugar.valor().get(), &info) != 0) return falha(errno);
  if (!S_ISBLK(info.st_mode)) return falha(EINVAL);
  const Tipo tipo = tipo_do_dispositivo(fontes, info.st_rdev);
  if (tipo == Tipo::outro ||
      (tipo == Tipo::laco && !chamador_abriria(chamador, lugar.valor().get(), info))) {
    return falha(EINVAL);
  }
  return l::abrir_o_mesmo(lugar.valor().get(), info.st_rdev, sem_buffer);
}

std::optional<Chamador> chamador_do_par(int soquete) {
  ucred credenciais{};
  socklen_t tamanho = sizeof credenciais;
  if (::getsockopt(soquete, SOL_SOCKET, SO_PEERCRED, &credenciais, &tamanho) != 0 ||
      tamanho != sizeof credenciais) {
    return std::nullopt;
  }
  auto grupos = grupos_do_par(soquete);
  if (!grupos) return std::nullopt;
  return Chamador{credenciais.uid, credenciais.gid, std::move(*grupos)};
}

}  // namespace leitor
