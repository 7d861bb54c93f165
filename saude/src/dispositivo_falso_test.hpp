#pragma once
// A scripted device for the health-reading tests: each request is named the way
// the trace names it, answered by the test's script, and recorded. Replies are
// laid out with literal offsets, not the engine's constants, so a wrong
// constant shows up as a failing test.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "bytes.hpp"
#include "saude/plataforma.hpp"
#include "saude/registros.hpp"

namespace saude::teste {

// One device control as the device saw it.
struct Pedido {
  uint32_t codigo = 0;
  std::string nome = "";     // smart, ata, scsi16, scsi12, status, nvme, predicao, outro
  std::string comando = "";  // for ATA commands: dados, limites, identify, status
  std::vector<uint8_t> entrada = {};
  // "nome" or "nome:comando": what the order tests compare.
  std::string resumo() const { return comando.empty() ? nome : nome + ":" + comando; }
};

struct Resposta {
  std::optional<uint32_t> erro = std::nullopt;           // a Windows error code: the call fails
  std::map<size_t, std::vector<uint8_t>> escritas = {};  // bytes put into the output at offsets
  std::optional<uint32_t> devolvidos = std::nullopt;     // default: the whole output
};

inline Resposta falhou(uint32_t codigo = 1) {
  return {.erro = codigo};
}

using Roteiro = std::function<Resposta(const Pedido&)>;

// What every device of one test did, shared by the devices a fake opener makes.
struct Diario {
  std::vector<Pedido> pedidos;
  std::vector<std::string> aberturas;  // "caminho acesso"
  int fechados = 0;

  std::vector<std::string> resumos() const {
    std::vector<std::string> r;
    for (const auto& p : pedidos) r.push_back(p.resumo());
    return r;
  }
};

inline std::string comando_ata(uint8_t recursos, uint8_t comando) {
  if (comando == 0xEC) return "identify";
  if (comando != 0xB0) return "?";
  switch (recursos) {
    case 0xD0:
      return "dados";
    case 0xD1:
      return "limites";
    case 0xDA:
      return "status";
  }
  return "?";
}

inline Pedido pedido_de(uint32_t codigo, std::span<const uint8_t> e) {
  Pedido p{.codigo = codigo, .entrada = {e.begin(), e.end()}};
  // An ATA request: where its features and command registers lie in the input.
  auto ata = [&](const char* nome, size_t recursos, size_t comando) {
    p.nome = nome;
    p.comando = comando_ata(bytes::u8(e, recursos), bytes::u8(e, comando));
  };
  constexpr size_t kCdb = 36;
  if (codigo == 0x7C088)
    ata("smart", 4, 10);
  else if (codigo == 0x7C084)
    ata("status", 4, 10);
  else if (codigo == 0x4D02C)
    ata("ata", 40, 46);
  else if (codigo == 0x4D004 && bytes::u8(e, 6) == 16)
    ata("scsi16", kCdb + 4, kCdb + 14);
  else if (codigo == 0x4D004)
    ata("scsi12", kCdb + 3, kCdb + 9);
  else if (codigo == 0x2D1400)
    p.nome = "nvme";
  else if (codigo == 0x2D1100)
    p.nome = "predicao";
  else
    p.nome = "outro";
  return p;
}

class DispositivoFalso : public Dispositivo {
 public:
  DispositivoFalso(Roteiro roteiro, std::shared_ptr<Diario> diario)
      : roteiro_(std::move(roteiro)), diario_(std::move(diario)) {}
  ~DispositivoFalso() override { ++diario_->fechados; }

  Retorno<uint32_t, ErroSo> controlar(uint32_t codigo, std::span<const uint8_t> entrada,
                                      std::span<uint8_t> saida) override {
    diario_->pedidos.push_back(pedido_de(codigo, entrada));
    const Resposta r = roteiro_(diario_->pedidos.back());
    if (r.erro) return falha(ErroSo{*r.erro});
    for (const auto& [pos, bs] : r.escritas) {
      for (size_t i = 0; i < bs.size() && pos + i < saida.size(); ++i) saida[pos + i] = bs[i];
    }
    return r.devolvidos.value_or(static_cast<uint32_t>(saida.size()));
  }
  Retorno<size_t, ErroSo> ler(uint64_t, std::span<uint8_t>) override { return falha(ErroSo{1}); }

 private:
  Roteiro roteiro_;
  std::shared_ptr<Diario> diario_;
};

// Opens every disk in `discos` with the same script; any other path fails with 2.
class DispositivosFalsos : public Dispositivos {
 public:
  DispositivosFalsos(Roteiro roteiro, std::optional<uint32_t> erro_ao_abrir = std::nullopt)
      : roteiro_(std::move(roteiro)), erro_(erro_ao_abrir) {}

  Retorno<std::unique_ptr<Dispositivo>, ErroSo> abrir(std::string_view caminho, uint32_t acesso,
                                                      bool) override {
    diario->aberturas.push_back(std::string(caminho) + " " + std::to_string(acesso));
    if (erro_) return falha(ErroSo{*erro_});
    return std::unique_ptr<Dispositivo>(new DispositivoFalso(roteiro_, diario));
  }

