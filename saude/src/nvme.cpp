/*
 * Reads an NVMe drive's health log page with one protocol-specific storage property query and
 * decodes the reply. pedido_do_log_de_saude fills a zeroed request buffer. ler_saude_nvme sends it
 * through the device and passes the buffer, now holding the reply, to saude_nvme_da_pagina. That
 * function checks that the page lies whole inside the buffer before saude_da_pagina reads its
 * fixed offsets. If the query fails or the page is incomplete, the reading falls back to the
 * drive's failure prediction with the motivo-nvme-driver reason.
 */
#include "nvme.hpp"

#include <array>

#include "abi_windows.hpp"
#include "bytes.hpp"
#include "predicao.hpp"

namespace saude {

namespace {

using BufferNvme = std::array<uint8_t, abi::nvme::kTamanhoBuffer>;

// Data units are thousands of 512-byte blocks; the product wraps like the
// 128-bit counter it comes from.
constexpr u128 kBytesPorUnidade = 512000;
// Whole-degree offset, so 318 K reads as 45 °C.
constexpr int32_t kZeroCelsiusEmKelvin = 273;

// Every field not set here stays zero because the buffer starts value-initialized.
BufferNvme pedido_do_log_de_saude() {
  namespace n = abi::nvme;
  BufferNvme b{};
  bytes::por_u32(b, abi::consulta::kPropriedade, abi::consulta::kProtocoloEspecifico);
  bytes::por_u32(b, abi::consulta::kTipo, abi::consulta::kConsultaPadrao);
  bytes::por_u32(b, n::kTipoDeProtocolo, n::kProtocoloNvme);
  bytes::por_u32(b, n::kTipoDeDado, n::kTipoPaginaDeLog);
  bytes::por_u32(b, n::kValorPedido, n::kLogSaude);
  bytes::por_u32(b, n::kSubValorPedido, 0);
  bytes::por_u32(b, n::kDeslocamento, n::kDeslocamentoPadrao);
  bytes::por_u32(b, n::kComprimento, n::kTamanhoPagina);
  bytes::por_u32(b, n::kRetornoFixo, 0);
  bytes::por_u32(b, n::kSubValor2, 0xFFFFFFFF);  // every namespace
  bytes::por_u32(b, n::kSubValor3, 0);
  bytes::por_u32(b, n::kSubValor4, 0);
  return b;
}

// A reading of 0 is kept apart from a real temperature, so it never shows up as -273 °C.
std::optional<int32_t> celsius(uint16_t kelvin) {
  if (kelvin == 0) return std::nullopt;  // the drive reports no temperature
  return static_cast<int32_t>(kelvin) - kZeroCelsiusEmKelvin;
}

// `p` must hold at least 200 bytes, because the last field read is the u32 at 196. The caller
// always passes a full 512-byte page.
SaudeNvme saude_da_pagina(std::span<const uint8_t> p) {
  return {.aviso_critico = bytes::u8(p, 0),
          .temperatura = celsius(bytes::u16(p, 1)),
          .reserva = bytes::u8(p, 3),
          .reserva_minima = bytes::u8(p, 4),
          .usado = bytes::u8(p, 5),
          .lidos = bytes::u128_(p, 32) * kBytesPorUnidade,
          .gravados = bytes::u128_(p, 48) * kBytesPorUnidade,
          .ciclos = bytes::u128_(p, 112),
          .horas = bytes::u128_(p, 128),
          .desligamentos_sem_aviso = bytes::u128_(p, 144),
          .erros_de_midia = bytes::u128_(p, 160),
          .registros_de_erro = bytes::u128_(p, 176),
          .minutos_quente = bytes::u32(p, 192),
          .minutos_critico = bytes::u32(p, 196)};
}

}  // namespace

// Returns nothing for a reply that is too short, placed too far out or given a length under 512,
// so saude_da_pagina never reads past the reply.
std::optional<SaudeNvme> saude_nvme_da_pagina(std::span<const uint8_t> resposta) {
  namespace n = abi::nvme;
  // The reply carries its own offset and length at the same positions the request used.
  const uint32_t deslocamento = bytes::u32(resposta, n::kDeslocamento);
  const uint32_t comprimento = bytes::u32(resposta, n::kComprimento);
  // The page must lie whole inside the buffer: 8 + 40 + 512 = 560.
  if (deslocamento > n::kDeslocamentoPadrao || comprimento < n::kTamanhoPagina) {
    return std::nullopt;
  }
  // Checking the offset first keeps this sum small. An offset of 0xFFFFFFFF is already refused
  // above.
  const size_t inicio = n::kDadosDoProtocolo + deslocamento;
  // Guards a reply span shorter than the full buffer.
  if (resposta.size() < inicio + n::kTamanhoPagina) return std::nullopt;
  return saude_da_pagina(resposta.subspan(inicio, n::kTamanhoPagina));
}

Leitura ler_saude_nvme(Dispositivo& d) {
  auto buffer = pedido_do_log_de_saude();
  // A copy of the request is kept because `buffer` is also where the reply is written.
  const auto entrada = buffer;
  Leitura leitura;
  if (d.controlar(abi::IOCTL_STORAGE_QUERY_PROPERTY, entrada, buffer)) {
    leitura.nvme = saude_nvme_da_pagina(buffer);
    if (leitura.nvme) return leitura;
  }
  // Asked only after the page fails, so a good page costs a single query.
  leitura.alerta_do_disco = predicao_de_falha(d);
  leitura.motivo = Motivo{"motivo-nvme-driver", std::nullopt};
  return leitura;
}

}  // namespace saude
