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

#include "abi_windows.hpp"
#include "ata.hpp"

namespace saude::linux_ {

namespace fs = std::filesystem;

namespace {

// --- reading sysfs files ---

std::optional<std::string> ler_arquivo(const fs::path& caminho) {
  std::ifstream f(caminho, std::ios::binary);
  if (!f) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(f), {});
}

bool espaco(char c) {
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string aparar(std::string_view s) {
  while (!s.empty() && espaco(s.front())) s.remove_prefix(1);
  while (!s.empty() && espaco(s.back())) s.remove_suffix(1);
  return std::string(s);
}

std::string ler_texto(const fs::path& caminho) {
  return aparar(ler_arquivo(caminho).value_or(""));
}

bool digito(char c) {
  return c >= '0' && c <= '9';
}

std::optional<uint64_t> ler_numero(const fs::path& caminho) {
  const std::string texto = ler_texto(caminho);
  uint64_t n = 0;
  const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), n);
  if (texto.empty() || erro != std::errc() || fim != texto.data() + texto.size())
    return std::nullopt;
  return n;
}

bool existe(const fs::path& caminho) {
  std::error_code erro;
  return fs::exists(caminho, erro);
}

std::optional<fs::path> resolver(const fs::path& caminho) {
  std::error_code erro;
  auto real = fs::canonical(caminho, erro);
  if (erro) return std::nullopt;
  return real;
}

std::vector<std::string> nomes_em(const fs::path& pasta) {
  std::vector<std::string> nomes;
  std::error_code erro;
  for (fs::directory_iterator it(pasta, erro), fim; !erro && it != fim; it.increment(erro)) {
    nomes.push_back(it->path().filename().string());
  }
  std::sort(nomes.begin(), nomes.end(), antes_em_ordem_natural);
  return nomes;
}

// --- which block devices are disks ---

bool comeca_com(std::string_view s, std::string_view prefixo) {
  return s.substr(0, prefixo.size()) == prefixo;
}

bool contem(std::string_view s, std::string_view parte) {
  return s.find(parte) != std::string_view::npos;
}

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

// --- identity ---

struct Identidade {
  std::string fornecedor;
  std::string produto;
  std::string revisao;
  std::string serie;
  bool modelo_cortado = false;  // the 16 characters of an ATA disk's SCSI strings
};

// The VPD pages the kernel read when it found the disk: 80h holds the unit
// serial number from byte 4, 89h (ATA information) the drive's IDENTIFY data
// from byte 60.
constexpr size_t kInicioDaSerieVpd = 4;
constexpr size_t kInicioDoIdentifyVpd = 60;

std::string serie_vpd(const fs::path& dispositivo) {
  const auto pagina = ler_arquivo(dispositivo / "vpd_pg80");
  if (!pagina || pagina->size() <= kInicioDaSerieVpd) return "";
  return aparar(std::string_view(*pagina).substr(kInicioDaSerieVpd));
}

std::optional<Identify> identify_vpd(const fs::path& dispositivo) {
  const auto pagina = ler_arquivo(dispositivo / "vpd_pg89");
  if (!pagina || pagina->size() < kInicioDoIdentifyVpd + abi::kTamanhoDoBlocoAta) {
    return std::nullopt;
  }
  const auto* dados = reinterpret_cast<const uint8_t*>(pagina->data()) + kInicioDoIdentifyVpd;
  return ler_identify(std::span(dados, abi::kTamanhoDoBlocoAta));
}

// SCSI disks, and ATA disks through the kernel's SCSI translation. The SCSI
// INQUIRY strings of an ATA disk cut its model at 16 characters and name
// "ATA" as vendor; its IDENTIFY data holds the full model, as Windows reports it.
Identidade identidade_scsi(const fs::path& dispositivo) {
  Identidade id{ler_texto(dispositivo / "vendor"), ler_texto(dispositivo / "model"),
                ler_texto(dispositivo / "rev"), serie_vpd(dispositivo)};
  if (id.fornecedor != "ATA") return id;
  id.fornecedor.clear();
  if (const auto identify = identify_vpd(dispositivo); identify && !identify->modelo.empty()) {
    id.produto = identify->modelo;
    id.revisao = identify->firmware;
    if (!identify->serie.empty()) id.serie = identify->serie;
  } else {
    id.modelo_cortado = true;
  }
  return id;
}

Identidade identidade_nvme(const fs::path& controlador) {
  return {"", ler_texto(controlador / "model"), ler_texto(controlador / "firmware_rev"),
          ler_texto(controlador / "serial")};
}

Identidade identidade_mmc(const fs::path& cartao) {
  return {"", ler_texto(cartao / "name"), ler_texto(cartao / "fwrev"),
          ler_texto(cartao / "serial")};
}

// Paravirtual disks carry no model; the serial is the one the host gave.
Identidade identidade_virtual(const fs::path& bloco, std::string_view caminho) {
  const bool xen = contem(caminho, "/xen") || contem(caminho, "/vbd-");
  return {"", xen ? "Xen Virtual Block Device" : "Virtio Block Device", "",
          ler_texto(bloco / "serial")};
}

// udev writes \xNN for bytes outside plain ASCII and for blanks.
std::string decodificar_udev(std::string_view s) {
  std::string saida;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 3 < s.size() && s[i + 1] == 'x' &&
        std::isxdigit(static_cast<unsigned char>(s[i + 2])) &&
        std::isxdigit(static_cast<unsigned char>(s[i + 3]))) {
      saida += static_cast<char>(std::stoi(std::string(s.substr(i + 2, 2)), nullptr, 16));
      i += 3;
    } else {
      saida += s[i];
    }
  }
  return aparar(saida);
}