  std::shared_ptr<Diario> diario = std::make_shared<Diario>();

 private:
  Roteiro roteiro_;
  std::optional<uint32_t> erro_;
};

// A disk as enumeration hands it over.
inline Disco disco_de(Barramento barramento, TipoDisco tipo = TipoDisco::desconhecido,
                      std::string modelo = "", std::string serie = "") {
  Disco d;
  d.barramento = barramento;
  d.tipo = tipo;
  d.modelo = std::move(modelo);
  d.serie = std::move(serie);
  return d;
}

// --- pages, laid out byte by byte ---

using Bytes = std::vector<uint8_t>;

struct SlotFalso {
  uint8_t id = 0;
  uint16_t flags = 0;
  uint8_t atual = 100;
  uint8_t pior = 100;
  uint64_t bruto = 0;
};

// A SMART READ DATA page; slot i of the list lands in slot i of the page.
inline Bytes pagina_de_dados(const std::vector<SlotFalso>& slots) {
  Bytes p(512, 0);
  for (size_t i = 0; i < slots.size(); ++i) {
    const size_t s = 2 + 12 * i;
    p[s] = slots[i].id;
    bytes::por_u16(p, s + 1, slots[i].flags);
    p[s + 3] = slots[i].atual;
    p[s + 4] = slots[i].pior;
    bytes::por_le(p, s + 5, 6, slots[i].bruto);
    p[s + 11] = 0xEE;  // reserved: must be ignored
  }
  return p;
}

inline Bytes pagina_de_limites(const std::vector<std::pair<uint8_t, uint8_t>>& limites) {
  Bytes p(512, 0);
  for (size_t j = 0; j < limites.size(); ++j) {
    p[2 + 12 * j] = limites[j].first;
    p[3 + 12 * j] = limites[j].second;
  }
  return p;
}

// An ATA string field: two characters per word, the first in the high byte,
// padded with blanks.
inline void por_texto_ata(Bytes& p, size_t palavra, size_t palavras, std::string_view texto) {
  for (size_t i = 0; i < 2 * palavras; ++i) {
    const uint8_t c = i < texto.size() ? static_cast<uint8_t>(texto[i]) : ' ';
    p[2 * palavra + (i ^ 1)] = c;
  }
}

inline Bytes pagina_identify(std::string_view modelo, std::string_view serie,
                             std::string_view firmware, uint16_t rotacao) {
  Bytes p(512, 0);
  por_texto_ata(p, 10, 10, serie);
  por_texto_ata(p, 23, 4, firmware);
  por_texto_ata(p, 27, 20, modelo);
  bytes::por_u16(p, 434, rotacao);
  return p;
}

// --- an ATA drive behind some of the transports ---

struct DiscoAtaFalso {
  std::set<std::string> transportes{"smart", "ata", "scsi16", "scsi12"};
  Bytes dados = pagina_de_dados({{.id = 5}, {.id = 9, .bruto = 1234}});
  std::optional<Bytes> limites = pagina_de_limites({{5, 10}});
  std::optional<Bytes> identify = pagina_identify("MODELO ATA", "SERIE1", "FW01", 7200);
  // RETURN STATUS: the cylinder registers, or nothing for a failed call.
  std::optional<std::pair<uint8_t, uint8_t>> status = std::pair<uint8_t, uint8_t>{0x4F, 0xC2};
  // The storage stack's prediction, or nothing for a failed call.
  std::optional<uint32_t> predicao = 0;
};

// Where each transport puts its 512 data bytes in its output buffer.
inline size_t inicio_dos_dados(const std::string& transporte) {
  if (transporte == "smart") return 16;
  if (transporte == "ata") return 52;
  return 92;  // SCSI: 56-byte structure, 4-byte filler, 32-byte sense
}

inline Resposta resposta_ata(const DiscoAtaFalso& disco, const Pedido& p) {
  const Bytes* pagina = nullptr;
  if (p.comando == "dados") pagina = &disco.dados;
  if (p.comando == "limites" && disco.limites) pagina = &*disco.limites;
  if (p.comando == "identify" && disco.identify) pagina = &*disco.identify;
  if (!pagina || !disco.transportes.contains(p.nome)) return falhou(31);
  Resposta r;
  r.escritas[inicio_dos_dados(p.nome)] = *pagina;
  if (p.nome == "ata") r.escritas[46] = {0x50};  // status: DRDY and DSC, no ERR
  return r;
}

inline Roteiro roteiro_ata(DiscoAtaFalso disco) {
  return [disco](const Pedido& p) -> Resposta {
    if (p.nome == "status") {
      if (!disco.status) return falhou();
      return {.escritas = {{19, {disco.status->first, disco.status->second}}}};
    }
    if (p.nome == "predicao") {
      if (!disco.predicao) return falhou();
      Bytes v(4);
      bytes::por_u32(v, 0, *disco.predicao);
      return {.escritas = {{0, v}}};
    }
    if (p.nome == "smart" || p.nome == "ata" || p.nome.starts_with("scsi")) {
      return resposta_ata(disco, p);
    }
    return falhou();
  };
}

}  // namespace saude::teste
