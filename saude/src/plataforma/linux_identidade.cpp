// What sysfs (and udev's database) tell of a disk's identity and bus.
#include "linux_sysfs.hpp"

#include <map>
#include <sstream>

#include "abi_windows.hpp"
#include "ata.hpp"
#include "linux_sysfs_arquivos.hpp"

namespace saude::linux_ {

using namespace arquivos;

namespace {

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

}  // namespace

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

}  // namespace saude::linux_
