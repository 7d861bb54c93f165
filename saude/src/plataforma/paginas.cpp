// The structured forms of a machine file, laid out as a drive sends them.
#include <algorithm>
#include <numeric>

#include "abi_windows.hpp"
#include "bytes.hpp"
#include "maquina.hpp"

namespace saude::simulada {

namespace {

using abi::pagina_smart::kInicioDosSlots;
using abi::pagina_smart::kSlots;
using abi::pagina_smart::kTamanhoSlot;

// Written low byte first into bytes 0..1 of every SMART page, so byte 0 is 0x10.
constexpr uint16_t kRevisaoSmart = 0x0010;

// SMART pages and IDENTIFY data end in a byte that makes all 512 sum to 0 mod 256.
void selar(Pagina& p) {
  // Sums every byte but the last. For example, a sum of 0x1234 has 0x34 as its low byte, so the
  // last byte becomes 0xCC and the total ends in 0x00. When the low byte is already 0, the result
  // 0x100 narrows to 0, which is still right.
  const auto soma = std::accumulate(p.begin(), p.end() - 1, 0u);
  p.back() = static_cast<uint8_t>(0x100 - (soma & 0xFF));
}

Pagina pagina_smart_vazia() {
  Pagina p{};
  bytes::por_u16(p, 0, kRevisaoSmart);
  return p;
}

// ATA strings: padded with blanks, the first character of each word in its high byte.
void por_texto_ata(Pagina& p, size_t primeira_palavra, size_t palavras, std::string_view texto) {
  // Text longer than the field is cut and shorter text is padded with blanks. For example, "AB" in
  // the 20-word model field puts 'B' at byte 54, 'A' at 55, and blanks after that.
  std::string campo(texto.substr(0, 2 * palavras));
  campo.resize(2 * palavras, ' ');
  for (size_t i = 0; i < palavras; ++i) {
    p[2 * (primeira_palavra + i)] = static_cast<uint8_t>(campo[2 * i + 1]);
    p[2 * (primeira_palavra + i) + 1] = static_cast<uint8_t>(campo[2 * i]);
  }
}

}  // namespace

Pagina pagina_de_atributos(const std::vector<AtributoSimulado>& atributos) {
  auto p = pagina_smart_vazia();
  // Only the first kSlots entries are written, and any later ones are dropped. Each entry keeps
  // its index, so an all-zero entry leaves an empty slot in place.
  for (size_t i = 0; i < std::min(atributos.size(), kSlots); ++i) {
    const auto& a = atributos[i];
    const size_t s = kInicioDosSlots + kTamanhoSlot * i;
    bytes::por_u8(p, s, a.id);
    bytes::por_u16(p, s + 1, a.flags);
    bytes::por_u8(p, s + 3, a.atual);
    bytes::por_u8(p, s + 4, a.pior);
    // The raw counter takes six bytes, so the slot holds only values below 2^48.
    bytes::por_le(p, s + 5, 6, a.bruto);
  }
  selar(p);
  return p;
}

Pagina pagina_de_limites(const std::vector<LimiteSimulado>& limites) {
  auto p = pagina_smart_vazia();
  for (size_t i = 0; i < std::min(limites.size(), kSlots); ++i) {
    const size_t s = kInicioDosSlots + kTamanhoSlot * i;
    bytes::por_u8(p, s, limites[i].id);
    bytes::por_u8(p, s + 1, limites[i].limite);
  }
  selar(p);
  return p;
}

Pagina pagina_de_identify(const IdentifySimulado& identify) {
  // The signature is written before selar, so the checksum covers it too.
  constexpr uint8_t kAssinatura = 0xA5;  // word 255, low byte: the checksum is valid
  Pagina p{};
  por_texto_ata(p, 10, 10, identify.serie);
  por_texto_ata(p, 23, 4, identify.firmware);
  por_texto_ata(p, 27, 20, identify.modelo);
  // The rotation rate goes at word 217, that is bytes 434..435.
  bytes::por_u16(p, 2 * 217, identify.rotacao);
  p[510] = kAssinatura;
  selar(p);
  return p;
}

// This page has no checksum byte. The 128-bit counters each take 16 bytes at fixed offsets, and
// any byte not named here stays zero.
Pagina pagina_nvme(const NvmeSimulado& n) {
  Pagina p{};
  bytes::por_u8(p, 0, n.aviso_critico);
  bytes::por_u16(p, 1, n.temperatura_k);
  bytes::por_u8(p, 3, n.reserva);
  bytes::por_u8(p, 4, n.reserva_minima);
  bytes::por_u8(p, 5, n.usado);
  bytes::por_u128(p, 32, n.unidades_lidas);
  bytes::por_u128(p, 48, n.unidades_gravadas);
  bytes::por_u128(p, 112, n.ciclos);
  bytes::por_u128(p, 128, n.horas);
  bytes::por_u128(p, 144, n.desligamentos_sem_aviso);
  bytes::por_u128(p, 160, n.erros_de_midia);
  bytes::por_u128(p, 176, n.registros_de_erro);
  bytes::por_u32(p, 192, n.minutos_quente);
  bytes::por_u32(p, 196, n.minutos_critico);
  return p;
}

}  // namespace saude::simulada