std::map<std::string, std::string, std::less<>> propriedades_udev(const Fontes& fontes,
                                                                  const fs::path& bloco) {
  std::map<std::string, std::string, std::less<>> props;
  const auto texto = ler_arquivo(fontes.udev / ("b" + ler_texto(bloco / "dev")));
  if (!texto) return props;
  std::istringstream linhas(*texto);
  for (std::string linha; std::getline(linhas, linha);) {
    if (!comeca_com(linha, "E:")) continue;
    const auto igual = linha.find('=');
    if (igual != std::string::npos) props[linha.substr(2, igual - 2)] = linha.substr(igual + 1);
  }
  return props;
}

void completar_com_udev(Identidade& id, const Fontes& fontes, const fs::path& bloco) {
  const auto props = propriedades_udev(fontes, bloco);
  auto preencher = [&](std::string& campo, std::string_view chave, bool substituir = false) {
    if (auto it = props.find(chave); (campo.empty() || substituir) && it != props.end()) {
      campo = decodificar_udev(it->second);
    }
  };
  // udev read the whole model of an ATA disk from its IDENTIFY data.
  preencher(id.produto, "ID_MODEL_ENC", id.modelo_cortado);
  preencher(id.revisao, "ID_REVISION");
  preencher(id.serie, "ID_SERIAL_SHORT");
}

Identidade identidade(const Fontes& fontes, const fs::path& bloco, uint32_t barramento,
                      std::string_view caminho) {
  namespace b = abi::barramento;
  const fs::path dispositivo = bloco / "device";
  Identidade id;
  if (barramento == b::kNvme) {
    id = identidade_nvme(dispositivo);
  } else if (barramento == b::kSd || barramento == b::kMmc) {
    id = identidade_mmc(dispositivo);
  } else if (existe(dispositivo / "model")) {
    id = identidade_scsi(dispositivo);
  } else if (barramento == b::kVirtual) {
    id = identidade_virtual(bloco, caminho);
  }
  completar_com_udev(id, fontes, bloco);
  return id;
}

uint32_t barramento_do_disco(const fs::path& bloco, std::string_view caminho) {
  const uint32_t barramento = barramento_do_caminho(caminho);
  // An eMMC soldered to the board says so; both are memory cards to the engine.
  if (barramento == abi::barramento::kSd && ler_texto(bloco / "device" / "type") == "MMC") {
    return abi::barramento::kMmc;
  }
  return barramento;
}

bool driver_aceita_comandos(const fs::path& bloco) {
  const auto subsistema = resolver(bloco / "device" / "subsystem");
  if (!subsistema) return false;
  const std::string nome = subsistema->filename().string();
  return nome == "scsi" || comeca_com(nome, "nvme");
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

uint32_t barramento_do_caminho(std::string_view caminho) {
  namespace b = abi::barramento;
  std::vector<std::string_view> partes;
  for (size_t i = 0; i <= caminho.size();) {
    size_t fim = std::min(caminho.find('/', i), caminho.size());
    if (fim > i) partes.push_back(caminho.substr(i, fim - i));
    i = fim + 1;
  }
  auto alguma = [&](auto pred) { return std::any_of(partes.begin(), partes.end(), pred); };
  auto prefixo = [](std::string_view p) {
    return [p](std::string_view parte) { return comeca_com(parte, p); };
  };
  auto porta_ata = [](std::string_view parte) {
    return comeca_com(parte, "ata") && parte.size() > 3 &&
           std::all_of(parte.begin() + 3, parte.end(), digito);
  };
  // From the most specific controller to the most generic: a USB bridge or a
  // virtio-scsi host also shows a SCSI host in its path.
  if (alguma(prefixo("nvme"))) return b::kNvme;
  if (alguma(prefixo("usb"))) return b::kUsb;
  if (alguma(prefixo("mmc"))) return b::kSd;
  if (alguma(prefixo("virtio")) || alguma(prefixo("xen")) || alguma(prefixo("vbd-")) ||
      alguma(prefixo("VMBUS"))) {
    return b::kVirtual;
  }
  if (alguma(porta_ata)) return b::kSata;
  if (alguma(prefixo("host")) && alguma(prefixo("target"))) return b::kScsi;
  return b::kDesconhecido;
}

std::optional<DescricaoDoDisco> descrever_disco(const Fontes& fontes, const std::string& nome) {
  const fs::path bloco = fontes.sys / "block" / nome;
  const auto real = resolver(bloco);
  const auto raiz = resolver(fontes.sys);
  if (!real || !raiz) return std::nullopt;
  const std::string caminho = "/" + real->lexically_relative(*raiz).generic_string();
  DescricaoDoDisco d;
  d.nome = nome;
  d.barramento = barramento_do_disco(bloco, caminho);
  auto id = identidade(fontes, bloco, d.barramento, caminho);
  d.fornecedor = std::move(id.fornecedor);
  d.produto = std::move(id.produto);
  d.revisao = std::move(id.revisao);
  d.serie = std::move(id.serie);
  d.aceita_comandos = driver_aceita_comandos(bloco);
  d.removivel = ler_numero(bloco / "removable").value_or(0) != 0;
  if (auto r = ler_numero(bloco / "queue" / "rotational")) d.rotacional = *r != 0;
  constexpr uint64_t kSetorDoSysfs = 512;  // sysfs counts 512-byte units on every disk
  d.bytes = ler_numero(bloco / "size").value_or(0) * kSetorDoSysfs;
  return d;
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
