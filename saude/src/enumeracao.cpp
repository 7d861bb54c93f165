/*
 * Finds the machine's physical disks and builds a Disco for each. `mapear_volumes` first opens
 * every volume from A: to Z: and records which disk numbers its extents lie on. `listar_discos`
 * computes that map and the system drive once. It then probes \\.\PhysicalDrive0 to 31: each
 * answer to the storage descriptor query becomes a Disco carrying its model, serial, bus, kind,
 * size, letters and hashed id. Every device is opened, queried and closed before the next one. The
 * list is sorted at the end, system disk first.
 */
#include "enumeracao.hpp"

#include <openssl/evp.h>

#include <algorithm>
#include <array>

#include "abi_windows.hpp"
#include "bytes.hpp"
#include "saude/utf8.hpp"

namespace saude {

namespace {

// Every number below this is tried; a failing number does not end the scan, so disk 31 is still
// found after gaps.
constexpr uint32_t kDiscosProcurados = 32;

// STORAGE_PROPERTY_QUERY for one property, standard query.
std::array<uint8_t, abi::consulta::kTamanho> consulta(uint32_t propriedade) {
  // Value-initialised, so every byte other than the two fields set below is zero.
  std::array<uint8_t, abi::consulta::kTamanho> q{};
  bytes::por_u32(q, abi::consulta::kPropriedade, propriedade);
  bytes::por_u32(q, abi::consulta::kTipo, abi::consulta::kConsultaPadrao);
  return q;
}

// The disk numbers of one volume's extents, as far as the reply holds them.
std::vector<uint32_t> discos_do_volume(Dispositivo& volume) {
  namespace e = abi::extents;
  std::array<uint8_t, e::kTamanhoSaida> saida{};
  // The request has no input, and `r` holds the number of bytes the device returned.
  auto r = volume.controlar(abi::IOCTL_VOLUME_GET_VOLUME_DISK_EXTENTS, {}, saida);
  if (!r) return {};
  // The count of extents that fit the fixed output buffer. The reply's own count is capped by it,
  // so a reply claiming more extents is never read past the buffer.
  const uint32_t cabem = (e::kTamanhoSaida - e::kPrimeiro) / e::kTamanhoExtent;
  const uint32_t k = std::min(bytes::u32(saida, e::kQuantidade), cabem);
  std::vector<uint32_t> discos;
  for (uint32_t i = 0; i < k; ++i) {
    const size_t pos = e::kPrimeiro + e::kTamanhoExtent * i + e::kNumeroDoDisco;
    // Stops at the first extent whose disk-number field lies beyond the bytes returned. A reply
    // too short for even one extent yields no entry at all.
    if (r.valor() < pos + 4) break;
    discos.push_back(bytes::u32(saida, pos));
  }
  return discos;
}

// Seek penalty tells a rotating disk from a solid-state one; NVMe is known by its bus.
TipoDisco tipo_do_disco(Dispositivo& d, uint32_t barramento) {
  namespace p = abi::penalidade;
  std::array<uint8_t, p::kTamanhoSaida> saida{};
  // The query is sent even for an NVMe disk; its answer is then ignored by the check below.
  auto r = d.controlar(abi::IOCTL_STORAGE_QUERY_PROPERTY,
                       consulta(abi::consulta::kPenalidadeDeBusca), saida);
  if (barramento == abi::barramento::kNvme) return TipoDisco::nvme;
  // A failed request or a reply shorter than `p::kMinimo` gives `desconhecido`, for example an
  // 8-byte reply.
  if (!r || r.valor() < p::kMinimo) return TipoDisco::desconhecido;
  return bytes::u8(saida, p::kIncorre) != 0 ? TipoDisco::hd : TipoDisco::ssd;
}

uint64_t tamanho_do_disco(Dispositivo& d) {
  namespace g = abi::geometria;
  std::array<uint8_t, g::kTamanhoSaida> saida{};
  auto r = d.controlar(abi::IOCTL_DISK_GET_DRIVE_GEOMETRY_EX, {}, saida);
  if (!r || r.valor() < g::kMinimo) return 0;
  const int64_t tamanho = bytes::i64(saida, g::kTamanhoDoDisco);
  // A short reply, a failed request, or a zero or negative size all give 0.
  return tamanho > 0 ? static_cast<uint64_t>(tamanho) : 0;
}

// The letters of the volumes on disk `n`, each once even when a volume has
// several extents on it.
std::vector<std::string> letras_do_disco(const std::vector<EntradaDeVolume>& volumes, uint32_t n) {
  std::vector<std::string> letras;
  for (const auto& v : volumes) {
    // A linear search keeps the letters in first-seen order, which is the letter order of
    // `mapear_volumes`.
    if (v.disco == n && std::ranges::find(letras, v.letra) == letras.end())
      letras.push_back(v.letra);
  }
  return letras;
}

bool tem_unidade(const std::vector<std::string>& letras, const std::string& unidade) {
  // The stored letters are upper-cased before comparing; `unidade` is already upper case but not
  // trimmed, so " C: " or "" match no letter.
  return std::ranges::any_of(letras, [&](const auto& l) { return utf8::maiusculas(l) == unidade; });
}

// The Disco of device `n`, or nothing when it does not answer the descriptor
// query or is a file-backed virtual disk. Its handle is closed on return.
std::optional<Disco> descrever_disco(Dispositivos& dispositivos, uint32_t n,
                                     const std::vector<EntradaDeVolume>& volumes,
                                     const std::string& unidade) {
  namespace x = abi::descritor;
  auto aberto = dispositivos.abrir(caminho_do_disco(n), kAcessoNenhum, false);
  if (!aberto) return std::nullopt;
  Dispositivo& d = *aberto.valor();
  std::array<uint8_t, x::kTamanhoSaida> r{};
  auto lidos = d.controlar(abi::IOCTL_STORAGE_QUERY_PROPERTY,
                           consulta(abi::consulta::kDescritorDoDispositivo), r);
  // A descriptor reply shorter than `x::kMinimo` (for example 35 bytes) drops the device without
  // any further request.
  if (!lidos || lidos.valor() < x::kMinimo) return std::nullopt;
  const uint32_t tipo = bytes::u32(r, x::kBarramento);
  auto barramento = barramento_do_tipo(tipo);
  // A file-backed virtual disk maps to no bus and is left out here.
  if (!barramento) return std::nullopt;

  Disco disco;
  disco.numero = n;
  // The four texts are found at offsets stored in the reply itself. An offset of 0 or one outside
  // the reply gives an empty text.
  disco.modelo = modelo_do_disco(texto_do_descritor(r, bytes::u32(r, x::kFornecedor)),
                                 texto_do_descritor(r, bytes::u32(r, x::kProduto)));
  disco.serie = texto_do_descritor(r, bytes::u32(r, x::kSerie));
  disco.firmware = texto_do_descritor(r, bytes::u32(r, x::kRevisao));
  disco.barramento = *barramento;
  disco.removivel = bytes::u8(r, x::kRemovivel) != 0;
  // Gets the raw bus code, not the mapped Barramento, so the NVMe check compares raw values.
  disco.tipo = tipo_do_disco(d, tipo);
  disco.letras = letras_do_disco(volumes, n);
  disco.id = id_do_disco(disco.modelo, disco.serie, n);
  // True for each disk that holds a system-drive volume, so a volume spanning two disks marks
  // both.
  disco.sistema = tem_unidade(disco.letras, unidade);
  disco.bytes = tamanho_do_disco(d);
  return disco;
}

}  // namespace

std::string caminho_do_disco(uint32_t numero) {
  // For example, 7 gives \\.\PhysicalDrive7.
  return "\\\\.\\PhysicalDrive" + std::to_string(numero);
}

std::vector<EntradaDeVolume> mapear_volumes(Dispositivos& dispositivos) {
  std::vector<EntradaDeVolume> mapa;
  for (char l = 'A'; l <= 'Z'; ++l) {
    const std::string letra{l, ':'};
    auto volume = dispositivos.abrir("\\\\.\\" + letra, kAcessoNenhum, false);
    if (!volume) continue;
    // One entry per extent, so a volume with two extents on disk 0 appears twice;
    // `letras_do_disco` removes the repeat.
    for (uint32_t disco : discos_do_volume(*volume.valor())) mapa.push_back({disco, letra});
  }
  return mapa;
}

std::string unidade_do_sistema(const Sistema& sistema) {
  // `value_or` applies only when the variable is unset; an empty value is returned empty.
  return utf8::maiusculas(sistema.variavel("SYSTEMDRIVE").value_or("C:"));
}

std::vector<Disco> listar_discos(Plataforma& plataforma) {
  // The volume map and system drive are computed once, before any disk is opened, and every
  // `descrever_disco` call reuses them.
  const auto volumes = mapear_volumes(plataforma.dispositivos());
  const auto unidade = unidade_do_sistema(plataforma.sistema());
  std::vector<Disco> discos;
  for (uint32_t n = 0; n < kDiscosProcurados; ++n) {
    if (auto d = descrever_disco(plataforma.dispositivos(), n, volumes, unidade)) {
      discos.push_back(std::move(*d));
    }
  }
  // Sorting happens only after every number has been probed.
  ordenar_discos(discos);
  return discos;
}

std::string texto_do_descritor(std::span<const uint8_t> resposta, uint32_t deslocamento) {
  // With a 1024-byte reply, offset 1023 still reads one byte, and offset 1024 or above gives an
  // empty string.
  if (deslocamento == 0 || deslocamento >= resposta.size()) return {};
  auto resto = resposta.subspan(deslocamento);
  // Without a NUL the text runs to the reply's end.
  auto fim = std::ranges::find(resto, uint8_t{0});
  const auto texto = utf8::decodificar(resto.first(static_cast<size_t>(fim - resto.begin())));
  return std::string(utf8::aparar(texto));
}

std::optional<Barramento> barramento_do_tipo(uint32_t tipo) {
  namespace b = abi::barramento;
  // Several raw codes share one bus kind. Any code not listed falls through to `outro`.
  switch (tipo) {
    case b::kScsi:
    case b::kAta:
    case b::kSata:
      return Barramento::sata;
    case b::kNvme:
      return Barramento::nvme;
    case b::kUsb:
      return Barramento::usb;
    case b::kSd:
    case b::kMmc:
      return Barramento::sd;
    case b::kRaid:
      return Barramento::raid;
    case b::kVirtual:
    case b::kEspacos:
      return Barramento::virtual_;
    case b::kArquivoVirtual:
      return std::nullopt;
  }
  return Barramento::outro;
}

std::string modelo_do_disco(std::string_view fornecedor, std::string_view produto) {
  // When either part is empty, the other is returned alone with no stray space; two empty parts
  // give "".
  if (fornecedor.empty()) return std::string(produto);
  if (produto.empty()) return std::string(fornecedor);
  return std::string(fornecedor) + " " + std::string(produto);
}

std::string id_do_disco(std::string_view modelo, std::string_view serie, uint32_t numero) {
  const auto m = utf8::aparar(modelo);
  const auto s = utf8::aparar(serie);
  // The serial, when present, makes the id independent of the disk number: ("ST2000DM008",
  // "ZFL0ABCD") hashes "ST2000DM008|ZFL0ABCD". A blank serial falls back to the number: "Brisca
  // NV3#1".
  const std::string chave =
      std::string(m) + (s.empty() ? "#" + std::to_string(numero) : "|" + std::string(s));
  std::array<unsigned char, EVP_MAX_MD_SIZE> resumo{};
  unsigned int tamanho = 0;
  // `tamanho` receives the digest length, but only the first 8 bytes are used below.
  EVP_Digest(chave.data(), chave.size(), resumo.data(), &tamanho, EVP_sha256(), nullptr);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  // Each of the first 8 digest bytes becomes two lowercase hex digits, high nibble first, 16
  // characters in all.
  for (size_t i = 0; i < 8; ++i) {
    id += kHex[resumo[i] >> 4];
    id += kHex[resumo[i] & 0x0F];
  }
  return id;
}

void ordenar_discos(std::vector<Disco>& discos) {
  std::ranges::stable_sort(discos, [](const Disco& a, const Disco& b) {
    // When exactly one of the two is a system disk, `a` goes first only if it is that one.
    if (a.sistema != b.sistema) return a.sistema;
    return a.numero < b.numero;
  });
}

}  // namespace saude
