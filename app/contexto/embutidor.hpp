#pragma once
// The build step that turns the interface's dist folder into the asset table:
// each file compressed as one Brotli stream (quality 11, 22-bit window), the
// scripts' content-security hashes, and the C++ source that carries it all
// into the program image.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "contexto/assets.hpp"
#include "saude/retorno.hpp"

namespace app::contexto {

struct ArquivoEmbutido {
  std::string chave;  // "/" + the path inside the dist folder
  std::vector<uint8_t> armazenado;
  uint64_t tamanho = 0;
};

struct Embutimento {
  std::vector<ArquivoEmbutido> arquivos;  // by key, byte by byte
  // 'sha256-<base64>' of each script: the window chunk, the main script, the
  // event chunk, then any other script by key.
  std::vector<std::string> scripts;
  // The HTML pages; none has inline content, so each has no hash of its own.
  std::vector<std::string> paginas;
};

// Reads every file under `pasta`. Fails on a file that cannot be read, on a
// file name holding a control character, and on an HTML page with an inline
// <script> or <style>: a hash for an inline style would switch off
// 'unsafe-inline', which the interface's style values need.
saude::Retorno<Embutimento, std::string> embutir_pasta(const std::filesystem::path& pasta);

// One complete Brotli stream at quality 11 with a 22-bit window.
std::vector<uint8_t> comprimir(std::span<const uint8_t> conteudo);

// 'sha256-<standard base64 of the SHA-256 digest>', quotes included.
std::string hash_de_script(std::span<const uint8_t> conteudo);

// The text of an HTML page's first inline <script> or <style> tag; empty when
// there is none.
std::string conteudo_inline(std::string_view html);

// A table built in memory that owns its data.
class TabelaEmMemoria {
 public:
  explicit TabelaEmMemoria(Embutimento embutimento);
  TabelaEmMemoria(const TabelaEmMemoria&) = delete;
  TabelaEmMemoria& operator=(const TabelaEmMemoria&) = delete;

  const TabelaDeAssets& tabela() const { return tabela_; }

 private:
  Embutimento e_;
  std::vector<Asset> assets_;
  std::vector<HashDeConteudo> scripts_;
  std::vector<HashesDaPagina> paginas_;
  TabelaDeAssets tabela_;
};

// The C++ source that embeds `e`: one `.incbin` of each stored stream, whose
// files `escrever_fonte` writes as <pasta_br>/<n>.br, and assets_embutidos().
std::string fonte_da_tabela(const Embutimento& e, const std::filesystem::path& pasta_br);

// Writes the stored streams and the source; the error is a message.
saude::Retorno<saude::Vazio, std::string> escrever_fonte(const Embutimento& e,
                                                         const std::filesystem::path& fonte);

}  // namespace app::contexto
