#include "linux_sysfs.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace saude::linux_ {
namespace {

// A fake machine: an NVMe system disk, a SATA disk behind AHCI with its IDENTIFY
// page, an older SATA disk known to udev only, a USB bridge, an SD card, a
// virtio disk, an LVM volume over the SATA and USB disks, and the devices that
// are not disks (optical, changer, loop, zram, device-mapper, eMMC boot area).
Fontes maquina() {
  const std::string raiz = KESTRUNE_FIXTURES "/sysfs/maquina";
  return {raiz + "/sys", raiz + "/mountinfo", raiz + "/udev"};
}

constexpr uint64_t kGiB = 1ull << 30;

std::string texto_dos_volumes(const std::vector<Volume>& volumes) {
  std::string s;
  for (const auto& v : volumes) {
    s += std::string(1, v.letra) + ":";
    for (size_t i = 0; i < v.discos.size(); ++i) s += (i ? "," : "") + std::to_string(v.discos[i]);
    s += " ";
  }
  return s;
}

TEST(DiscosDoSysfs, NumeraSoOsDiscosFisicosEmOrdemNatural) {
  EXPECT_EQ(nomes_dos_discos(maquina()),
            (std::vector<std::string>{"mmcblk0", "nvme0n1", "sda", "sdb", "sdc", "vda"}));
}

TEST(DiscosDoSysfs, DescreveCadaDiscoComoODescritorDoWindows) {
  struct Caso {
    std::string nome;
    uint32_t barramento;
    std::string fornecedor, produto, revisao, serie;
    bool removivel;
    std::optional<bool> rotacional;
    uint64_t bytes;
    bool aceita_comandos;
  };
  const Caso casos[] = {
      {"nvme0n1", 17, "", "Veloz NV2 1TB", "1B2QEXM7", "NVSERIAL01", false, false, 1000 * kGiB,
       true},
      // The IDENTIFY page gives the whole model, not the 16 characters of the SCSI strings.
      {"sda", 11, "", "Disco Rapido 2TB SATA Modelo Completo", "01.01A01", "WD-ABC123", false, true,
       2000 * kGiB, true},
      {"sdc", 11, "", "Disco Antigo 500GB", "2B", "OLD42", false, true, 500 * kGiB, true},
      {"sdb", 7, "Externo", "Caixa USB 3.0", "1.00", "USB0001234", true, true, 1000 * kGiB, true},
      {"mmcblk0", 12, "", "SD32G", "0x0", "0x1234abcd", false, false, 30 * kGiB, false},
      {"vda", 14, "", "Virtio Block Device", "", "vd-serial-01", false, true, 64 * kGiB, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const auto d = descrever_disco(maquina(), c.nome);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->barramento, c.barramento);
    EXPECT_EQ(d->fornecedor, c.fornecedor);
    EXPECT_EQ(d->produto, c.produto);
    EXPECT_EQ(d->revisao, c.revisao);
    EXPECT_EQ(d->serie, c.serie);
    EXPECT_EQ(d->removivel, c.removivel);
    EXPECT_EQ(d->rotacional, c.rotacional);
    EXPECT_EQ(d->bytes, c.bytes);
    EXPECT_EQ(d->aceita_comandos, c.aceita_comandos);
  }
  EXPECT_FALSE(descrever_disco(maquina(), "sdz"));
}

// / is on nvme0n1 (disk 1): C:. Then by mount point: /boot/efi, /home (LVM over
// sda1 and sdb1: disks 2 and 3), "/media/cart SD" (disk 0), /srv (btrfs on vda,
// disk 5). The loop mount has no listed disk and gets no letter; the second
// mount of the root partition is still C: alone.
TEST(DiscosDoSysfs, DaLetrasAosVolumesMontadosSeguindoParticoesEEmpilhados) {
  const auto discos = nomes_dos_discos(maquina());
  EXPECT_EQ(texto_dos_volumes(mapear_volumes(maquina(), discos)), "C:1 D:1 E:2,3 F:0 G:5 ");
}

TEST(DiscosDoSysfs, MaquinaSemSysfsNemMontagensNaoTemDiscos) {
  const Fontes vazio{"/nao/existe/sys", "/nao/existe/mountinfo", "/nao/existe/udev"};
  EXPECT_TRUE(nomes_dos_discos(vazio).empty());
  EXPECT_TRUE(mapear_volumes(vazio, {"sda"}).empty());
}

TEST(DiscosDoSysfs, OrdemNaturalComparaNumerosComoNumeros) {
  const std::pair<std::string_view, std::string_view> em_ordem[] = {
      {"nvme2n1", "nvme10n1"}, {"nvme0n1", "nvme0n2"}, {"sda", "sdb"},  {"sda", "sda1"},
      {"sdaa", "sdb"},         {"mmcblk0", "nvme0n1"}, {"sd9", "sd10"},
  };
  for (auto [a, b] : em_ordem) {
    EXPECT_TRUE(antes_em_ordem_natural(a, b)) << a << " < " << b;
    EXPECT_FALSE(antes_em_ordem_natural(b, a)) << b << " < " << a;
  }
  EXPECT_FALSE(antes_em_ordem_natural("sda", "sda"));
  EXPECT_FALSE(antes_em_ordem_natural("a01", "a1"));
  EXPECT_FALSE(antes_em_ordem_natural("a1", "a01"));
}

TEST(DiscosDoSysfs, BarramentoVemDoControladorNoCaminho) {
  const std::pair<std::string_view, uint32_t> casos[] = {
      {"/devices/pci0000:00/0000:00:1d.0/0000:3d:00.0/nvme/nvme0/nvme0n1", 17},
      {"/devices/virtual/nvme-subsystem/nvme-subsys0/nvme0n1", 17},
      {"/devices/pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0/block/sda", 11},
      {"/devices/pci0000:00/0000:00:14.0/usb2/2-1/2-1:1.0/host6/target6:0:0/6:0:0:0/block/sdb", 7},
      {"/devices/platform/soc/fe340000.mmc/mmc_host/mmc0/mmc0:aaaa/block/mmcblk0", 12},
      {"/devices/pci0000:00/0000:00:02.0/virtio1/block/vda", 14},
      // virtio-scsi: a SCSI host under a virtio device is still a virtual disk.
      {"/devices/pci0000:00/0000:00:05.0/virtio2/host0/target0:0:0/0:0:0:0/block/sda", 14},
      {"/devices/vbd-51712/block/xvda", 14},
      {"/devices/pci0000:00/0000:00:1f.0/host2/target2:0:0/2:0:0:0/block/sdd", 1},
      {"/devices/platform/pata_platform/block/hda", 0},
      {"/devices/virtual/block/loop0", 0},
  };
  for (auto [caminho, esperado] : casos)
    EXPECT_EQ(barramento_do_caminho(caminho), esperado) << caminho;
}

TEST(DiscosDoSysfs, MountinfoDecodificaEscapesEPulaCamposOpcionais) {
  const auto m = ler_mountinfo(
      "31 28 179:1 / /media/cart\\040SD rw,nosuid shared:40 master:2 - vfat /dev/mmc\\134p1 rw\n"
      "linha quebrada\n"
      "36 28 0:61 / /sem/separador rw\n"
      "28 1 259:2 / / rw,relatime - ext4 /dev/nvme0n1p2 rw\n");
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0].dispositivo, "179:1");
  EXPECT_EQ(m[0].ponto, "/media/cart SD");
  EXPECT_EQ(m[0].origem, "/dev/mmc\\p1");
  EXPECT_EQ(m[1].dispositivo, "259:2");
  EXPECT_EQ(m[1].ponto, "/");
  EXPECT_EQ(m[1].origem, "/dev/nvme0n1p2");
}

TEST(DiscosDoSysfs, AdministradorPrecisaDeRawioEAdminEfetivas) {
  const std::pair<std::string_view, bool> casos[] = {
      {"Name:\tx\nCapInh:\t0000000000000000\nCapEff:\t000001ffffffffff\n", true},
      {"CapPrm:\t000001ffffffffff\nCapEff:\t0000000000220000\n", true},   // exactly the two
      {"CapPrm:\t0000000000220000\nCapEff:\t0000000000000000\n", false},  // permitted only
      {"CapEff:\t0000000000020000\n", false},                             // RAWIO alone
      {"CapEff:\t0000000000200000\n", false},                             // ADMIN alone
      {"Name:\tx\n", false},
  };
  for (auto [status, esperado] : casos) {
    EXPECT_EQ(tem_capacidades_de_administrador(status), esperado) << status;
  }
}

}  // namespace
}  // namespace saude::linux_
