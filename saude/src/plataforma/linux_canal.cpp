/*
 * Runs commands on one open Linux block device and opens such a device. CanalDoDescritor owns the
 * descriptor through Descritor and turns each call into an ioctl (SG_IO, NVMe admin, BLKGETSIZE64)
 * or a pread. ATA commands reach it through CanalScsi::ata, which builds the pass-through block
 * with cdb_ata and sends its first 12 or 16 bytes to scsi. Opening runs abrir_bloco: an O_PATH
 * open, fstat, and a sysfs whole-disk check, then abrir_o_mesmo reopens that same descriptor and
 * checks that st_rdev still matches.
 */
#include "linux_canal.hpp"

#include <fcntl.h>
#include <linux/fs.h>
#include <linux/nvme_ioctl.h>
#include <scsi/sg.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace saude::linux_ {

namespace {

// SAT ATA PASS-THROUGH fields.
constexpr uint8_t kProtocoloSemDados = 3 << 1;
// Protocol 3 shifted into bits 4:1 of CDB byte 1.
constexpr uint8_t kVerificarCondicao = 0x20;  // CK_COND: return the registers in sense data

// An open block device: the file descriptor and the commands it takes.
class CanalDoDescritor : public CanalScsi {
 public:
  explicit CanalDoDescritor(int fd) : fd_(fd) {}

  Retorno<RespostaSgio, int> scsi(std::span<const uint8_t> cdb, std::span<uint8_t> dados,
                                  std::span<uint8_t> sense) override {
    constexpr unsigned kDriverSense = 0x08;  // the driver only says that sense data came back
    sg_io_hdr_t io{};
    io.interface_id = 'S';
    io.cmdp = const_cast<uint8_t*>(cdb.data());
    io.cmd_len = static_cast<unsigned char>(cdb.size());
    // Data only ever flows from the device; an empty `dados` sends no transfer.
    io.dxfer_direction = dados.empty() ? SG_DXFER_NONE : SG_DXFER_FROM_DEV;
    io.dxferp = dados.data();
    io.dxfer_len = static_cast<unsigned>(dados.size());
    io.sbp = sense.data();
    io.mx_sb_len = static_cast<unsigned char>(sense.size());
    io.timeout = kMilissegundosDeEspera;
    if (::ioctl(fd_.get(), SG_IO, &io) < 0) return falha(errno);
    // The command counts as delivered when the host status is zero and the driver status is zero
    // apart from the sense bit: 0x08 passes, 0x06 does not. The SCSI status itself is left for the
    // caller to judge.
    return RespostaSgio{io.status, io.sb_len_wr,
                        io.host_status == 0 && (io.driver_status & ~kDriverSense) == 0};
  }

  Retorno<Vazio, int> log_nvme(uint8_t pagina, std::span<uint8_t> dados) override {
    constexpr uint8_t kObterPaginaDeLog = 0x02;
    constexpr uint32_t kTodosOsNamespaces = 0xFFFFFFFF;
    nvme_admin_cmd c{};
    c.opcode = kObterPaginaDeLog;
    c.nsid = kTodosOsNamespaces;
    c.addr = reinterpret_cast<uintptr_t>(dados.data());
    c.data_len = static_cast<uint32_t>(dados.size());
    // NUMDL, the number of 32-bit words less one, above the log identifier.
    c.cdw10 = static_cast<uint32_t>((dados.size() / 4 - 1) << 16) | pagina;
    c.timeout_ms = kMilissegundosDeEspera;
    const int r = ::ioctl(fd_.get(), NVME_IOCTL_ADMIN_CMD, &c);
    if (r < 0) return falha(errno);
    if (r > 0) return falha(EIO);  // the controller's own error status
    return Vazio{};
  }

  Retorno<uint64_t, int> tamanho() override {
    uint64_t bytes = 0;
    if (::ioctl(fd_.get(), BLKGETSIZE64, &bytes) < 0) return falha(errno);
    return bytes;
  }

  Retorno<size_t, int> ler(uint64_t posicao, std::span<uint8_t> destino) override {
    for (;;) {
      const ssize_t n =
          ::pread(fd_.get(), destino.data(), destino.size(), static_cast<off_t>(posicao));
      // A short read is returned as it is; only EINTR is retried.
      if (n >= 0) return static_cast<size_t>(n);
      if (errno != EINTR) return falha(errno);
    }
  }

