/*
 * Reads the S.M.A.R.T. health of an ATA disk by sending task-file commands through three Windows
 * device controls and parsing the 512-byte blocks they return. ler_saude_ata tries kTransportes in
 * order with READ DATA and keeps the first one whose page holds any attribute id. It then sends
 * the thresholds and IDENTIFY requests through that same transport. The drive's verdict comes from
 * SMART RETURN STATUS only when the SMART control won, and otherwise, or when that reply is
 * undefined, from predicao_de_falha. Parsing of attribute pages and IDENTIFY words needs no device
 * and fills Atributo and Disco values.
 */
#include "ata.hpp"

#include <algorithm>
#include <string_view>

#include "bytes.hpp"
#include "predicao.hpp"
#include "saude/atributos.hpp"
#include "saude/utf8.hpp"

namespace saude {

namespace {

using abi::kSegundosDeEspera;
using abi::pagina_smart::kInicioDosSlots;
using abi::pagina_smart::kSlots;
using abi::pagina_smart::kTamanhoSlot;
using abi::scsi::kDoDispositivoEmBlocos;
using abi::scsi::kProtocoloPioEntrada;

constexpr uint8_t kDispositivoCabeca = 0xA0;  // device/head register: master, LBA

// A page shorter than its 30 slots is not read at all.
constexpr size_t kMinimoDaPagina = kInicioDosSlots + kTamanhoSlot * kSlots;

// RETURN STATUS answers in the cylinder registers.
constexpr uint8_t kStatusBomBaixo = 0x4F, kStatusBomAlto = 0xC2;
constexpr uint8_t kStatusFalhandoBaixo = 0xF4, kStatusFalhandoAlto = 0x2C;

// Byte offset of slot i in a data or thresholds page. With the layout the tests use (slots from
// byte 2, 12 bytes each), slot 29 starts at 350 and the thirty slots end at 362, which is
// kMinimoDaPagina.
size_t slot(size_t i) {
  return kInicioDosSlots + kTamanhoSlot * i;
}

// The eight IDE registers as the SMART controls and ATA_PASS_THROUGH_EX carry them.
void por_registros(std::span<uint8_t> b, size_t pos, const TarefaAta& t) {
  // Register order is features, count, sector, cylinder low, cylinder high, device/head, command,
  // then a reserved byte left 0. The same eight bytes serve both the SMART input and the ATA
  // pass-through task file.
  const uint8_t registros[] = {t.recursos,      t.contagem,         t.setor,   t.cilindro_baixo,
                               t.cilindro_alto, kDispositivoCabeca, t.comando, 0};
  std::copy(std::begin(registros), std::end(registros), b.begin() + pos);
}

// Copies exactly one 512-byte block starting at pos, so the caller's buffer must hold a full block
// from that offset.
BlocoAta bloco_em(std::span<const uint8_t> b, size_t pos) {
  BlocoAta bloco{};
  std::copy_n(b.begin() + pos, bloco.size(), bloco.begin());
  return bloco;
}

// The size field tells the driver how much data to return: 512 for the reads, 0 for RETURN STATUS,
// which returns only registers.
std::array<uint8_t, abi::smart::kTamanhoEntrada> entrada_smart(const TarefaAta& t,
                                                               uint32_t tamanho) {
  std::array<uint8_t, abi::smart::kTamanhoEntrada> e{};
  bytes::por_u32(e, abi::smart::kTamanhoDoBuffer, tamanho);
  por_registros(e, abi::smart::kRegistros, t);  // bDriveNumber stays 0
  return e;
}

// Sends `buffer` as input and receives the reply into it, as one in/out buffer.
template <size_t N>
bool controlar_no_lugar(Dispositivo& d, uint32_t codigo, std::array<uint8_t, N>& buffer) {
  // The copy gives the control a separate input holding the request bytes while the same array is
  // overwritten with the reply.
  const auto entrada = buffer;
  return d.controlar(codigo, entrada, buffer).ok();
}

// --- SCSI pass-through with the SAT ATA PASS-THROUGH commands ---

using CdbAta = std::array<uint8_t, 16>;

// clang-format off
CdbAta cdb16(const TarefaAta& t) {
  return {abi::scsi::kAtaPassThrough16, kProtocoloPioEntrada, kDoDispositivoEmBlocos,
          0, t.recursos, 0, t.contagem, 0, t.setor, 0, t.cilindro_baixo, 0, t.cilindro_alto,
          kDispositivoCabeca, t.comando, 0};
}

CdbAta cdb12(const TarefaAta& t) {
  return {abi::scsi::kAtaPassThrough12, kProtocoloPioEntrada, kDoDispositivoEmBlocos,
          t.recursos, t.contagem, t.setor, t.cilindro_baixo, t.cilindro_alto,
          kDispositivoCabeca, t.comando, 0, 0};
}
// clang-format on

using BufferScsi = std::array<uint8_t, abi::scsi::kTamanhoBuffer>;

// Header, sense area and data area share one buffer, and the offsets written here point inside it.
// Only tamanho_do_cdb bytes are copied, so the 12-byte command leaves the last four CDB bytes
// zero.
BufferScsi pedido_scsi(const CdbAta& cdb, uint8_t tamanho_do_cdb) {
  namespace s = abi::scsi;
  BufferScsi b{};
  bytes::por_u16(b, s::kComprimento, s::kTamanhoEstrutura);
  bytes::por_u8(b, s::kTamanhoCdb, tamanho_do_cdb);
  bytes::por_u8(b, s::kTamanhoSense, s::kTamanhoDoSense);
  bytes::por_u8(b, s::kDadosEntrando, s::kScsiDataIn);
  bytes::por_u32(b, s::kTamanhoTransferencia, abi::kTamanhoDoBlocoAta);
  bytes::por_u32(b, s::kTempoLimite, kSegundosDeEspera);
  bytes::por_u64(b, s::kDeslocamentoDados, s::kDados);
  bytes::por_u32(b, s::kDeslocamentoSense, s::kSense);
  std::copy_n(cdb.begin(), tamanho_do_cdb, b.begin() + s::kCdb);
  return b;
}

// Sense keys 0 (no sense) and 1 (recovered error) mean the command went through.
// Fixed-format sense (0x70/0x71) keeps the key in byte 2, descriptor format in byte 1.
bool sense_sem_erro(std::span<const uint8_t> sense) {
  // Masking bit 0 treats 0x70/0x71 alike and 0x72/0x73 alike, and masking bit 7 ignores the VALID
  // flag. For example, 0xF0 & 0x7E = 0x70 means fixed format, and 0x73 & 0x7E = 0x72 means
  // descriptor format. An all-zero area counts as fixed with key 0.
  const bool formato_fixo = (bytes::u8(sense, 0) & 0x7E) < 0x72;
  const uint8_t chave = bytes::u8(sense, formato_fixo ? 2 : 1);
  // Only bits 1-3 are tested, so keys 0 and 1 pass while the upper flag bits of the fixed-format
  // byte (such as ILI, 0x20) are ignored. Key 2 or higher fails.
  return (chave & 0x0E) == 0;
}

// Three gates apply in order: the control must succeed, the sense key must be 0 or 1, and the data
// block must not be all zeros.
std::optional<BlocoAta> tentar_scsi(Dispositivo& d, const CdbAta& cdb, uint8_t tamanho_do_cdb) {
  namespace s = abi::scsi;
  auto b = pedido_scsi(cdb, tamanho_do_cdb);
  if (!controlar_no_lugar(d, abi::IOCTL_SCSI_PASS_THROUGH, b)) return std::nullopt;
  if (!sense_sem_erro(std::span(b).subspan(s::kSense, s::kTamanhoDoSense))) return std::nullopt;
  const auto bloco = bloco_em(b, s::kDados);
  // Some bridges report success and transfer nothing.
  if (std::ranges::all_of(bloco, [](uint8_t x) { return x == 0; })) return std::nullopt;
  return bloco;
}

// --- the reading ---

bool pagina_tem_atributos(std::span<const uint8_t> pagina) {
  // Both the size guard and the per-slot id check are needed. Without them a page of zeros, or one
  // with values but no ids, would win the transport race.
  if (pagina.size() < kMinimoDaPagina) return false;
  for (size_t i = 0; i < kSlots; ++i) {
    if (pagina[slot(i)] != 0) return true;
  }
  return false;
}

// posicao is the index into kTransportes. It is kept so the same transport can be reused for
// thresholds and IDENTIFY, and so alerta_do_disco knows whether RETURN STATUS is available.
struct TransporteAceito {
  size_t posicao;
  BlocoAta dados;
};

// Sends READ DATA through each transport in order and stops at the first page that passes
// pagina_tem_atributos, so later transports are never tried once one answers.
std::optional<TransporteAceito> primeiro_transporte_aceito(Dispositivo& d) {
  for (size_t i = 0; i < kTransportes.size(); ++i) {
    auto dados = kTransportes[i](d, kLerDadosSmart);
    if (dados && pagina_tem_atributos(*dados)) return TransporteAceito{i, *dados};
  }
  return std::nullopt;
}

// Returns the key of the reason shown when no transport answered. nvme, sata and outro all share
// the generic "no answer" key.
const char* motivo_do_barramento(Barramento b) {
  switch (b) {
    case Barramento::usb:
      return "motivo-usb";
    case Barramento::sd:
      return "motivo-cartao";
    case Barramento::raid:
      return "motivo-raid";
    case Barramento::virtual_:
      return "motivo-virtual";
    case Barramento::sata:
    case Barramento::nvme:
    case Barramento::outro:
      break;
  }
  return "motivo-sem-resposta";
}

// The drive's own verdict through SMART RETURN STATUS; nothing when the reply
// is not one of the two defined register pairs.
std::optional<bool> status_smart(Dispositivo& d) {
  // The input carries a buffer size of 0 because the answer comes back in the returned cylinder
  // registers.
  const auto entrada = entrada_smart(kRetornarStatus, 0);
  std::array<uint8_t, abi::smart::kTamanhoSaida> saida{};
  if (!d.controlar(abi::SMART_SEND_DRIVE_COMMAND, entrada, saida)) return std::nullopt;
  const uint8_t baixo = bytes::u8(saida, abi::smart::kCilindroBaixoDevolvido);
  const uint8_t alto = bytes::u8(saida, abi::smart::kCilindroAltoDevolvido);
  // The good pair maps to false (no alert) and the failing pair to true. Any other pair is
  // undefined and falls through to nullopt.
  if (baixo == kStatusBomBaixo && alto == kStatusBomAlto) return false;
  if (baixo == kStatusFalhandoBaixo && alto == kStatusFalhandoAlto) return true;
  return std::nullopt;
}

// Only position 0, the SMART control, can send RETURN STATUS. For the other transports, or when
// status_smart gives nothing, the answer comes from predicao_de_falha.
std::optional<bool> alerta_do_disco(Dispositivo& d, size_t posicao_do_transporte) {
  if (posicao_do_transporte == 0) {
    if (auto status = status_smart(d)) return status;
  }
  return predicao_de_falha(d);
}

// Scans the thresholds page for the first slot with this id and returns the byte after the id. If
// the id appears twice, the first threshold wins; if it is absent, the result is 0.
uint8_t limite_de(uint8_t id, std::span<const uint8_t> limites) {
  for (size_t j = 0; j < kSlots; ++j) {
    if (limites[slot(j)] == id) return limites[slot(j) + 1];
  }
  return 0;
}

// Slot bytes are: 0 id, 1 the low flag byte (bit 0 marks pre-failure), 2 the high flag byte
// (unused here), 3 current, 4 worst, and 5-10 the 48-bit raw value. An empty limites span gives
// threshold 0.
Atributo atributo_do_slot(std::span<const uint8_t> s, std::span<const uint8_t> limites) {
  Atributo a;
  a.id = bytes::u8(s, 0);
  a.pre_falha = (bytes::u8(s, 1) & 0x01) != 0;
  a.atual = bytes::u8(s, 3);
  a.pior = bytes::u8(s, 4);
  a.bruto = bytes::u48(s, 5);
  a.limite = limites.empty() ? 0 : limite_de(a.id, limites);
  a.nome = nome_do_atributo(a.id);
  a.valor = valor_do_atributo(a.id, a.atual, a.bruto);
  return a;
}

// For "\0 AB \0", inicio is 1 and the last non-NUL is at 4, so the length is 4 + 1 - 1 = 4, giving
// " AB ". An all-NUL text becomes empty.
std::string_view sem_nulos_nas_pontas(std::string_view texto) {
  const size_t inicio = texto.find_first_not_of('\0');
  if (inicio == std::string_view::npos) return {};
  return texto.substr(inicio, texto.find_last_not_of('\0') + 1 - inicio);
}

}  // namespace

// A reply shorter than the whole output buffer, 16 header bytes plus 512 data bytes, is rejected
// even if the control succeeded.
std::optional<BlocoAta> ata_por_smart(Dispositivo& d, const TarefaAta& tarefa) {
  const auto entrada = entrada_smart(tarefa, abi::kTamanhoDoBlocoAta);
  std::array<uint8_t, abi::smart::kTamanhoSaida> saida{};
  auto r = d.controlar(abi::SMART_RCV_DRIVE_DATA, entrada, saida);
  if (!r || r.valor() < saida.size()) return std::nullopt;
  return bloco_em(saida, abi::smart::kDados);
}

// Success is judged only by bit 0 of the returned status register; the returned byte count is not
// checked.
std::optional<BlocoAta> ata_por_passthrough(Dispositivo& d, const TarefaAta& tarefa) {
  namespace a = abi::ata;
  std::array<uint8_t, a::kTamanhoBuffer> b{};
  bytes::por_u16(b, a::kComprimento, a::kTamanhoEstrutura);
  bytes::por_u16(b, a::kBandeiras, a::kDrdyRequerido | a::kDadosEntrando);
  bytes::por_u32(b, a::kTamanhoTransferencia, abi::kTamanhoDoBlocoAta);
  bytes::por_u32(b, a::kTempoLimite, kSegundosDeEspera);
  bytes::por_u64(b, a::kDeslocamentoDados, a::kDados);
  por_registros(b, a::kTarefaAtual, tarefa);
  if (!controlar_no_lugar(d, abi::IOCTL_ATA_PASS_THROUGH, b)) return std::nullopt;
  if (bytes::u8(b, a::kStatus) & 0x01) return std::nullopt;  // ERR bit of the status register
  return bloco_em(b, a::kDados);
}

// Some bridges take only one of the two SAT commands, so the 12-byte form is tried only after the
// 16-byte one fails.
std::optional<BlocoAta> ata_por_scsi(Dispositivo& d, const TarefaAta& tarefa) {
  if (auto bloco = tentar_scsi(d, cdb16(tarefa), 16)) return bloco;
  return tentar_scsi(d, cdb12(tarefa), 12);
}

// Requests go in this order: READ DATA through each transport until one answers, then thresholds
// and IDENTIFY through the winner, then the verdict. A failed thresholds or IDENTIFY request only
// drops that part of the reading.
Leitura ler_saude_ata(Dispositivo& d, Disco& disco) {
  Leitura leitura;
  const auto aceito = primeiro_transporte_aceito(d);
  if (!aceito) {
    leitura.alerta_do_disco = predicao_de_falha(d);
    leitura.motivo = Motivo{motivo_do_barramento(disco.barramento), std::nullopt};
    return leitura;
  }
  const Transporte transporte = kTransportes[aceito->posicao];
  const auto limites = transporte(d, kLerLimitesSmart);
  if (const auto identify = transporte(d, kIdentificar)) {
    completar_disco(disco, ler_identify(*identify));
  }
  leitura.alerta_do_disco = alerta_do_disco(d, aceito->posicao);
  leitura.atributos = atributos_da_pagina(
      aceito->dados, limites ? std::optional<std::span<const uint8_t>>(*limites) : std::nullopt);
  return leitura;
}

std::vector<Atributo> atributos_da_pagina(std::span<const uint8_t> dados,
                                          std::optional<std::span<const uint8_t>> limites) {
  std::span<const uint8_t> usaveis;
  // A thresholds page shorter than the thirty slots is dropped as a whole, so every attribute then
  // gets threshold 0.
  if (limites && limites->size() >= kMinimoDaPagina) usaveis = *limites;
  std::vector<Atributo> atributos;
  // The loop also stops at the first slot that does not fit, so a short data page yields only its
  // complete slots. Slots with id 0 are skipped, while repeated ids are all kept.
  for (size_t i = 0; i < kSlots && slot(i) + kTamanhoSlot <= dados.size(); ++i) {
    const auto s = dados.subspan(slot(i), kTamanhoSlot);
    if (s[0] != 0) atributos.push_back(atributo_do_slot(s, usaveis));
  }
  return atributos;
}

// Each word gives two characters, high byte first. The text is then decoded as UTF-8 and trimmed
// of blanks, end NULs, then blanks again, so NULs inside the text stay.
std::string texto_do_identify(std::span<const uint8_t> bloco, size_t primeira, size_t quantidade) {
  std::string bruto;
  for (size_t k = primeira; k < primeira + quantidade; ++k) {
    const uint16_t palavra = bytes::palavra(bloco, k);
    bruto += static_cast<char>(palavra >> 8);
    bruto += static_cast<char>(palavra & 0xFF);
  }
  const std::string texto = utf8::decodificar(bruto);
  return std::string(utf8::aparar(sem_nulos_nas_pontas(utf8::aparar(texto))));
}

// Model is words 27-46, serial 10-19, firmware 23-26, and rotation word 217. For example, bytes
// 434/435 = 0x20/0x1C read as 0x1C20 = 7200.
Identify ler_identify(std::span<const uint8_t> bloco) {
  return {.modelo = texto_do_identify(bloco, 27, 20),
          .serie = texto_do_identify(bloco, 10, 10),
          .firmware = texto_do_identify(bloco, 23, 4),
          .rotacao = bytes::palavra(bloco, 217)};
}

void completar_disco(Disco& disco, const Identify& identify) {
  const uint16_t r = identify.rotacao;
  // Only 1025-65534 is a rotation rate. 1 marks a drive without rotation, and 0, 2-1024 and 65535
  // clear rpm but leave tipo as enumeration found it.
  const bool gira = r >= 1025 && r <= 65534;
  if (gira) {
    disco.rpm = r;
    disco.tipo = TipoDisco::hd;
  } else {
    disco.rpm.reset();
    if (r == 1) disco.tipo = TipoDisco::ssd;
  }
  // USB bridges report their own names in the descriptor; the drive's are better.
  if (disco.barramento == Barramento::usb && !identify.modelo.empty()) {
    disco.modelo = identify.modelo;
    if (!identify.serie.empty()) disco.serie = identify.serie;
  }
  // The firmware from enumeration is kept whenever it is non-empty, whatever the bus.
  if (disco.firmware.empty()) disco.firmware = identify.firmware;
}

}  // namespace saude
