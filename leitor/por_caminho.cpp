#include "por_caminho.hpp"

#include <fcntl.h>
#include <linux/loop.h>
#include <linux/major.h>
#include <linux/openat2.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "linux_canal.hpp"
#include "linux_sysfs_arquivos.hpp"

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
// right to search any folder tells the caller nothing new.
saude::Retorno<l::Descritor, int> lugar_sob_dev(const std::string& caminho) {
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
    const long fd = ::syscall(SYS_openat2, dev.get(), dentro.c_str(), &como, sizeof como);
    if (fd >= 0) return l::Descritor(static_cast<int>(fd));
    // A rename anywhere on the machine during the lookup asks for another try.
    if (errno == EAGAIN && tentativa < kTentativas) continue;
    return falha(errno == EXDEV ? EINVAL : errno);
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

// Whether the loop device open on `fd` reads a file that `chamador` owns.
// sysfs names the backing file, but a name is only a lead: the file may have
// been renamed or deleted since (the name then ends in " (deleted)", which
// anyone may create), or lie in another mount namespace. The device's own
// status, asked of the very descriptor that was opened, gives the identity of
// the file it reads (device and inode numbers) but not its owner, and its
// file name is whatever the attaching program wrote, cut at 64 bytes. So the
// owner counts only when the named file is that very file. The binding cannot
// change while the descriptor is open: detaching a loop device in use waits
// for its last close, and only someone who may open the device itself can
// swap its file.
bool laco_do_chamador(const l::Fontes& fontes, int fd, uint64_t dispositivo, uid_t chamador) {
  loop_info64 estado{};
  if (::ioctl(fd, LOOP_GET_STATUS64, &estado) != 0) return false;
  std::string nome =
      l::arquivos::ler_arquivo(l::pasta_no_sysfs(fontes, dispositivo) / "loop" / "backing_file")
          .value_or("");
  if (nome.ends_with('\n')) nome.pop_back();
  struct stat arquivo {};
  if (nome.empty() || ::stat(nome.c_str(), &arquivo) != 0) return false;
  return arquivo.st_dev == estado.lo_device && arquivo.st_ino == estado.lo_inode &&
         arquivo.st_uid == chamador;
}

}  // namespace

saude::Retorno<int, int> abrir_por_caminho(const l::Fontes& fontes, const std::string& caminho,
                                           bool sem_buffer, std::optional<uid_t> chamador) {
  auto lugar = lugar_sob_dev(caminho);
  if (!lugar) return falha(lugar.erro());
  struct stat info {};
  if (::fstat(lugar.valor().get(), &info) != 0) return falha(errno);
  if (!S_ISBLK(info.st_mode)) return falha(EINVAL);
  const Tipo tipo = tipo_do_dispositivo(fontes, info.st_rdev);
  if (tipo == Tipo::outro || (tipo == Tipo::laco && !chamador)) return falha(EINVAL);
  // Checked again on the descriptor opened for real, which is the one handed over.
  auto fd = l::abrir_o_mesmo(lugar.valor().get(), info.st_rdev, sem_buffer);
  if (!fd || tipo == Tipo::disco) return fd;
  l::Descritor aberto(fd.valor());
  if (!laco_do_chamador(fontes, aberto.get(), info.st_rdev, *chamador)) return falha(EINVAL);
  return aberto.soltar();
}

std::optional<uid_t> usuario_do_par(int soquete) {
  ucred credenciais{};
  socklen_t tamanho = sizeof credenciais;
  if (::getsockopt(soquete, SOL_SOCKET, SO_PEERCRED, &credenciais, &tamanho) != 0 ||
      tamanho != sizeof credenciais) {
    return std::nullopt;
  }
  return credenciais.uid;
}

}  // namespace leitor
