/*
 * Reads what a device request is from its control code and input buffer. nome sorts the request,
 * and for ATA pass-through over SCSI it also looks at the CDB opcode. tarefa uses that name to
 * choose where the seven ATA registers lie: IDEREGS at a fixed offset for SMART and ATA requests,
 * or spread over the 16- or 12-byte SAT block for SCSI. comando matches a complete register set
 * against the known SMART and IDENTIFY commands. por_registros and cdb_sat do the reverse, writing
 * a Tarefa back as IDEREGS or as a SAT block.
 */
#include "pedidos.hpp"

#include <algorithm>

#include "abi_windows.hpp"
#include "bytes.hpp"

namespace saude::pedidos {

namespace {

namespace r = abi::registros;

// Where the SAT command blocks keep each register (the order of IDEREGS).
constexpr std::array<size_t, 7> kPosicoesCdb16{4, 6, 8, 10, 12, 13, 14};
// The 12-byte block keeps the registers in consecutive bytes 3..9. The 16-byte block uses the
// positions above, with bytes skipped between them, and cdb_sat leaves those skipped bytes at
// zero.
constexpr std::array<size_t, 7> kPosicoesCdb12{3, 4, 5, 6, 7, 8, 9};

// Reads without checking length, so callers must make sure all seven positions are inside `b`.
Tarefa tarefa_em(std::span<const uint8_t> b, const std::array<size_t, 7>& posicoes) {
  auto x = [&](size_t i) { return bytes::u8(b, posicoes[i]); };
  return {x(0), x(1), x(2), x(3), x(4), x(5), x(6)};
}

Tarefa tarefa_de_registros(std::span<const uint8_t> b, size_t inicio) {
  return tarefa_em(b.subspan(inicio), {r::kRecursos, r::kContagem, r::kSetor, r::kCilindroBaixo,
                                       r::kCilindroAlto, r::kDriveCabeca, r::kComando});
}

// The property id is read as a 32-bit value at kPropriedade. Ids other than the three known ones
// all fall back to "consulta".
std::string_view nome_da_consulta(std::span<const uint8_t> entrada) {
  switch (bytes::u32(entrada, abi::consulta::kPropriedade)) {
    case abi::consulta::kDescritorDoDispositivo:
      return "descritor";
    case abi::consulta::kPenalidadeDeBusca:
      return "penalidade_de_busca";
    case abi::consulta::kProtocoloEspecifico:
      return "nvme";
  }
  return "consulta";
}

std::string_view nome_do_scsi(std::span<const uint8_t> entrada) {
  switch (bytes::u8(entrada, abi::scsi::kCdb)) {
    case abi::scsi::kAtaPassThrough16:
      return "scsi16";
    case abi::scsi::kAtaPassThrough12:
      return "scsi12";
  }
  return "scsi";
}

}  // namespace

std::string_view nome(uint32_t codigo, std::span<const uint8_t> entrada) {
  switch (codigo) {
    case abi::IOCTL_STORAGE_QUERY_PROPERTY:
      return nome_da_consulta(entrada);
    case abi::IOCTL_VOLUME_GET_VOLUME_DISK_EXTENTS:
      return "extents";
    case abi::IOCTL_DISK_GET_DRIVE_GEOMETRY_EX:
      return "geometria";
    case abi::IOCTL_DISK_GET_LENGTH_INFO:
      return "comprimento";
    case abi::IOCTL_STORAGE_PREDICT_FAILURE:
      return "predicao";
    case abi::SMART_RCV_DRIVE_DATA:
      return "smart";
    case abi::SMART_SEND_DRIVE_COMMAND:
      return "status";
    case abi::IOCTL_ATA_PASS_THROUGH:
      return "ata";
    case abi::IOCTL_SCSI_PASS_THROUGH:
      return nome_do_scsi(entrada);
  }
  return "desconhecido";
}

std::optional<Tarefa> tarefa(uint32_t codigo, std::span<const uint8_t> entrada) {
  // The name decides the layout. That way a request named "smart" or "status" is always read from
  // the SMART input's register offset, whichever of the two control codes it came from.
  const auto n = nome(codigo, entrada);
  if (n == "smart" || n == "status") {
    if (entrada.size() < abi::smart::kRegistros + r::kTamanho) return std::nullopt;
    return tarefa_de_registros(entrada, abi::smart::kRegistros);
  }
  if (n == "ata") {
    if (entrada.size() < abi::ata::kTarefaAtual + r::kTamanho) return std::nullopt;
    return tarefa_de_registros(entrada, abi::ata::kTarefaAtual);
  }
  if (n == "scsi16" || n == "scsi12") {
    // At least 16 bytes from the CDB are required even for a 12-byte block, which only reads up to
    // offset 9.
    if (entrada.size() < abi::scsi::kCdb + 16) return std::nullopt;
    return tarefa_em(entrada.subspan(abi::scsi::kCdb),
                     n == "scsi16" ? kPosicoesCdb16 : kPosicoesCdb12);
  }
  return std::nullopt;
}

void por_registros(std::span<uint8_t> b, size_t pos, const Tarefa& t) {
  bytes::por_u8(b, pos + r::kRecursos, t.recursos);
  bytes::por_u8(b, pos + r::kContagem, t.contagem);
  bytes::por_u8(b, pos + r::kSetor, t.setor);
  bytes::por_u8(b, pos + r::kCilindroBaixo, t.cilindro_baixo);
  bytes::por_u8(b, pos + r::kCilindroAlto, t.cilindro_alto);
  bytes::por_u8(b, pos + r::kDriveCabeca, t.drive_cabeca);
  bytes::por_u8(b, pos + r::kComando, t.comando);
}

// These are the ATA SMART command 0xB0 with the 0x4F/0xC2 signature in the cylinder registers,
// using the features READ DATA (0xD0), READ THRESHOLDS (0xD1) and RETURN STATUS (0xDA), plus
// IDENTIFY DEVICE (0xEC).
std::optional<ComandoAta> comando(const Tarefa& t) {
  static constexpr std::pair<Tarefa, ComandoAta> kComandos[] = {
      {{0xD0, 0x01, 0x01, 0x4F, 0xC2, kDriveCabeca, 0xB0}, ComandoAta::dados},
      {{0xD1, 0x01, 0x01, 0x4F, 0xC2, kDriveCabeca, 0xB0}, ComandoAta::limites},
      {{0x00, 0x01, 0x00, 0x00, 0x00, kDriveCabeca, 0xEC}, ComandoAta::identify},
      {{0xDA, 0x01, 0x01, 0x4F, 0xC2, kDriveCabeca, 0xB0}, ComandoAta::status},
  };
  // The match must be exact in all seven registers. For example, the same SMART read with a
  // device/head value other than 0xA0 gives nullopt.
  for (const auto& [tarefa, c] : kComandos) {
    if (tarefa == t) return c;
  }
  return std::nullopt;
}

std::string_view nome_de(ComandoAta c) {
  switch (c) {
    case ComandoAta::dados:
      return "dados";
    case ComandoAta::limites:
      return "limites";
    case ComandoAta::identify:
      return "identify";
    case ComandoAta::status:
      // status breaks out of the switch into the final return, so every path returns a name and
      // the compiler sees no missing case.
      break;
  }
  return "status";
}

std::array<uint8_t, 16> cdb_sat(const Tarefa& t, uint8_t tamanho) {
  std::array<uint8_t, 16> cdb{};
  // Any size other than 16 gives the 12-byte opcode. The array is still 16 bytes long, and bytes
  // 10..15 stay zero in that case.
  const bool longo = tamanho == 16;
  cdb[0] = longo ? abi::scsi::kAtaPassThrough16 : abi::scsi::kAtaPassThrough12;
  cdb[1] = abi::scsi::kProtocoloPioEntrada;
  cdb[2] = abi::scsi::kDoDispositivoEmBlocos;
  const auto& posicoes = longo ? kPosicoesCdb16 : kPosicoesCdb12;
  const uint8_t valores[] = {t.recursos,      t.contagem,     t.setor,  t.cilindro_baixo,
                             t.cilindro_alto, t.drive_cabeca, t.comando};
  // Writes the registers in the same order that tarefa_em reads them, so tarefa of the resulting
  // CDB gives back `t`.
  for (size_t i = 0; i < posicoes.size(); ++i) cdb[posicoes[i]] = valores[i];
  return cdb;
}

}  // namespace saude::pedidos
