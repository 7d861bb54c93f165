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
// anything is sent, and the command block is always built by the channel
// (linux_canal.hpp) from the command, never passed on.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "linux_canal.hpp"
#include "linux_sysfs.hpp"
#include "saude/plataforma.hpp"

namespace saude::linux_ {

// A disk opened with `acesso`. `descricao` answers the identity queries (absent
// for a device that sysfs does not describe); `canal` is absent for a handle
// opened with access 0, which opens no device.
std::unique_ptr<Dispositivo> disco_linux(std::optional<DescricaoDoDisco> descricao, uint32_t acesso,
                                         std::unique_ptr<Canal> canal);

// A drive letter: it answers the volume-extents query only.
std::unique_ptr<Dispositivo> volume_linux(Volume volume);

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
