/*
 * Tests the serving rules against the table embedded in the program and against small hand-built
 * tables. It covers path normalisation and fallback, the exact policy of the entry page, content
 * types by extension, an empty table and a stream that does not decode.
 */
#include "contexto/assets.hpp"

#include <gtest/gtest.h>

#include "contexto/contexto.hpp"
#include "contexto/embutidor.hpp"

namespace app::contexto {
namespace {

// The same base policy the context carries, checked at the end of PoliticaDaPaginaExata.
constexpr std::string_view kBase =
    "default-src 'self'; img-src 'self' data:; style-src 'self' 'unsafe-inline'; "
    "font-src 'self' data:";

// Notable cases: "/INDEX.HTML" misses because matching is case-sensitive and falls back; "#f?v=1"
// is cut at the '#'; "/assets/%zz" is left undecoded, matches nothing and falls back to the entry
// page.
TEST(Assets, RegrasDeServico) {
  const TabelaDeAssets& t = assets_embutidos();
  struct Caso {
    const char* caminho;
    const char* chave;
    const char* tipo;
  } casos[] = {
      {"/", "/index.html", "text/html; charset=utf-8"},
      {"", "/index.html", "text/html; charset=utf-8"},
      {"index.html", "/index.html", "text/html; charset=utf-8"},
      {"/nada", "/index.html", "text/html; charset=utf-8"},
      {"/INDEX.HTML", "/index.html", "text/html; charset=utf-8"},
      {"/assets/index-AbCdEf12.js?v=1#f", "/assets/index-AbCdEf12.js", "text/javascript"},
      {"/assets/index-AbCdEf12.js#f?v=1", "/assets/index-AbCdEf12.js", "text/javascript"},
      {"%2Fassets%2Findex-AbCdEf12.js", "/assets/index-AbCdEf12.js", "text/javascript"},
      {"/assets/index-AbCdEf12.js/", "/assets/index-AbCdEf12.js", "text/javascript"},
      {"assets/index-Gh34Ij56.css", "/assets/index-Gh34Ij56.css", "text/css"},
      {"/assets/inter-Op12Qr34.woff2", "/assets/inter-Op12Qr34.woff2", "font/woff2"},
      {"/pagina", "/pagina.html", "text/html; charset=utf-8"},
      {"/pagina/", "/pagina.html", "text/html; charset=utf-8"},
      {"/assets/%zz", "/index.html", "text/html; charset=utf-8"},
  };
  for (const Caso& c : casos) {
    auto s = servir(t, kBase, c.caminho);
    ASSERT_TRUE(s) << c.caminho;
    EXPECT_EQ(s->chave, c.chave) << c.caminho;
    EXPECT_EQ(s->tipo, c.tipo) << c.caminho;
    // The served bytes must equal a fresh decode of the expected key.
    EXPECT_EQ(s->conteudo, t.buscar(c.chave)) << c.caminho;
    // The policy is non-empty exactly when the served key is an HTML page.
    EXPECT_EQ(s->politica.empty(), !std::string_view(c.chave).ends_with(".html")) << c.caminho;
  }
}

TEST(Assets, PoliticaDaPaginaExata) {
  auto s = servir(assets_embutidos(), kBase, "/");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->politica,
            "default-src 'self'; img-src 'self' data:; style-src 'self' 'unsafe-inline'; "
            "font-src 'self' data:; script-src 'self' "
            "'sha256-9dG3YWMi1sGUGhRLXH6KzYlHrmovsM35JyZARTxdgGQ=' "
            "'sha256-0rFM8Bx8N0yOdTfQs0iKDSpjzDzMSGVWO/CYhGCW6vY='");
  // Building the context adds no hashes; they join the policy only when a page is served.
  EXPECT_EQ(contexto_gerado({}).politica, kBase);
}

TEST(Assets, TiposPorExtensao) {
  for (auto [chave, tipo] : std::initializer_list<std::pair<const char*, const char*>>{
           {"/a.html", "text/html; charset=utf-8"},
           {"/a.js", "text/javascript"},
           {"/a.css", "text/css"},
           {"/a.png", "image/png"},
           {"/a.woff2", "font/woff2"},
           {"/a.woff", "font/woff"},
           {"/a.svg", "application/octet-stream"},
           {"/ajs", "application/octet-stream"}}) {
    EXPECT_EQ(tipo_de_conteudo(chave), tipo) << chave;
  }
}

TEST(Assets, SemPaginaDeEntradaNadaEServido) {
  // A default table has no entries, so even the "/index.html" fallback misses.
  EXPECT_FALSE(servir(TabelaDeAssets(), kBase, "/"));
}

TEST(Assets, FluxoDanificadoNaoEConteudo) {
  // These four bytes do not decode to the recorded 10 bytes, so buscar gives nothing, just as it
  // does for an absent key.
  static const uint8_t kLixo[] = {0x0B, 0xFF, 0xFF, 0xFF};
  static const Asset kAssets[] = {{"/a.js", kLixo, kLixo + sizeof kLixo, 10}};
  EXPECT_FALSE(TabelaDeAssets(kAssets, {}, {}).buscar("/a.js"));
  EXPECT_FALSE(TabelaDeAssets(kAssets, {}, {}).buscar("/b.js"));
}

}  // namespace
}  // namespace app::contexto