 private:
  static constexpr unsigned kMilissegundosDeEspera = 10'000;
  Descritor fd_;
};

// A whole disk, not one of its partitions; with `nome`, the disk sysfs calls so.
bool disco_inteiro(const Fontes& fontes, uint64_t dispositivo,
                   const std::optional<std::string>& nome) {
  const auto proprio = nome_no_sysfs(fontes, dispositivo);
  std::error_code erro;
  // A partition's sysfs folder holds a `partition` file, and a device sysfs cannot name is
  // refused.
  if (!proprio ||
      std::filesystem::exists(pasta_no_sysfs(fontes, dispositivo) / "partition", erro)) {
    return false;
  }
  // Without `nome`, any whole disk passes; with "sda", a disk sysfs calls "sdb" is refused.
  return !nome || *proprio == *nome;
}

}  // namespace

Descritor::~Descritor() {
  if (fd_ >= 0) ::close(fd_);
}

Descritor& Descritor::operator=(Descritor&& outro) noexcept {
  if (this != &outro) {
    // Closes the held descriptor before taking the other's; the self check keeps a self-move from
    // closing its own descriptor.
    if (fd_ >= 0) ::close(fd_);
    fd_ = outro.soltar();
  }
  return *this;
}

int Descritor::soltar() {
  return std::exchange(fd_, -1);
}

Retorno<RespostaSgio, int> CanalScsi::ata(pedidos::ComandoAta comando,
                                          const pedidos::Tarefa& tarefa, uint8_t tamanho_do_cdb,
                                          std::span<uint8_t> dados, std::span<uint8_t> sense) {
  const auto cdb = cdb_ata(comando, tarefa, tamanho_do_cdb);
  // The block is always built at 16 bytes; a 12-byte request sends only its first 12.
  return scsi(std::span(cdb).first(tamanho_do_cdb), dados, sense);
}

std::array<uint8_t, 16> cdb_ata(pedidos::ComandoAta comando, const pedidos::Tarefa& tarefa,
                                uint8_t tamanho) {
  auto cdb = pedidos::cdb_sat(tarefa, tamanho);
  // RETURN STATUS moves no data, and CK_COND makes the device return its registers in the sense
  // data.
  if (comando == pedidos::ComandoAta::status) {
    cdb[1] = kProtocoloSemDados;
    cdb[2] = kVerificarCondicao;
  }
  return cdb;
}

std::unique_ptr<Canal> canal_do_descritor(int fd) {
  return std::make_unique<CanalDoDescritor>(fd);
}

Retorno<int, int> abrir_bloco(const Fontes& fontes, const std::string& caminho, bool sem_buffer,
                              std::optional<std::string> nome) {
  const int lugar = ::open(caminho.c_str(), O_PATH | O_CLOEXEC);
  if (lugar < 0) return falha(errno);
  // Closes the O_PATH descriptor on every return, including after abrir_o_mesmo has opened the
  // real one.
  const Descritor fechar_lugar(lugar);
  struct stat info {};
  if (::fstat(lugar, &info) != 0) return falha(errno);
  if (!S_ISBLK(info.st_mode) || !disco_inteiro(fontes, info.st_rdev, nome)) return falha(EINVAL);
  return abrir_o_mesmo(lugar, info.st_rdev, sem_buffer);
}

Retorno<int, int> abrir_o_mesmo(int lugar, uint64_t dispositivo, bool sem_buffer) {
  // Opening through /proc/self/fd reaches the inode `lugar` already holds, not whatever the path
  // names now.
  const std::string o_mesmo = "/proc/self/fd/" + std::to_string(lugar);
  const int fd =
      ::open(o_mesmo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (sem_buffer ? O_DIRECT : 0));
  if (fd < 0) return falha(errno);
  struct stat aberto {};
  // The new descriptor is closed on every mismatch, so only a matching block device is handed
  // back.
  if (::fstat(fd, &aberto) != 0 || !S_ISBLK(aberto.st_mode) || aberto.st_rdev != dispositivo) {
    ::close(fd);
    return falha(EINVAL);
  }
  return fd;
}

std::filesystem::path pasta_no_sysfs(const Fontes& fontes, uint64_t dispositivo) {
  // Device 8:0 gives <sys>/dev/block/8:0.
  return fontes.sys / "dev" / "block" /
         (std::to_string(major(dispositivo)) + ":" + std::to_string(minor(dispositivo)));
}

std::optional<std::string> nome_no_sysfs(const Fontes& fontes, uint64_t dispositivo) {
  std::error_code erro;
  // The entry is a symlink; its resolved folder's last component is the device name, such as
  // "sda".
  const auto real = std::filesystem::canonical(pasta_no_sysfs(fontes, dispositivo), erro);
  if (erro) return std::nullopt;
  return real.filename().string();
}

}  // namespace saude::linux_
