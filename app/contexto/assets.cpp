/*
 * Finds embedded files in tables sorted by key and decompresses their Brotli streams into new
 * buffers. It also resolves request paths into a served file with its content type and, for HTML,
 * a content-security policy. servir turns the path into a key with chave_do_caminho, tries four
 * candidate keys in order through buscar, and for an HTML hit joins the base policy with the
 * hashes from hashes(). entrada and hashes both use the binary search procurar, so every span must
 * be sorted byte by byte on its key.
 */
#include "contexto/assets.hpp"

#include <brotli/decode.h>

#include <algorithm>

namespace app::contexto {

namespace {

template <typename T, typename Chave>
const T* procurar(std::span<const T> itens, std::string_view chave, Chave chave_de) {
  // lower_bound gives the first item not less than the key, and the equality test below turns that
  // into an exact match or null.
  auto it = std::lower_bound(itens.begin(), itens.end(), chave,
                             [&](const T& item, std::string_view c) { return chave_de(item) < c; });
  return it != itens.end() && chave_de(*it) == chave ? &*it : nullptr;
}

int valor_hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "%XX" becomes its byte; a '%' not followed by two hex digits stays as it is.
std::string decodificar_percentuais(std::string_view s) {
  std::string saida;
  for (size_t i = 0; i < s.size(); ++i) {
    // The i + 2 bound makes sure two characters follow the '%': "%2F" gives 2*16+15 = 47, which is
    // '/'. Because i then skips both digits, "%252F" decodes once to "%2F", not to "/".
    if (s[i] == '%' && i + 2 < s.size() && valor_hex(s[i + 1]) >= 0 && valor_hex(s[i + 2]) >= 0) {
      saida += static_cast<char>(valor_hex(s[i + 1]) * 16 + valor_hex(s[i + 2]));
      i += 2;
    } else {
      saida += s[i];
    }
  }
  return saida;
}

std::string chave_do_caminho(std::string_view caminho) {
  // The path is cut at the first '?' or '#', whichever comes first, so "a.js#f?v=1" gives "a.js";
  // with neither, npos keeps the whole path.
  caminho = caminho.substr(0, caminho.find_first_of("?#"));
  // Only one slash is trimmed, so "/" becomes "" and then index.html.
  if (caminho.ends_with('/')) caminho.remove_suffix(1);
  std::string chave = decodificar_percentuais(caminho);
  if (chave.empty()) chave = "index.html";
  // The slash is added after decoding, so "%2Fassets%2Fx.js" decodes to "/assets/x.js" and gets no
  // second slash.
  if (!chave.starts_with('/')) chave.insert(chave.begin(), '/');
  return chave;
}

}  // namespace

const Asset* TabelaDeAssets::entrada(std::string_view chave) const {
  return procurar(assets_, chave, [](const Asset& a) { return a.chave; });
}

std::optional<std::vector<uint8_t>> TabelaDeAssets::buscar(std::string_view chave) const {
  const Asset* a = entrada(chave);
  if (!a) return std::nullopt;
  // The buffer is sized from the recorded length; a stream that needs more room is not reported as
  // SUCCESS, and one that decodes shorter fails the length check.
  std::vector<uint8_t> conteudo(a->tamanho);
  size_t tamanho = conteudo.size();
  const auto armazenado = a->armazenado();
  if (BrotliDecoderDecompress(armazenado.size(), armazenado.data(), &tamanho, conteudo.data()) !=
          BROTLI_DECODER_RESULT_SUCCESS ||
      tamanho != conteudo.size()) {
    return std::nullopt;
  }
  return conteudo;
}

std::vector<HashDeConteudo> TabelaDeAssets::hashes(std::string_view pagina) const {
  // Global script hashes come first; the page's own hashes follow only when the page key matches
  // exactly.
  std::vector<HashDeConteudo> todos(scripts_.begin(), scripts_.end());
  if (auto* p = procurar(paginas_, pagina, [](const HashesDaPagina& h) { return h.pagina; })) {
    todos.insert(todos.end(), p->hashes.begin(), p->hashes.end());
  }
  return todos;
}

std::string_view tipo_de_conteudo(std::string_view chave) {
  static constexpr std::pair<std::string_view, std::string_view> kTipos[] = {
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript"},
      {".css", "text/css"},
      {".png", "image/png"},
      {".woff2", "font/woff2"},
      {".woff", "font/woff"},
  };
  for (const auto& [extensao, tipo] : kTipos) {
    // Suffix match is case-sensitive and the first match wins, so "/A.JS" gets the octet-stream
    // fallback.
    if (chave.ends_with(extensao)) return tipo;
  }
  return "application/octet-stream";
}

std::string politica_da_pagina(std::string_view base, const std::vector<HashDeConteudo>& hashes) {
  // 'self' stays: hash sources alone would block the page's external module script.
  std::string politica = std::string(base) + "; script-src 'self'";
  for (const HashDeConteudo& h : hashes) politica += " " + std::string(h.texto);
  return politica;
}

std::optional<Servico> servir(const TabelaDeAssets& tabela, std::string_view politica_base,
                              std::string_view caminho) {
  const std::string chave = chave_do_caminho(caminho);
  for (const std::string& tentativa :
       {chave, chave + ".html", chave + "/index.html", std::string("/index.html")}) {
    auto conteudo = tabela.buscar(tentativa);
    if (!conteudo) continue;
    Servico s{tentativa, std::string(tipo_de_conteudo(tentativa)), {}, std::move(*conteudo)};
    // Only HTML keys get a policy; the page lookup uses the key with its leading slash.
    if (tentativa.ends_with(".html"))
      s.politica = politica_da_pagina(politica_base, tabela.hashes(tentativa));
    return s;
  }
  return std::nullopt;
}

}  // namespace app::contexto
