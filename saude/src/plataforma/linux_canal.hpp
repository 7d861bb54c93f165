#pragma once
// The commands an open Linux block device takes, and how one is opened. The
// engine's disks (linux_dispositivo.hpp) and the reader helper both use these.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "linux_sysfs.hpp"
#include "pedidos.hpp"
#include "saude/retorno.hpp"

namespace saude::linux_ {

// A file descriptor that closes itself.
class Descritor {
 public:
  Descritor() = default;
  explicit Descritor(int fd) : fd_(fd) {}
  ~Descritor();
  Descritor(Descritor&& outro) noexcept : fd_(outro.soltar()) {}
  Descritor& operator=(Descritor&& outro) noexcept;
  int get() const { return fd_; }
  // Hands the descriptor over: it is no longer closed here.
  int soltar();

 private:
  int fd_ = -1;
};

// What one SG_IO call reported.
struct RespostaSgio {
  uint8_t status_scsi = 0;  // SAM status: 0 GOOD, 2 CHECK CONDITION
  size_t bytes_de_sense = 0;
  bool entregue = true;  // false when the host adapter or its driver lost the command
};

// The Linux commands an open block device takes. The real one works on a file
// descriptor, another forwards them to the reader helper; tests script them.
// Failures are errno values.
class Canal {
 public:
  virtual ~Canal() = default;
  // One of the four ATA commands, as the registers of `tarefa` name it, sent in
  // an ATA PASS-THROUGH block of `tamanho_do_cdb` (16 or 12) bytes; data flows
  // from the device into `dados` (none when it is empty), sense data into `sense`.
  virtual Retorno<RespostaSgio, int> ata(pedidos::ComandoAta comando, const pedidos::Tarefa& tarefa,
                                         uint8_t tamanho_do_cdb, std::span<uint8_t> dados,
                                         std::span<uint8_t> sense) = 0;
  // NVMe admin Get Log Page of log `pagina` for all namespaces, `dados.size()` bytes.
  virtual Retorno<Vazio, int> log_nvme(uint8_t pagina, std::span<uint8_t> dados) = 0;
  // BLKGETSIZE64.
  virtual Retorno<uint64_t, int> tamanho() = 0;
  // One positioned read.
  virtual Retorno<size_t, int> ler(uint64_t posicao, std::span<uint8_t> destino) = 0;
};

// A device that takes SCSI commands through SG_IO: each ATA command goes as the
// block `cdb_ata` builds, so no caller ever names a command block of its own.
class CanalScsi : public Canal {
 public:
  Retorno<RespostaSgio, int> ata(pedidos::ComandoAta comando, const pedidos::Tarefa& tarefa,
                                 uint8_t tamanho_do_cdb, std::span<uint8_t> dados,
                                 std::span<uint8_t> sense) final;
  virtual Retorno<RespostaSgio, int> scsi(std::span<const uint8_t> cdb, std::span<uint8_t> dados,
                                          std::span<uint8_t> sense) = 0;
};

// The SAT ATA PASS-THROUGH command block (16 or 12 bytes) of one of the four
// commands: PIO data-in for the three that read a block, non-data with CK_COND
// for RETURN STATUS, whose answer comes back in the registers of the sense data.
std::array<uint8_t, 16> cdb_ata(pedidos::ComandoAta comando, const pedidos::Tarefa& tarefa,
                                uint8_t tamanho);

// The commands of the block device open on `fd`, which it closes.
std::unique_ptr<Canal> canal_do_descritor(int fd);

// Opens the whole-disk block device at `caminho` read-only (unbuffered when
// asked) and returns its descriptor. The path is first opened with O_PATH,
// which runs no driver code, and only a whole-disk block device is then
// opened for real, through that very descriptor, so a character device such
// as a watchdog is never opened and a renamed path cannot slip another file
// in between. With `nome`, the device must be the disk sysfs calls so.
Retorno<int, int> abrir_bloco(const Fontes& fontes, const std::string& caminho, bool sem_buffer,
                              std::optional<std::string> nome = std::nullopt);

// Opens for real, read-only (unbuffered when asked), the block device that the
// O_PATH descriptor `lugar` holds, and returns its descriptor; EINVAL when what
// got opened is not the block device `dispositivo` (an st_rdev).
Retorno<int, int> abrir_o_mesmo(int lugar, uint64_t dispositivo, bool sem_buffer);

// The sysfs folder of the block device `dispositivo` (its st_rdev), through
// /sys/dev/block.
std::filesystem::path pasta_no_sysfs(const Fontes& fontes, uint64_t dispositivo);

// The sysfs name of the block device `dispositivo` (its st_rdev).
std::optional<std::string> nome_no_sysfs(const Fontes& fontes, uint64_t dispositivo);

}  // namespace saude::linux_
