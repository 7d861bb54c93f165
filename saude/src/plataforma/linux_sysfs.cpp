#include "linux_sysfs.hpp"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <fstream>
#include <iterator>
#include <map>
#include <span>
#include <sstream>

#include "linux_sysfs_arquivos.hpp"

namespace saude::linux_ {

using namespace arquivos;

namespace fs = std::filesystem;

namespace {

// --- which block devices are disks ---

// Block devices that are not physical disks, by the kernel's naming.
bool nome_de_dispositivo_logico(std::string_view nome) {
  static constexpr std::array<std::string_view, 8> kPrefixos = {"loop", "ram", "zram", "dm-",
                                                                "md",   "sr",  "fd",   "nbd"};
  const bool logico = std::any_of(kPrefixos.begin(), kPrefixos.end(),
                                  [&](std::string_view p) { return comeca_com(nome, p); });
  // An eMMC's boot and replay-protected areas appear as disks of their own.
  const bool area_do_emmc =
      comeca_com(nome, "mmcblk") && (contem(nome, "boot") || contem(nome, "rpmb"));
  return logico || area_do_emmc;
}

// SCSI peripheral types 0 (direct-access block device) and 0x0E (simplified
// direct-access) are disks; tapes, changers, enclosures and optical drives are not.
bool acesso_direto(const fs::path& bloco) {
  constexpr uint64_t kDiscoScsi = 0x00, kDiscoSimplificado = 0x0E;
  const auto tipo = ler_numero(bloco / "device" / "type");  // textual on MMC: not a SCSI type
  return !tipo || *tipo == kDiscoScsi || *tipo == kDiscoSimplificado;
}

bool e_disco(const fs::path& bloco, std::string_view nome) {
  if (nome_de_dispositivo_logico(nome)) return false;
  if (ler_numero(bloco / "hidden").value_or(0) != 0) return false;  // a multipath path
  return acesso_direto(bloco);
}

// --- volumes ---

std::string desfazer_escapes(std::string_view s) {
  std::string saida;
  for (size_t i = 0; i < s.size(); ++i) {
    const bool octal = s[i] == '\\' && i + 3 < s.size() &&
                       std::all_of(s.begin() + i + 1, s.begin() + i + 4,
                                   [](char c) { return c >= '0' && c <= '7'; });
    if (octal) {
      saida += static_cast<char>(std::stoi(std::string(s.substr(i + 1, 3)), nullptr, 8));
      i += 3;
    } else {
      saida += s[i];
    }
  }
  return saida;
}

// The sysfs folder of the block device a filesystem is mounted from. Most
// filesystems report the device's own number; btrfs reports an anonymous one,
// and then the mount source names the device.
std::optional<fs::path> dispositivo_montado(const Fontes& fontes, const Montagem& m) {
  if (auto dir = resolver(fontes.sys / "dev" / "block" / m.dispositivo)) return dir;
  if (!comeca_com(m.origem, "/dev/")) return std::nullopt;
  const std::string nome = fs::path(m.origem).filename().string();
  if (auto dir = resolver(fontes.sys / "class" / "block" / nome)) return dir;
  for (const auto& dm : nomes_em(fontes.sys / "block")) {
    if (comeca_com(dm, "dm-") && ler_texto(fontes.sys / "block" / dm / "dm" / "name") == nome) {
      return resolver(fontes.sys / "block" / dm);
    }
  }
  return std::nullopt;
}

// The whole disks under a block device, one per extent: a partition's parent,
// or, for a stacked device (LVM, RAID, encryption), the disks under each of the
// devices it is built on.
void discos_sob(const fs::path& dir, int profundidade, std::vector<std::string>& nomes) {
  constexpr int kProfundidadeMaxima = 8;
  if (profundidade > kProfundidadeMaxima) return;
  const auto inferiores = nomes_em(dir / "slaves");
  for (const auto& inferior : inferiores) {
    if (auto d = resolver(dir / "slaves" / inferior)) discos_sob(*d, profundidade + 1, nomes);
  }
  if (!inferiores.empty()) return;
  const fs::path disco = existe(dir / "partition") ? dir.parent_path() : dir;
  nomes.push_back(disco.filename().string());
}

std::vector<uint32_t> numeros_dos_discos(const fs::path& dir,
                                         const std::vector<std::string>& discos) {
  std::vector<std::string> nomes;
  discos_sob(dir, 0, nomes);
  std::vector<uint32_t> numeros;
  for (const auto& nome : nomes) {
    auto it = std::find(discos.begin(), discos.end(), nome);
    if (it != discos.end()) numeros.push_back(static_cast<uint32_t>(it - discos.begin()));
  }
  return numeros;
}

}  // namespace

bool antes_em_ordem_natural(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (digito(a[i]) && digito(b[j])) {
      size_t fa = i, fb = j;
      while (fa < a.size() && digito(a[fa])) ++fa;
      while (fb < b.size() && digito(b[fb])) ++fb;
      // Compare the runs as numbers without converting: leading zeros off,
      // then the longer run is the larger number.
      auto na = a.substr(i, fa - i), nb = b.substr(j, fb - j);
      while (na.size() > 1 && na.front() == '0') na.remove_prefix(1);
      while (nb.size() > 1 && nb.front() == '0') nb.remove_prefix(1);
      if (na.size() != nb.size()) return na.size() < nb.size();
      if (na != nb) return na < nb;
      i = fa;
      j = fb;
    } else {
      if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
      ++i;
      ++j;
    }
  }
  return a.size() - i < b.size() - j;
}

