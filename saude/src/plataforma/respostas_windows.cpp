/*
 * Lays out a disk's data replies and a volume's extents in the Windows layout, and judges their
 * requests. descritor, penalidade_de_busca and nvme are checked by rebuilding the exact query
 * bytes and comparing; the other requests must come with no input at all. Each check also demands
 * a minimum output size, and the responders then write into the output without bounds tests of
 * their own. tratador_de_dados finds a handler by name, and erro_sem_tratador gives the error for
 * names without one.
 */
#include "respostas_windows.hpp"

#include <algorithm>
#include <vector>

#include "abi_windows.hpp"
#include "bytes.hpp"

namespace saude::respostas {

namespace {

// --- the requests exactly as they must be laid out ---

std::array<uint8_t, abi::consulta::kTamanho> consulta(uint32_t propriedade) {
  // Sets the property and the standard query type, with every other byte zero. The whole input
  // must equal these bytes.
  std::array<uint8_t, abi::consulta::kTamanho> b{};
  bytes::por_u32(b, abi::consulta::kPropriedade, propriedade);
  bytes::por_u32(b, abi::consulta::kTipo, abi::consulta::kConsultaPadrao);
  return b;
}

// The protocol-specific query for the NVMe health log, up to where the page starts. The input is
// matched only as a prefix, since the page area follows it.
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

// --- well-formed requests ---

bool so_saida(const Pedido& p, size_t minimo) {
  // For requests that take no input: any input bytes make them malformed.
  return p.entrada.empty() && p.saida.size() >= minimo;
}

bool descritor_ok(const Pedido& p) {
  // Only 8 output bytes are demanded, because the reply is cut to fit the buffer.
  return std::ranges::equal(p.entrada, consulta(abi::consulta::kDescritorDoDispositivo)) &&
         p.saida.size() >= 8;
}
bool penalidade_ok(const Pedido& p) {
  return std::ranges::equal(p.entrada, consulta(abi::consulta::kPenalidadeDeBusca)) &&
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

// --- replies ---

Devolvido nao_responde() {
  return falha(ErroSo{kFuncaoIncorreta});
}

Devolvido responder_descritor(const DadosDoDisco& d, const Pedido& p) {
  namespace x = abi::descritor;
  // The fixed structure comes first. Each present string is appended with a NUL, and its offset is
  // the length so far. Example: a structure of S bytes with only the vendor "AB" gives vendor
  // offset S, the bytes 'A', 'B', 0 at S..S+2, and a size of S+3. Absent strings keep offset 0.
  std::vector<uint8_t> r(x::kTamanhoEstrutura);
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
  // Set after the strings, so the size counts them.
  bytes::por_u32(r, x::kTamanho, static_cast<uint32_t>(r.size()));
  bytes::por_u8(r, x::kRemovivel, d.descritor.removivel ? 1 : 0);
  bytes::por_u32(r, x::kBarramento, d.descritor.barramento);
  // Like the driver, copy what fits: a short buffer gets the first bytes.
  bytes::por_bytes(p.saida, 0, r);
  return static_cast<uint32_t>(std::min(r.size(), p.saida.size()));
}

Devolvido responder_penalidade(const DadosDoDisco& d, const Pedido& p) {
  namespace x = abi::penalidade;
  if (!d.penalidade_de_busca) return nao_responde();
  bytes::por_u32(p.saida, x::kVersao, x::kTamanhoSaida);
  bytes::por_u32(p.saida, x::kTamanho, x::kTamanhoSaida);
  bytes::por_u8(p.saida, x::kIncorre, *d.penalidade_de_busca ? 1 : 0);
  return x::kTamanhoSaida;
}

Devolvido responder_geometria(const DadosDoDisco& d, const Pedido& p) {
  // A cylinder is 255 heads x 63 sectors x 512 bytes = 8,225,280 bytes, so 1,000,000,000 bytes
  // gives 121 cylinders. A negative size gives 0 cylinders, while the disk size field below takes
  // the raw value.
  constexpr int64_t kCilindro = 255 * 63 * 512;
  bytes::por_u64(p.saida, 0, static_cast<uint64_t>(std::max<int64_t>(d.tamanho, 0) / kCilindro));
  bytes::por_u32(p.saida, 8, 12);    // FixedMedia
  bytes::por_u32(p.saida, 12, 255);  // tracks per cylinder
  bytes::por_u32(p.saida, 16, 63);   // sectors per track
  bytes::por_u32(p.saida, abi::geometria::kBytesPorSetor, 512);
  bytes::por_u64(p.saida, abi::geometria::kTamanhoDoDisco, static_cast<uint64_t>(d.tamanho));
  return abi::geometria::kMinimo + 8;
}

Devolvido responder_comprimento(const DadosDoDisco& d, const Pedido& p) {
  bytes::por_u64(p.saida, 0, static_cast<uint64_t>(d.tamanho));
  return abi::comprimento::kTamanhoSaida;
}

Devolvido responder_predicao(const DadosDoDisco& d, const Pedido& p) {
  if (!d.predicao) return nao_responde();
  bytes::por_u32(p.saida, abi::predicao::kPreveFalha, *d.predicao ? 1 : 0);
  return abi::predicao::kTamanhoSaida;
}

// The request's protocol data comes back ahead of the page, as the driver echoes it.
Devolvido responder_nvme(const DadosDoDisco& d, const Pedido& p) {
  namespace n = abi::nvme;
  // nvme_ok's prefix match means the input spans at least kPagina bytes, so this subspan stays in
  // range.
  if (!d.nvme) return nao_responde();
  bytes::por_bytes(p.saida, n::kDadosDoProtocolo,
                   p.entrada.subspan(n::kDadosDoProtocolo, n::kPagina - n::kDadosDoProtocolo));
  bytes::por_u32(p.saida, n::kVersao, n::kTamanhoDoDescritor);
  bytes::por_u32(p.saida, n::kTamanho, n::kTamanhoDoDescritor);
  bytes::por_bytes(p.saida, n::kPagina, *d.nvme);
  return n::kTamanhoBuffer;
}

// Access 0 means any handle will do. comprimento needs read access, and nvme needs the read and
// write access of the ATA commands.
const Tratador<DadosDoDisco> kTratadores[] = {
    {"descritor", 0, descritor_ok, responder_descritor},
    {"penalidade_de_busca", 0, penalidade_ok, responder_penalidade},
    {"geometria", 0, geometria_ok, responder_geometria},
    {"comprimento", kAcessoLeitura, comprimento_ok, responder_comprimento},
    {"predicao", 0, predicao_ok, responder_predicao},
    {"nvme", kAcessoDosComandosAta, nvme_ok, responder_nvme},
};

}  // namespace

const Tratador<DadosDoDisco>* tratador_de_dados(std::string_view nome) {
  for (const auto& t : kTratadores) {
    if (t.nome == nome) return &t;
  }
  return nullptr;
}

ErroSo erro_sem_tratador(std::string_view nome) {
  // consulta and scsi are codes that disks do take, here asking for something else, so they get
  // 87. Any other unhandled name gets 1.
  return ErroSo{nome == "consulta" || nome == "scsi" ? kErroParametro : kFuncaoIncorreta};
}

bool extents_bem_formado(const Pedido& p) {
  return so_saida(p, abi::extents::kPrimeiro + abi::extents::kTamanhoExtent);
}

Devolvido responder_extents(std::span<const uint32_t> discos, const Pedido& p) {
  namespace e = abi::extents;
  // extents_bem_formado guarantees room for at least one extent, so this subtraction cannot wrap.
  const size_t cabem = (p.saida.size() - e::kPrimeiro) / e::kTamanhoExtent;
  // The full count is written even when not every extent fits.
  bytes::por_u32(p.saida, e::kQuantidade, static_cast<uint32_t>(discos.size()));
  for (size_t i = 0; i < std::min(cabem, discos.size()); ++i) {
    bytes::por_u32(p.saida, e::kPrimeiro + e::kTamanhoExtent * i + e::kNumeroDoDisco, discos[i]);
  }
  // Example: room for one extent and two disks writes the count 2 and the first disk's number,
  // then fails with 234.
  if (discos.size() > cabem) return falha(ErroSo{kMaisDados});
  return static_cast<uint32_t>(e::kPrimeiro + e::kTamanhoExtent * discos.size());
}

bool comeca_com(std::span<const uint8_t> b, std::span<const uint8_t> prefixo) {
  // The size test comes first, since first() on a shorter span is undefined.
  return b.size() >= prefixo.size() && std::ranges::equal(b.first(prefixo.size()), prefixo);
}

}  // namespace saude::respostas
