#pragma once
// The interface's files, carried inside the program as Brotli streams and
// decompressed on each request, and the rules by which the shell serves them.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace app::contexto {

// One file: its key ("/index.html", "/assets/<name>"), its stored Brotli
// stream and the length of its content. Plain data, so that generated tables
// are constant-initialised.
struct Asset {
  std::string_view chave;
  const uint8_t* inicio;
  const uint8_t* fim;
  uint64_t tamanho;

  std::span<const uint8_t> armazenado() const { return {inicio, fim}; }
};

// A content-security source for a script or style: kind ("script") and the
// quoted text 'sha256-<base64>'.
struct HashDeConteudo {
  std::string_view tipo;
  std::string_view texto;
};

// The hashes of one page's inline scripts and styles.
struct HashesDaPagina {
  std::string_view pagina;
  std::span<const HashDeConteudo> hashes;
};

// An immutable view of a table whose data lives elsewhere (static data of the
// program image, or the owner of a table built in memory). Cheap to copy; any
// thread may read it.
class TabelaDeAssets {
 public:
  TabelaDeAssets() = default;
  // `assets` and `paginas` sorted by key, byte by byte.
  TabelaDeAssets(std::span<const Asset> assets, std::span<const HashDeConteudo> scripts,
                 std::span<const HashesDaPagina> paginas)
      : assets_(assets), scripts_(scripts), paginas_(paginas) {}

  // The file's content in a buffer of the caller's own, or nothing when the key
  // is absent or its stream is damaged. Exact, case-sensitive match.
  std::optional<std::vector<uint8_t>> buscar(std::string_view chave) const;
  // The entry itself, with its stored stream.
  const Asset* entrada(std::string_view chave) const;
  // The script hashes, then those of `pagina`'s inline content.
  std::vector<HashDeConteudo> hashes(std::string_view pagina) const;

  std::span<const Asset> assets() const { return assets_; }

 private:
  std::span<const Asset> assets_;
  std::span<const HashDeConteudo> scripts_;
  std::span<const HashesDaPagina> paginas_;
};

// What the shell answers for a request path.
struct Servico {
  std::string chave;
  std::string tipo;      // the content type
  std::string politica;  // the Content-Security-Policy value; empty unless HTML
  std::vector<uint8_t> conteudo;
};

// The request path resolved against the table: the query and fragment
// dropped, one trailing "/" trimmed, percent-decoded, "" taken as index.html,
// "/" put in front when missing; then that key, the key + ".html", the key +
// "/index.html", and at last "/index.html". Nothing only when the table has
// no entry page.
std::optional<Servico> servir(const TabelaDeAssets& tabela, std::string_view politica_base,
                              std::string_view caminho);

// The content type by the key's extension.
std::string_view tipo_de_conteudo(std::string_view chave);

// `base` + "; script-src 'self'" + each hash.
std::string politica_da_pagina(std::string_view base, const std::vector<HashDeConteudo>& hashes);

// The table embedded into this program (defined by the code that
// kestrune_embutir_dist generates).
const TabelaDeAssets& assets_embutidos();

}  // namespace app::contexto
