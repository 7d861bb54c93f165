#pragma once
// A Linux block device behind the Windows-shaped seam. Each device control the
// engine sends is checked, turned into the Linux command that does the same
// (SG_IO carrying a SAT ATA PASS-THROUGH for the three ATA transports, the NVMe
// admin Get Log Page for the health log, BLKGETSIZE64 for the length) and its
// answer laid out as Windows lays out that reply. The identity queries are
// answered from sysfs without touching the device.
//
// Only four ATA commands ever reach a device, all of them reads: SMART READ
// DATA, SMART READ THRESHOLDS, SMART RETURN STATUS and IDENTIFY DEVICE. Any
// other task file, and any other SCSI command, is refused with error 87 before
// anything is sent, and the command block is always built here, never passed on.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "linux_sysfs.hpp"
#include "pedidos.hpp"
#include "saude/plataforma.hpp"

namespace saude::linux_ {

// What one SG_IO call reported.
struct RespostaSgio {
  uint8_t status_scsi = 0;  // SAM status: 0 GOOD, 2 CHECK CONDITION
  size_t bytes_de_sense = 0;
  bool entregue = true;  // false when the host adapter or its driver lost the command
};

// The Linux commands an open block device takes. The real one works on a file
// descriptor; tests script it. Failures are errno values.
class Canal {
 public:
  virtual ~Canal() = default;
  // One SCSI command through SG_IO; data flows from the device into `dados`
  // (none when it is empty), sense data into `sense`.
  virtual Retorno<RespostaSgio, int> scsi(std::span<const uint8_t> cdb, std::span<uint8_t> dados,
                                          std::span<uint8_t> sense) = 0;
  // NVMe admin Get Log Page of log `pagina` for all namespaces, `dados.size()` bytes.
  virtual Retorno<Vazio, int> log_nvme(uint8_t pagina, std::span<uint8_t> dados) = 0;
  // BLKGETSIZE64.
  virtual Retorno<uint64_t, int> tamanho() = 0;
  // One positioned read.
  virtual Retorno<size_t, int> ler(uint64_t posicao, std::span<uint8_t> destino) = 0;
};

// A disk opened with `acesso`. `descricao` answers the identity queries (absent
// for a device that sysfs does not describe); `canal` is absent for a handle
// opened with access 0, which opens no device.
std::unique_ptr<Dispositivo> disco_linux(std::optional<DescricaoDoDisco> descricao, uint32_t acesso,
                                         std::unique_ptr<Canal> canal);

// A drive letter: it answers the volume-extents query only.
std::unique_ptr<Dispositivo> volume_linux(Volume volume);

// The SAT ATA PASS-THROUGH command block (16 or 12 bytes) of one of the four
// commands: PIO data-in for the three that read a block, non-data with CK_COND
// for RETURN STATUS, whose answer comes back in the registers of the sense data.
std::array<uint8_t, 16> cdb_ata(pedidos::ComandoAta comando, const pedidos::Tarefa& tarefa,
                                uint8_t tamanho);

// The ATA registers after a command, as SAT returns them in the sense data: the
// ATA Status Return descriptor (09h) of descriptor-format sense, or the
// information fields of fixed-format sense ("ATA pass-through information
// available"). Nothing when the sense data carries no registers.
struct RegistrosAta {
  uint8_t erro = 0;
  uint8_t contagem = 0;
  uint8_t lba_baixo = 0;
  uint8_t lba_medio = 0;
  uint8_t lba_alto = 0;
  uint8_t dispositivo = 0;
  uint8_t status = 0;
  friend bool operator==(const RegistrosAta&, const RegistrosAta&) = default;
};
std::optional<RegistrosAta> registros_do_sense(std::span<const uint8_t> sense);

}  // namespace saude::linux_