std::vector<std::string> nomes_dos_discos(const Fontes& fontes) {
  std::vector<std::string> discos;
  for (const auto& nome : nomes_em(fontes.sys / "block")) {
    if (e_disco(fontes.sys / "block" / nome, nome)) discos.push_back(nome);
  }
  return discos;
}

std::vector<Montagem> ler_mountinfo(std::string_view texto) {
  std::vector<Montagem> montagens;
  std::istringstream linhas{std::string(texto)};
  for (std::string linha; std::getline(linhas, linha);) {
    // id parent major:minor root mount-point options [optional...] - fstype source super
    std::istringstream campos(linha);
    std::vector<std::string> c{std::istream_iterator<std::string>(campos), {}};
    const auto separador = std::find(c.begin(), c.end(), "-");
    if (c.size() < 5 || separador == c.end() || std::distance(separador, c.end()) < 3) continue;
    montagens.push_back({c[2], desfazer_escapes(c[4]), desfazer_escapes(*(separador + 2))});
  }
  return montagens;
}

std::vector<Volume> mapear_volumes(const Fontes& fontes, const std::vector<std::string>& discos) {
  std::optional<fs::path> raiz;
  std::map<fs::path, std::string> primeiro_ponto;
  for (const auto& m : ler_mountinfo(ler_arquivo(fontes.mountinfo).value_or(""))) {
    auto dir = dispositivo_montado(fontes, m);
    if (!dir) continue;
    if (m.ponto == "/") raiz = *dir;  // the last mount on / is the one in force
    auto [it, novo] = primeiro_ponto.emplace(*dir, m.ponto);
    if (!novo) it->second = std::min(it->second, m.ponto);
  }
  std::vector<std::pair<std::string, fs::path>> outros;
  for (const auto& [dir, ponto] : primeiro_ponto) {
    if (dir != raiz) outros.emplace_back(ponto, dir);
  }
  std::sort(outros.begin(), outros.end());

  std::vector<Volume> volumes;
  if (raiz) {
    if (auto numeros = numeros_dos_discos(*raiz, discos); !numeros.empty()) {
      volumes.push_back({'C', std::move(numeros)});
    }
  }
  char letra = 'D';
  for (const auto& [ponto, dir] : outros) {
    if (letra > 'Z') break;
    if (auto numeros = numeros_dos_discos(dir, discos); !numeros.empty()) {
      volumes.push_back({letra++, std::move(numeros)});
    }
  }
  return volumes;
}

bool tem_capacidades_de_administrador(std::string_view status) {
  constexpr uint64_t kCapSysRawio = 1ull << 17, kCapSysAdmin = 1ull << 21;
  const auto inicio = status.find("CapEff:");
  if (inicio == std::string_view::npos) return false;
  std::istringstream valor{std::string(status.substr(inicio + 7))};
  uint64_t efetivas = 0;
  if (!(valor >> std::hex >> efetivas)) return false;
  const uint64_t precisas = kCapSysRawio | kCapSysAdmin;
  return (efetivas & precisas) == precisas;
}

bool processo_tem_direitos() {
  if (::geteuid() == 0) return true;
  std::ifstream status("/proc/self/status");
  const std::string texto(std::istreambuf_iterator<char>(status), {});
  return tem_capacidades_de_administrador(texto);
}

}  // namespace saude::linux_
