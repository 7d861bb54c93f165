/*
 * Judges and answers the ATA command requests of a simulated disk. Each check decodes the task
 * registers, rebuilds from them the exact bytes the engine must send, and compares those bytes
 * with the input. The SMART inputs must match in full; the ATA and SCSI pass-through inputs must
 * only start with the rebuilt header. Each check also demands a minimum output size. Responders
 * run only after their check accepts, which is why they dereference the decoded command without
 * testing it. A reply takes the disk's page for the command, echoes the request's header where
 * Windows does, and reports a missing page as a drive abort.
 */
#include "respostas_ata.hpp"

#include <algorithm>
#include <array>

#include "abi_windows.hpp"
#include "bytes.hpp"
#include "pedidos.hpp"

namespace saude::simulada {

namespace {

using pedidos::ComandoAta;
using pedidos::Tarefa;
using respostas::Devolvido;
using respostas::Pedido;

constexpr uint32_t kBlocoAta = abi::kTamanhoDoBlocoAta;

// ATA status and error registers after a command.
constexpr uint8_t kStatusPronto = 0x50;   // DRDY, DSC
constexpr uint8_t kStatusComErro = 0x51;  // DRDY, DSC, ERR
constexpr uint8_t kErroAbortado = 0x04;   // ABRT
// SCSI status CHECK CONDITION, set when the drive aborts a pass-through.
constexpr uint8_t kScsiCheckCondition = 0x02;
constexpr uint8_t kSmartErroIde = 1;  // SMART_IDE_ERROR in DriverStatus.bDriverError

// --- the requests exactly as they must be laid out ---

std::array<uint8_t, abi::smart::kTamanhoEntrada> entrada_smart(const Tarefa& t, uint32_t tamanho) {
  // Zero-initialised, so every byte the encoder leaves unset must also be zero in the engine's
  // input. The block reads pass one block as the size and status passes 0.
  std::array<uint8_t, abi::smart::kTamanhoEntrada> b{};
  bytes::por_u32(b, abi::smart::kTamanhoDoBuffer, tamanho);
  pedidos::por_registros(b, abi::smart::kRegistros, t);
  return b;
}

// The ATA pass-through header for reading one block: DRDY required, data in, a fixed timeout, the
// data at a::kDados, then the current task registers. Every other byte is zero.
std::array<uint8_t, abi::ata::kTamanhoEstrutura> cabecalho_ata(const Tarefa& t) {
  namespace a = abi::ata;
  std::array<uint8_t, a::kTamanhoEstrutura> b{};
  bytes::por_u16(b, a::kComprimento, a::kTamanhoEstrutura);
  bytes::por_u16(b, a::kBandeiras, a::kDrdyRequerido | a::kDadosEntrando);
  bytes::por_u32(b, a::kTamanhoTransferencia, kBlocoAta);
  bytes::por_u32(b, a::kTempoLimite, abi::kSegundosDeEspera);
  bytes::por_u64(b, a::kDeslocamentoDados, a::kDados);
  pedidos::por_registros(b, a::kTarefaAtual, t);
  return b;
}

// The SCSI header for an SAT pass-through whose CDB length is `cdb` (16 or 12 in the table):
// data-in direction, one block, sense and data offsets, and the CDB translated from the task.
std::array<uint8_t, abi::scsi::kTamanhoEstrutura> cabecalho_scsi(const Tarefa& t, uint8_t cdb) {
  namespace s = abi::scsi;
  std::array<uint8_t, s::kTamanhoEstrutura> b{};
  bytes::por_u16(b, s::kComprimento, s::kTamanhoEstrutura);
  bytes::por_u8(b, s::kTamanhoCdb, cdb);
  bytes::por_u8(b, s::kTamanhoSense, s::kTamanhoDoSense);
  bytes::por_u8(b, s::kDadosEntrando, s::kScsiDataIn);
  bytes::por_u32(b, s::kTamanhoTransferencia, kBlocoAta);
  bytes::por_u32(b, s::kTempoLimite, abi::kSegundosDeEspera);
  bytes::por_u64(b, s::kDeslocamentoDados, s::kDados);
  bytes::por_u32(b, s::kDeslocamentoSense, s::kSense);
  bytes::por_bytes(b, s::kCdb, pedidos::cdb_sat(t, cdb));
  return b;
}

// The ATA command of a smart, status, ata or scsi request; nothing when its
// registers are not exactly those of one of the four commands.
std::optional<ComandoAta> comando_do(uint32_t codigo, const Pedido& p) {
  // The responders dereference this result because their check has already found here a block
  // command, or status.
  auto t = pedidos::tarefa(codigo, p.entrada);
  return t ? pedidos::comando(*t) : std::nullopt;
}

// True for dados, limites and identify, which each return a block. False for status, which returns
// only registers, and for no command at all.
bool le_um_bloco(std::optional<ComandoAta> c) {
  return c && c != ComandoAta::status;
}

// --- well-formed requests ---

bool smart_ok(const Pedido& p) {
  // The whole input is compared, so trailing bytes also make a smart request malformed.
  auto t = pedidos::tarefa(abi::SMART_RCV_DRIVE_DATA, p.entrada);
  return t && le_um_bloco(pedidos::comando(*t)) &&
         std::ranges::equal(p.entrada, entrada_smart(*t, kBlocoAta)) &&
         p.saida.size() >= abi::smart::kDados + kBlocoAta;
}
bool status_ok(const Pedido& p) {
  // Must encode exactly the status command with a buffer size of 0. The output need only hold the
  // header and one register set.
  auto t = pedidos::tarefa(abi::SMART_SEND_DRIVE_COMMAND, p.entrada);
  return t && pedidos::comando(*t) == ComandoAta::status &&
         std::ranges::equal(p.entrada, entrada_smart(*t, 0)) &&
         p.saida.size() >= abi::smart::kDados + abi::registros::kTamanho;
}
bool ata_ok(const Pedido& p) {
  auto t = pedidos::tarefa(abi::IOCTL_ATA_PASS_THROUGH, p.entrada);
  // Only a prefix is compared, because the pass-through input may run on past the header.
  return t && le_um_bloco(pedidos::comando(*t)) &&
         respostas::comeca_com(p.entrada, cabecalho_ata(*t)) &&
         p.saida.size() >= abi::ata::kDados + kBlocoAta;
}
// kCdb is the CDB length. scsi16 and scsi12 differ only in the header they require and in the
// transport flag their responder checks.
template <uint8_t kCdb>
bool scsi_ok(const Pedido& p) {
  auto t = pedidos::tarefa(abi::IOCTL_SCSI_PASS_THROUGH, p.entrada);
  return t && le_um_bloco(pedidos::comando(*t)) &&
         respostas::comeca_com(p.entrada, cabecalho_scsi(*t, kCdb)) &&
         p.saida.size() >= abi::scsi::kTamanhoBuffer;
}

// --- replies ---

Devolvido nao_responde() {
  return falha(ErroSo{respostas::kFuncaoIncorreta});
}

// A disk answers on a transport only when it has ATA data and that transport's flag is set. The
// Transporte value indexes the flag array.
const Ata* ata_por(const Disco& d, Transporte t) {
  return d.ata && d.ata->transportes[static_cast<size_t>(t)] ? &*d.ata : nullptr;
}

// The page of a block-reading command; nothing makes the drive abort it.
const std::optional<Pagina>& pagina(const Ata& a, ComandoAta c) {
  // dados and limites have pages of their own. identify and status fall through to a.identify,
  // though status never gets here because le_um_bloco excludes it.
  switch (c) {
    case ComandoAta::dados:
      return a.dados;
    case ComandoAta::limites:
      return a.limites;
    case ComandoAta::identify:
    case ComandoAta::status:
      break;
  }
  return a.identify;
}

Devolvido responder_smart(const Disco& d, const Pedido& p) {
  namespace s = abi::smart;
  const auto* ata = ata_por(d, Transporte::smart);
  if (!ata) return nao_responde();
  // An absent page stands for a drive abort, not for an unknown command.
  const auto& bloco = pagina(*ata, *comando_do(abi::SMART_RCV_DRIVE_DATA, p));
  if (!bloco) {
    // The call itself succeeds; the driver reports the drive's abort in its status.
    bytes::por_u8(p.saida, s::kErroDoDriver, kSmartErroIde);
    bytes::por_u8(p.saida, s::kErroIde, kErroAbortado);
    return s::kDados;
  }
  bytes::por_u32(p.saida, s::kTamanhoDoBuffer, kBlocoAta);
  bytes::por_bytes(p.saida, s::kDados, *bloco);
  return s::kDados + kBlocoAta;
}

Devolvido responder_status(const Disco& d, const Pedido& p) {
  namespace s = abi::smart;
  const auto* ata = ata_por(d, Transporte::smart);
  if (!ata) return nao_responde();
  // The buffer size is written whatever the status. With StatusSmart::nenhum the register bytes
  // stay as the output held them, and the call still succeeds.
  bytes::por_u32(p.saida, s::kTamanhoDoBuffer, abi::registros::kTamanho);
  if (ata->status != StatusSmart::nenhum) {
    const bool ok = ata->status == StatusSmart::ok;
    bytes::por_bytes(p.saida, s::kDados,
                     p.entrada.subspan(s::kRegistros, abi::registros::kTamanho));
    // The input registers are echoed first, then the cylinder registers carry the verdict:
    // 0x4F/0xC2 when ok, otherwise 0xF4/0x2C.
    bytes::por_u8(p.saida, s::kCilindroBaixoDevolvido, ok ? 0x4F : 0xF4);
    bytes::por_u8(p.saida, s::kCilindroAltoDevolvido, ok ? 0xC2 : 0x2C);
    bytes::por_u8(p.saida, s::kDados + abi::registros::kComando, kStatusPronto);
  }
  return s::kDados + abi::registros::kTamanho;
}

Devolvido responder_ata(const Disco& d, const Pedido& p) {
  namespace a = abi::ata;
  namespace r = abi::registros;
  const auto* ata = ata_por(d, Transporte::ata);
  if (!ata) return nao_responde();
  // The header is echoed first, so the registers set below overwrite it. The returned length
  // covers one block past the data offset even on an abort, when the data area is left untouched.
  bytes::por_bytes(p.saida, 0, p.entrada.first(a::kTamanhoEstrutura));
  const auto& bloco = pagina(*ata, *comando_do(abi::IOCTL_ATA_PASS_THROUGH, p));
  bytes::por_u8(p.saida, a::kTarefaAtual + r::kRecursos, bloco ? 0 : kErroAbortado);
  bytes::por_u8(p.saida, a::kTarefaAtual + r::kComando, bloco ? kStatusPronto : kStatusComErro);
  if (bloco) bytes::por_bytes(p.saida, a::kDados, *bloco);
  return a::kDados + kBlocoAta;
}

// Good: no sense in fixed format; in descriptor format the translation's own
// "ATA pass-through information available" (a recovered error, key 1).
// Failed: ABORTED COMMAND (key 0x0B).
void escrever_sense(std::span<uint8_t> sense, FormatoSense formato, bool bom) {
  namespace s = abi::scsi;
  constexpr uint8_t kRecuperado = 0x01, kAbortado = 0x0B;
  if (formato == FormatoSense::fixo) {
    sense[0] = s::kSenseFixo;
    sense[s::kChaveNoFixo] = bom ? 0 : kAbortado;
    sense[7] = 10;  // additional length
  } else {
    sense[0] = s::kSenseDescritor;
    sense[s::kChaveNoDescritor] = bom ? kRecuperado : kAbortado;
    sense[3] = bom ? 0x1D : 0;  // ASCQ
  }
}

Devolvido responder_scsi(const Disco& d, const Pedido& p, Transporte t) {
  namespace s = abi::scsi;
  const auto* ata = ata_por(d, t);
  if (!ata) return nao_responde();
  bytes::por_bytes(p.saida, 0, p.entrada.first(s::kTamanhoEstrutura));
  const auto& bloco = pagina(*ata, *comando_do(abi::IOCTL_SCSI_PASS_THROUGH, p));
  // A missing page gives CHECK CONDITION and the aborted sense. The returned length is the full
  // buffer either way.
  bytes::por_u8(p.saida, s::kStatusScsi, bloco ? 0 : kScsiCheckCondition);
  escrever_sense(p.saida.subspan(s::kSense, s::kTamanhoDoSense), ata->sense, bloco.has_value());
  if (bloco) bytes::por_bytes(p.saida, s::kDados, *bloco);
  return s::kTamanhoBuffer;
}

constexpr uint32_t kAcesso = respostas::kAcessoDosComandosAta;

// The names must match pedidos::nome. Every ATA command needs the read and write access.
const respostas::Tratador<Disco> kTratadores[] = {
    {"smart", kAcesso, smart_ok, responder_smart},
    {"status", kAcesso, status_ok, responder_status},
    {"ata", kAcesso, ata_ok, responder_ata},
    {"scsi16", kAcesso, scsi_ok<16>,
     [](const Disco& d, const Pedido& p) { return responder_scsi(d, p, Transporte::scsi16); }},
    {"scsi12", kAcesso, scsi_ok<12>,
     [](const Disco& d, const Pedido& p) { return responder_scsi(d, p, Transporte::scsi12); }},
};

}  // namespace

// A linear search; nullptr for any name not in the table.
const respostas::Tratador<Disco>* tratador_ata(std::string_view nome) {
  for (const auto& t : kTratadores) {
    if (t.nome == nome) return &t;
  }
  return nullptr;
}

}  // namespace saude::simulada
