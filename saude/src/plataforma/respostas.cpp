/*
 * Answers the simulated disk's control requests with the byte layouts the Windows driver uses.
 * Each entry of kTratadores pairs a name and an access mask with an ok check and a reply function.
 * The check rebuilds the exact bytes a well-formed request must carry and compares the input with
 * them; the reply fills the output from the Disco description. A reply whose optional data or
 * transport the disk lacks fails with kFuncaoIncorreta, while a block-reading ATA command whose
 * page is missing comes back as a drive abort in its transport's own form. tratador_de_disco finds
 * an entry by name.
 */
#include "respostas.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "abi_windows.hpp"
#include "bytes.hpp"
#include "pedidos.hpp"

namespace saude::simulada {

namespace {

using pedidos::ComandoAta;
using pedidos::Tarefa;

constexpr uint32_t kLeituraEscrita = kAcessoLeitura | kAcessoEscrita;
constexpr uint32_t kBlocoAta = 512;
constexpr uint32_t kSegundosDeEspera = 10;

// ATA status and error registers after a command.
constexpr uint8_t kStatusPronto = 0x50;   // DRDY, DSC
constexpr uint8_t kStatusComErro = 0x51;  // DRDY, DSC, ERR
constexpr uint8_t kErroAbortado = 0x04;   // ABRT
constexpr uint8_t kScsiCheckCondition = 0x02;
constexpr uint8_t kSmartErroIde = 1;  // SMART_IDE_ERROR in DriverStatus.bDriverError

bool igual(std::span<const uint8_t> a, std::span<const uint8_t> b) {
  return std::ranges::equal(a, b);
}

bool comeca_com(std::span<const uint8_t> b, std::span<const uint8_t> prefixo) {
  return b.size() >= prefixo.size() && igual(b.first(prefixo.size()), prefixo);
}

// Clamps to both buffers: with para of 10 bytes, pos 8 and de of 5 bytes, only the first 2 bytes
// land at 8 and 9; a pos past the end copies nothing.
void copiar(std::span<const uint8_t> de, std::span<uint8_t> para, size_t pos) {
  std::copy_n(de.begin(), std::min(de.size(), para.size() - std::min(pos, para.size())),
              para.begin() + static_cast<ptrdiff_t>(std::min(pos, para.size())));
}

// --- the requests exactly as they must be laid out ---

std::array<uint8_t, abi::consulta::kTamanho> consulta(uint32_t propriedade) {
  // Every other byte stays zero. descritor_ok and penalidade_ok compare the whole input with this
  // array, so any extra nonzero byte or a different length rejects the request.
  std::array<uint8_t, abi::consulta::kTamanho> b{};
  bytes::por_u32(b, abi::consulta::kPropriedade, propriedade);
  bytes::por_u32(b, abi::consulta::kTipo, abi::consulta::kConsultaPadrao);
  return b;
}

// Only the leading kPagina bytes are fixed; nvme_ok checks them as a prefix, so what follows them
// in the input is not examined.
std::array<uint8_t, abi::nvme::kPagina> consulta_nvme() {
  namespace n = abi::nvme;
  std::array<uint8_t, n::kPagina> b{};
  bytes::por_u32(b, abi::consulta::kPropriedade, abi::consulta::kProtocoloEspecifico);
  bytes::por_u32(b, abi::consulta::kTipo, abi::consulta::kConsultaPadrao);
  bytes::por_u32(b, n::kTipoDeProtocolo, n::kProtocoloNvme);
  bytes::por_u32(b, n::kTipoDeDado, n::kTipoPaginaDeLog);
  bytes::por_u32(b, n::kValorPedido, n::kLogSaude);
  bytes::por_u32(b, n::kDeslocamento, n::kDeslocamentoPadrao);
  bytes::por_u32(b, n::kComprimento, n::kTamanhoPagina);
  bytes::por_u32(b, n::kSubValor2, 0xFFFFFFFF);
  return b;
}

// pos is where the seven task-file registers start, so the same layout serves both the SMART input
// and the ATA header.
void por_registros(std::span<uint8_t> b, size_t pos, const Tarefa& t) {
  namespace r = abi::registros;
  bytes::por_u8(b, pos + r::kRecursos, t.recursos);
  bytes::por_u8(b, pos + r::kContagem, t.contagem);
  bytes::por_u8(b, pos + r::kSetor, t.setor);
  bytes::por_u8(b, pos + r::kCilindroBaixo, t.cilindro_baixo);
  bytes::por_u8(b, pos + r::kCilindroAlto, t.cilindro_alto);
  bytes::por_u8(b, pos + r::kDriveCabeca, t.drive_cabeca);
  bytes::por_u8(b, pos + r::kComando, t.comando);
}

std::array<uint8_t, abi::smart::kTamanhoEntrada> entrada_smart(const Tarefa& t, uint32_t tamanho) {
  std::array<uint8_t, abi::smart::kTamanhoEntrada> b{};
  bytes::por_u32(b, abi::smart::kTamanhoDoBuffer, tamanho);
  por_registros(b, abi::smart::kRegistros, t);
  return b;
}

std::array<uint8_t, abi::ata::kTamanhoEstrutura> cabecalho_ata(const Tarefa& t) {
  namespace a = abi::ata;
  std::array<uint8_t, a::kTamanhoEstrutura> b{};
  bytes::por_u16(b, a::kComprimento, a::kTamanhoEstrutura);
  bytes::por_u16(b, a::kBandeiras, a::kDrdyRequerido | a::kDadosEntrando);
  bytes::por_u32(b, a::kTamanhoTransferencia, kBlocoAta);
  bytes::por_u32(b, a::kTempoLimite, kSegundosDeEspera);
  bytes::por_u64(b, a::kDeslocamentoDados, a::kDados);
  por_registros(b, a::kTarefaAtual, t);
  return b;
}

std::array<uint8_t, abi::scsi::kTamanhoEstrutura> cabecalho_scsi(const Tarefa& t, uint8_t cdb) {
  namespace s = abi::scsi;
  std::array<uint8_t, s::kTamanhoEstrutura> b{};
  bytes::por_u16(b, s::kComprimento, s::kTamanhoEstrutura);
  bytes::por_u8(b, s::kTamanhoCdb, cdb);
  bytes::por_u8(b, s::kTamanhoSense, s::kTamanhoDoSense);
  bytes::por_u8(b, s::kDadosEntrando, s::kScsiDataIn);
  bytes::por_u32(b, s::kTamanhoTransferencia, kBlocoAta);
  bytes::por_u32(b, s::kTempoLimite, kSegundosDeEspera);
  bytes::por_u64(b, s::kDeslocamentoDados, s::kDados);
  bytes::por_u32(b, s::kDeslocamentoSense, s::kSense);
  const auto bloco = pedidos::cdb_sat(t, cdb);
  std::copy(bloco.begin(), bloco.end(), b.begin() + s::kCdb);
  return b;
}

// The ATA command of a smart, status, ata or scsi request; nothing when its
// registers are not exactly those of one of the four commands.
std::optional<ComandoAta> comando_do(uint32_t codigo, const Pedido& p) {
  auto t = pedidos::tarefa(codigo, p.entrada);
  return t ? pedidos::comando(*t) : std::nullopt;
}

// True for every known command except status, and false when the registers matched none.
bool le_um_bloco(std::optional<ComandoAta> c) {
  return c && c != ComandoAta::status;
}

// --- well-formed requests ---

bool so_saida(const Pedido& p, size_t minimo) {
  return p.entrada.empty() && p.saida.size() >= minimo;
}

bool descritor_ok(const Pedido& p) {
  return igual(p.entrada, consulta(abi::consulta::kDescritorDoDispositivo)) && p.saida.size() >= 8;
}
bool penalidade_ok(const Pedido& p) {
  return igual(p.entrada, consulta(abi::consulta::kPenalidadeDeBusca)) &&
         p.saida.size() >= abi::penalidade::kTamanhoSaida;
}
bool nvme_ok(const Pedido& p) {
  return comeca_com(p.entrada, consulta_nvme()) && p.saida.size() >= abi::nvme::kTamanhoBuffer;
}
bool geometria_ok(const Pedido& p) {
  return so_saida(p, abi::geometria::kMinimo + 8);
}
bool comprimento_ok(const Pedido& p) {
  return so_saida(p, abi::comprimento::kTamanhoSaida);
}
bool predicao_ok(const Pedido& p) {
  return so_saida(p, abi::predicao::kTamanhoSaida);
}

// The input is decoded, re-encoded with a 512-byte buffer size and compared byte for byte, so any
// field the decoding ignores must still hold its expected value.
bool smart_ok(const Pedido& p) {
  auto t = pedidos::tarefa(abi::SMART_RCV_DRIVE_DATA, p.entrada);
  return t && le_um_bloco(pedidos::comando(*t)) && igual(p.entrada, entrada_smart(*t, kBlocoAta)) &&
         p.saida.size() >= abi::smart::kDados + kBlocoAta;
}
// A status command carries no data, so its buffer size field must be 0, and the output needs room
// only for the returned registers.
bool status_ok(const Pedido& p) {
  auto t = pedidos::tarefa(abi::SMART_SEND_DRIVE_COMMAND, p.entrada);
  return t && pedidos::comando(*t) == ComandoAta::status &&
         igual(p.entrada, entrada_smart(*t, 0)) &&
         p.saida.size() >= abi::smart::kDados + abi::registros::kTamanho;
}
bool ata_ok(const Pedido& p) {
  auto t = pedidos::tarefa(abi::IOCTL_ATA_PASS_THROUGH, p.entrada);
  // Only the header must match; the data area that follows it in the input is not checked.
  return t && le_um_bloco(pedidos::comando(*t)) && comeca_com(p.entrada, cabecalho_ata(*t)) &&
         p.saida.size() >= abi::ata::kDados + kBlocoAta;
}
// kCdb is the CDB length, 16 or 12; it shapes the expected header and so separates the two SCSI
// entries.
template <uint8_t kCdb>
bool scsi_ok(const Pedido& p) {
  auto t = pedidos::tarefa(abi::IOCTL_SCSI_PASS_THROUGH, p.entrada);
  return t && le_um_bloco(pedidos::comando(*t)) &&
         comeca_com(p.entrada, cabecalho_scsi(*t, kCdb)) &&
         p.saida.size() >= abi::scsi::kTamanhoBuffer;
}

// --- replies ---

Devolvido nao_responde() {
  return falha(ErroSo{kFuncaoIncorreta});
}

Devolvido responder_descritor(const Disco& d, const Pedido& p) {
  namespace x = abi::descritor;
  std::vector<uint8_t> r(x::kTamanhoEstrutura);
  // Each present string's offset is the buffer's size just before the string is appended, and the
  // string ends with a zero byte; an absent string keeps offset 0 and adds nothing. With a fixed
  // part of S bytes and only a vendor of "AB", the vendor offset is S and the reply grows to S+3.
  auto por_texto = [&r](size_t campo, const std::optional<std::string>& s) {
    if (!s) return;
    bytes::por_u32(r, campo, static_cast<uint32_t>(r.size()));
    r.insert(r.end(), s->begin(), s->end());
    r.push_back(0);
  };
  por_texto(x::kFornecedor, d.descritor.fornecedor);
  por_texto(x::kProduto, d.descritor.produto);
  por_texto(x::kRevisao, d.descritor.revisao);
  por_texto(x::kSerie, d.descritor.serie);
  bytes::por_u32(r, x::kVersao, x::kTamanhoEstrutura);
  // Set after the strings so that it counts them, while the version field holds the fixed size.
  bytes::por_u32(r, x::kTamanho, static_cast<uint32_t>(r.size()));
  bytes::por_u8(r, x::kRemovivel, d.descritor.removivel ? 1 : 0);
  bytes::por_u32(r, x::kBarramento, d.descritor.barramento);
  // Like the driver, copy what fits: a short buffer gets the first bytes.
  const auto n = std::min(r.size(), p.saida.size());
  std::copy_n(r.begin(), n, p.saida.begin());
  return static_cast<uint32_t>(n);
}

Devolvido responder_penalidade(const Disco& d, const Pedido& p) {
  namespace x = abi::penalidade;
  // An unset value means the drive does not answer this request at all.
  if (!d.penalidade_de_busca) return nao_responde();
  bytes::por_u32(p.saida, x::kVersao, x::kTamanhoSaida);
  bytes::por_u32(p.saida, x::kTamanho, x::kTamanhoSaida);
  bytes::por_u8(p.saida, x::kIncorre, *d.penalidade_de_busca ? 1 : 0);
  return x::kTamanhoSaida;
}

Devolvido responder_geometria(const Disco& d, const Pedido& p) {
  constexpr int64_t kCilindro = 255 * 63 * 512;
  // One cylinder is 255*63*512 = 8,225,280 bytes. A 1,000,204,886,016-byte disk gives 121,601
  // cylinders with the remainder dropped, and a negative size gives 0.
  bytes::por_u64(p.saida, 0, static_cast<uint64_t>(std::max<int64_t>(d.tamanho, 0) / kCilindro));
  bytes::por_u32(p.saida, 8, 12);    // FixedMedia
  bytes::por_u32(p.saida, 12, 255);  // tracks per cylinder
  bytes::por_u32(p.saida, 16, 63);   // sectors per track
  bytes::por_u32(p.saida, abi::geometria::kBytesPorSetor, 512);
  bytes::por_u64(p.saida, abi::geometria::kTamanhoDoDisco, static_cast<uint64_t>(d.tamanho));
  return abi::geometria::kMinimo + 8;
}

Devolvido responder_comprimento(const Disco& d, const Pedido& p) {
  bytes::por_u64(p.saida, 0, static_cast<uint64_t>(d.tamanho));
  return abi::comprimento::kTamanhoSaida;
}

Devolvido responder_predicao(const Disco& d, const Pedido& p) {
  if (!d.predicao) return nao_responde();
  bytes::por_u32(p.saida, abi::predicao::kPreveFalha, *d.predicao ? 1 : 0);
  return abi::predicao::kTamanhoSaida;
}

Devolvido responder_nvme(const Disco& d, const Pedido& p) {
  namespace n = abi::nvme;
  if (!d.nvme) return nao_responde();
  // The request's protocol data, from kDadosDoProtocolo up to kPagina, is echoed at the same
  // offset before the descriptor fields are written and the log page is placed after it.
  copiar(p.entrada.subspan(n::kDadosDoProtocolo, n::kPagina - n::kDadosDoProtocolo), p.saida,
         n::kDadosDoProtocolo);
  bytes::por_u32(p.saida, n::kVersao, n::kTamanhoDoDescritor);
  bytes::por_u32(p.saida, n::kTamanho, n::kTamanhoDoDescritor);
  copiar(*d.nvme, p.saida, n::kPagina);
  return n::kTamanhoBuffer;
}

const Ata* ata_por(const Disco& d, Transporte t) {
  // nullptr unless the disk has ATA data and this transport is enabled for it; the callers then
  // fail with kFuncaoIncorreta.
  return d.ata && d.ata->transportes[static_cast<size_t>(t)] ? &*d.ata : nullptr;
}

// The page of a block-reading command; nothing makes the drive abort it.
const std::optional<Pagina>& pagina(const Ata& a, ComandoAta c) {
  switch (c) {
    case ComandoAta::dados:
      return a.dados;
    case ComandoAta::limites:
      return a.limites;
    case ComandoAta::identify:
    case ComandoAta::status:
      break;
  }
  // status shares the identify branch; the ok checks of the block-reading requests reject status
  // through le_um_bloco.
  return a.identify;
}

Devolvido responder_smart(const Disco& d, const Pedido& p) {
  namespace s = abi::smart;
  const auto* ata = ata_por(d, Transporte::smart);
  if (!ata) return nao_responde();
  // The command is dereferenced unchecked, so this needs a request that smart_ok accepted.
  const auto& bloco = pagina(*ata, *comando_do(abi::SMART_RCV_DRIVE_DATA, p));
  if (!bloco) {
    // The call itself succeeds; the driver reports the drive's abort in its status.
    bytes::por_u8(p.saida, s::kErroDoDriver, kSmartErroIde);
    bytes::por_u8(p.saida, s::kErroIde, kErroAbortado);
    return s::kDados;
  }
  bytes::por_u32(p.saida, s::kTamanhoDoBuffer, kBlocoAta);
  copiar(*bloco, p.saida, s::kDados);
  return s::kDados + kBlocoAta;
}

Devolvido responder_status(const Disco& d, const Pedido& p) {
  namespace s = abi::smart;
  const auto* ata = ata_por(d, Transporte::smart);
  if (!ata) return nao_responde();
  bytes::por_u32(p.saida, s::kTamanhoDoBuffer, abi::registros::kTamanho);
  // With no status set, only the buffer size is written. Otherwise the input registers are echoed,
  // and the two cylinder bytes take one pair for ok and another for anything else.
  if (ata->status != StatusSmart::nenhum) {
    const bool ok = ata->status == StatusSmart::ok;
    copiar(p.entrada.subspan(s::kRegistros, abi::registros::kTamanho), p.saida, s::kDados);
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
  // The header is echoed so that the registers the reply does not set keep the request's values.
  copiar(p.entrada.first(a::kTamanhoEstrutura), p.saida, 0);
  const auto& bloco = pagina(*ata, *comando_do(abi::IOCTL_ATA_PASS_THROUGH, p));
  bytes::por_u8(p.saida, a::kTarefaAtual + r::kRecursos, bloco ? 0 : kErroAbortado);
  bytes::por_u8(p.saida, a::kTarefaAtual + r::kComando, bloco ? kStatusPronto : kStatusComErro);
  if (bloco) copiar(*bloco, p.saida, a::kDados);
  // The full size is returned even on abort; the data area is then left as it was.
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
  copiar(p.entrada.first(s::kTamanhoEstrutura), p.saida, 0);
  const auto& bloco = pagina(*ata, *comando_do(abi::IOCTL_SCSI_PASS_THROUGH, p));
  bytes::por_u8(p.saida, s::kStatusScsi, bloco ? 0 : kScsiCheckCondition);
  // The sense format comes from the disk's description, so the same outcome is reported
  // differently in fixed and descriptor form.
  escrever_sense(p.saida.subspan(s::kSense, s::kTamanhoDoSense), ata->sense, bloco.has_value());
  if (bloco) copiar(*bloco, p.saida, s::kDados);
  return s::kTamanhoBuffer;
}

// The scsi entries wrap responder_scsi in lambdas to bind the transport each one simulates.
const Tratador kTratadores[] = {
    {"descritor", 0, descritor_ok, responder_descritor},
    {"penalidade_de_busca", 0, penalidade_ok, responder_penalidade},
    {"geometria", 0, geometria_ok, responder_geometria},
    {"comprimento", kAcessoLeitura, comprimento_ok, responder_comprimento},
    {"predicao", 0, predicao_ok, responder_predicao},
    {"nvme", kLeituraEscrita, nvme_ok, responder_nvme},
    {"smart", kLeituraEscrita, smart_ok, responder_smart},
    {"status", kLeituraEscrita, status_ok, responder_status},
    {"ata", kLeituraEscrita, ata_ok, responder_ata},
    {"scsi16", kLeituraEscrita, scsi_ok<16>,
     [](const Disco& d, const Pedido& p) { return responder_scsi(d, p, Transporte::scsi16); }},
    {"scsi12", kLeituraEscrita, scsi_ok<12>,
     [](const Disco& d, const Pedido& p) { return responder_scsi(d, p, Transporte::scsi12); }},
};

}  // namespace

const Tratador* tratador_de_disco(std::string_view nome) {
  for (const auto& t : kTratadores) {
    // Linear search by exact name; returns nullptr for a name with no entry.
    if (t.nome == nome) return &t;
  }
  return nullptr;
}

bool extents_bem_formado(const Pedido& p) {
  // Room for at least one extent is required, which also keeps the subtraction in
  // responder_extents from going below zero.
  return so_saida(p, abi::extents::kPrimeiro + abi::extents::kTamanhoExtent);
}

Devolvido responder_extents(const Volume& v, const Pedido& p) {
  namespace e = abi::extents;
  const size_t cabem = (p.saida.size() - e::kPrimeiro) / e::kTamanhoExtent;
  // The count is always the volume's full number of disks, even when not all of them fit.
  bytes::por_u32(p.saida, e::kQuantidade, static_cast<uint32_t>(v.discos.size()));
  for (size_t i = 0; i < std::min(cabem, v.discos.size()); ++i) {
    bytes::por_u32(p.saida, e::kPrimeiro + e::kTamanhoExtent * i + e::kNumeroDoDisco, v.discos[i]);
  }
  // With room for one extent and a volume on two disks, the count reads 2, the first disk number
  // is written and the call fails with kMaisDados.
  if (v.discos.size() > cabem) return falha(ErroSo{kMaisDados});
  return static_cast<uint32_t>(e::kPrimeiro + e::kTamanhoExtent * v.discos.size());
}

}  // namespace saude::simulada
