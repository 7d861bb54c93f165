#pragma once
// The machine as Linux describes it without opening any device: the disks of
// /sys/block, their identity and bus, and the drive letters that the mount table
// gives the mounted filesystems. Every path is taken from `Fontes`, so tests run
// the same code on small fake trees.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace saude::linux_ {

struct Fontes {
  std::filesystem::path sys = "/sys";
  std::filesystem::path mountinfo = "/proc/self/mountinfo";
  std::filesystem::path udev = "/run/udev/data";
};

// Digits compare as numbers ("nvme2n1" before "nvme10n1"), everything else byte
// by byte, as `ls -v` orders names.
bool antes_em_ordem_natural(std::string_view a, std::string_view b);

// The kernel names of the whole disks, in natural order: the N-th is
// \\.\PhysicalDriveN. Loop, RAM, zram, device-mapper, md, optical, floppy and
// network block devices, eMMC boot areas and SCSI devices that are not
// direct-access disks are left out; they are not physical disks of this machine.
std::vector<std::string> nomes_dos_discos(const Fontes& fontes);

// What the storage descriptor, the seek-penalty and geometry queries tell about
// one disk, read from sysfs (and udev's database where sysfs lacks a string).
struct DescricaoDoDisco {
  std::string nome;
  std::string fornecedor;
  std::string produto;
  std::string revisao;
  std::string serie;
  bool removivel = false;
  uint32_t barramento = 0;  // STORAGE_BUS_TYPE
  std::optional<bool> rotacional;
  uint64_t bytes = 0;
  // Whether its driver carries device commands: SG_IO on SCSI disks (SATA and
  // USB disks included), admin commands on NVMe. Virtio, Xen and memory-card
  // drivers take none, so there is nothing to open such a disk for but reading.
  bool aceita_comandos = false;
};

// Nothing when the disk is gone.
std::optional<DescricaoDoDisco> descrever_disco(const Fontes& fontes, const std::string& nome);

// The STORAGE_BUS_TYPE of a block device from its place in the device tree
// (the resolved /sys/block/<name> below /sys): the controller it hangs from.
uint32_t barramento_do_caminho(std::string_view caminho);

// One line of /proc/self/mountinfo that matters here.
struct Montagem {
  std::string dispositivo;  // "major:minor"
  std::string ponto;        // mount point, escapes decoded
  std::string origem;       // mount source, e.g. /dev/sda1
};
std::vector<Montagem> ler_mountinfo(std::string_view texto);

// A drive letter and the disks its filesystem lies on, one entry per extent
// (a volume over two partitions of one disk names that disk twice), as
// numbers of `discos` (the list nomes_dos_discos gives).
struct Volume {
  char letra = 'C';
  std::vector<uint32_t> discos;
};

// The filesystem mounted on / is C:; every other mounted block filesystem
// follows as D:, E:... in the order of its mount point (its first one, when it
// is mounted in several places). Only filesystems on listed disks get letters.
std::vector<Volume> mapear_volumes(const Fontes& fontes, const std::vector<std::string>& discos);

// Whether the "CapEff:" line of /proc/self/status holds CAP_SYS_RAWIO and
// CAP_SYS_ADMIN, the two capabilities the health commands need.
bool tem_capacidades_de_administrador(std::string_view status);
// Whether this process may send the health commands itself: root, or holding
// those two capabilities.
bool processo_tem_direitos();

}  // namespace saude::linux_
