/*
 * Tests the step that embeds the interface's dist folder. A table built by embutir_pasta and
 * wrapped in TabelaEmMemoria must give back every file byte for byte, in the same key order as a
 * sorted listing of the folder; so must the table the build linked into this test program from the
 * same fixture. Other tests pin the Brotli stream header, the format and order of script hashes,
 * the inline tag detector (including a one-megabyte tag), and the failures for control characters
 * in file names and for inline scripts. Each temporary folder is named per process and is removed
 * before the checks on its result.
 */
#include "contexto/embutidor.hpp"

#include <brotli/decode.h>
#include <gtest/gtest.h>

#include <fstream>

#include "contexto/contexto.hpp"

namespace app::contexto {
namespace {

namespace fs = std::filesystem;

// KESTRUNE_FIXTURES comes from the build; both the in-memory table and the table compiled into the
// program are checked against this one folder.
const fs::path kFixture = fs::path(KESTRUNE_FIXTURES) / "dist";

// Reads the whole file as bytes; a file that cannot be opened gives an empty vector, not an error.
std::vector<uint8_t> ler(const fs::path& caminho) {
  std::ifstream in(caminho, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<uint8_t> bytes(std::string_view s) {
  return {s.begin(), s.end()};
}

// Throws rather than asserting, so that it can return the table; a failure in embutir_pasta
// surfaces as an exception carrying its message.
TabelaEmMemoria tabela_da_fixture() {
  auto e = embutir_pasta(kFixture);
  if (!e) throw std::runtime_error(e.erro());
  return TabelaEmMemoria(std::move(e).valor());
}

// Keys and contents of every file under `pasta`.
std::map<std::string, std::vector<uint8_t>> arquivos_de(const fs::path& pasta) {
  // std::map orders keys byte by byte, as Embutimento::arquivos does, so conferir_ida_e_volta can
  // walk the table and this map in step.
  std::map<std::string, std::vector<uint8_t>> arquivos;
  // Only regular files count; generic_string gives '/' separators, so the keys take the same form
  // as the table's keys.
  for (const auto& a : fs::recursive_directory_iterator(pasta)) {
    if (a.is_regular_file())
      arquivos["/" + fs::relative(a.path(), pasta).generic_string()] = ler(a.path());
  }
  return arquivos;
}

// An empty dist folder of this process, with its assets folder.
fs::path pasta_de_teste(const std::string& nome) {
  // The process id keeps parallel test processes apart, and `nome` keeps the tests within one
  // process apart.
  const fs::path pasta =
      fs::temp_directory_path() / ("kestrune-" + nome + "-" + std::to_string(::getpid()));
  fs::create_directories(pasta / "assets");
  return pasta;
}

// Compares a table with a folder: the same number of files, then for each asset in order the same
// key, decompressed bytes equal to the file, the recorded size, and the window bits in the
// stream's first byte.
void conferir_ida_e_volta(const TabelaDeAssets& t, const fs::path& pasta) {
  const auto arquivos = arquivos_de(pasta);
  // ASSERT stops the test on a count mismatch before the loop can move the map iterator past its
  // end.
  ASSERT_EQ(t.assets().size(), arquivos.size());
  auto it = arquivos.begin();
  for (const Asset& a : t.assets()) {
    EXPECT_EQ(a.chave, it->first);
    EXPECT_EQ(t.buscar(a.chave), it->second) << a.chave;
    EXPECT_EQ(a.tamanho, it->second.size());
    // The window bits of a 22-bit window: 1, then 22 - 17 in three bits.
    EXPECT_EQ(a.armazenado()[0] & 0x0F, 0x0B) << a.chave;
    ++it;
  }
}

TEST(Embutidor, IdaEVoltaExataNaMemoriaENoPrograma) {
  // Checks the table built at test time first, then the one compiled into this program from the
  // same folder.
  conferir_ida_e_volta(tabela_da_fixture().tabela(), kFixture);
  // The same folder as kestrune_embutir_dist put it into this program.
  conferir_ida_e_volta(assets_embutidos(), kFixture);
  // The fixture's index.html yields two hashes in the compiled table as well.
  EXPECT_EQ(assets_embutidos().hashes("/index.html").size(), 2u);
}

TEST(Embutidor, FluxoDoArquivoVazioTambemDeclaraAJanela) {
  // Compressing zero bytes still gives a non-empty stream whose header declares the 22-bit window.
  const auto fluxo = comprimir({});
  ASSERT_FALSE(fluxo.empty());
  EXPECT_EQ(fluxo[0] & 0x0F, 0x0B);
  // Decoding into a one-byte buffer must succeed and report zero bytes written.
  uint8_t saida[1];
  size_t tamanho = sizeof saida;
  EXPECT_EQ(BrotliDecoderDecompress(fluxo.size(), fluxo.data(), &tamanho, saida),
            BROTLI_DECODER_RESULT_SUCCESS);
  EXPECT_EQ(tamanho, 0u);
}

TEST(Embutidor, HashesDosScriptsNaOrdemDaPagina) {
  // From `openssl dgst -sha256 -binary | base64`.
  EXPECT_EQ(hash_de_script(bytes("abc")), "'sha256-ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0='");
  // The page's hashes must all be script hashes and must come in the fixed order the embedder
  // gives them.
  const TabelaEmMemoria t = tabela_da_fixture();
  std::vector<std::string> textos;
  for (const HashDeConteudo& h : t.tabela().hashes("/index.html")) {
    EXPECT_EQ(h.tipo, "script");
    textos.emplace_back(h.texto);
  }
  EXPECT_EQ(textos,
            (std::vector<std::string>{"'sha256-9dG3YWMi1sGUGhRLXH6KzYlHrmovsM35JyZARTxdgGQ='",
                                      "'sha256-0rFM8Bx8N0yOdTfQs0iKDSpjzDzMSGVWO/CYhGCW6vY='"}));
  // The second page also lists two hashes.
  EXPECT_EQ(t.tabela().hashes("/pagina.html").size(), 2u);
}

TEST(Embutidor, ConteudoInlineDaPagina) {
  // Each case pairs some HTML with the expected result: empty when the page has no inline script
  // or style, otherwise the text of the opening tag. A src attribute in any letter case, or with
  // spaces around '=', counts as external; data-src and srcset do not. A style attribute, a
  // <scripts> tag, and a tag cut off at the end of the text all give empty.
  struct Caso {
    const char* html;
    const char* inline_;
  } casos[] = {
      {R"(<script type="module" src="./a.js"></script>)", ""},
      {R"(<SCRIPT SRC='a.js'></SCRIPT><link rel="stylesheet" href="b.css">)", ""},
      {R"(<script>alert(1)</script>)", "<script>"},
      {R"(<script type="module">import "./a.js"</script>)", R"(<script type="module">)"},
      {R"(<script data-src="a.js">x()</script>)", R"(<script data-src="a.js">)"},
      {R"(<style>body{}</style>)", "<style>"},
      {R"(<STYLE media="print">p{}</STYLE>)", R"(<STYLE media="print">)"},
      {R"(<div style="color: red"></div><scripts></scripts>)", ""},
      {"<script\n\tSrc = 'a.js'></script>", ""},
      {R"(<script srcset="a.js">x()</script>)", R"(<script srcset="a.js">)"},
      {"<script src=\"a.js\"></script><style", ""},
      {"<p>1 < 2</p><script", ""},
  };
  // On failure, the message shows the input that failed.
  for (const Caso& c : casos) EXPECT_EQ(conteudo_inline(c.html), c.inline_) << c.html;
}

TEST(Embutidor, EtiquetaDeUmMegabyteNaoEstouraAPilha) {
  // The attribute value is 1 << 20 bytes; scanning must finish on both an external tag and an
  // inline tag that carry it.
  const std::string atributo = " data-x=\"" + std::string(1 << 20, 'a') + "\"";
  EXPECT_EQ(conteudo_inline("<script" + atributo + " src=\"./a.js\"></script>"), "");
  const std::string inline_ = "<script" + atributo + ">";
  EXPECT_EQ(conteudo_inline(inline_ + "x()</script>"), inline_);

  const fs::path pasta = pasta_de_teste("grande");
  // A page whose <link> tag holds the same huge attribute must still embed without error.
  std::ofstream(pasta / "index.html") << "<!doctype html><link" << atributo << " rel=\"icon\">";
  auto e = embutir_pasta(pasta);
  // The folder is removed before the check, so a failed expectation leaves nothing behind.
  fs::remove_all(pasta);
  EXPECT_TRUE(e) << e.erro();
}

// A newline in a script's name would split the policy's list of script hashes.
TEST(Embutidor, NomeComCaractereDeControleFalhaDizendoQual) {
  // A newline, a tab and DEL must each make the build fail.
  for (const char* nome : {"a\nb.js", "a\tb.css", "a\x7f.png"}) {
    const fs::path pasta = pasta_de_teste("controle");
    std::ofstream(pasta / "assets" / nome) << "1";
    std::ofstream(pasta / "index.html") << "<!doctype html>";
    auto e = embutir_pasta(pasta);
    fs::remove_all(pasta);
    ASSERT_FALSE(e) << nome;
    // The message names the file with its control character escaped as \x..., and holds no raw
    // control byte itself.
    EXPECT_NE(e.erro().find("/assets/a\\x"), std::string::npos) << e.erro();
    EXPECT_EQ(std::count_if(e.erro().begin(), e.erro().end(),
                            [](unsigned char c) { return c < 0x20 || c == 0x7F; }),
              0)
        << e.erro();
  }
}

TEST(Embutidor, PaginaComScriptInlineFalhaAConstrucao) {
  const fs::path pasta = pasta_de_teste("inline");
  std::ofstream(pasta / "assets" / "x.js") << "1";
  std::ofstream(pasta / "index.html") << "<!doctype html><script>alert(1)</script>";
  auto e = embutir_pasta(pasta);
  fs::remove_all(pasta);
  ASSERT_FALSE(e);
  EXPECT_NE(e.erro().find("/index.html"), std::string::npos) << e.erro();
  // A folder that does not exist also fails.
  EXPECT_FALSE(embutir_pasta(pasta / "nada"));
}

// The interface's own build output, when it has been built.
TEST(Embutidor, DistDaInterface) {
  // KESTRUNE_RAIZ comes from the build; the test is skipped until the interface has been built.
  const fs::path dist = fs::path(KESTRUNE_RAIZ) / "ui" / "dist";
  if (!fs::exists(dist / "index.html")) GTEST_SKIP() << "ui/dist has not been built";
  auto e = embutir_pasta(dist);
  ASSERT_TRUE(e) << e.erro();
  const TabelaEmMemoria t(std::move(e).valor());
  // The interface build is expected to hold exactly 90 files.
  EXPECT_EQ(t.tabela().assets().size(), 90u);
  conferir_ida_e_volta(t.tabela(), dist);
  for (const Asset& a : t.tabela().assets()) {
    if (!a.chave.ends_with(".woff") && !a.chave.ends_with(".woff2")) continue;
    const auto fonte = *t.tabela().buscar(a.chave);
    ASSERT_GE(fonte.size(), 12u);
    // Reads bytes 8 to 11 of the font as a big-endian 32-bit number, the total length that the
    // WOFF header declares, and requires it to equal the size that came back, so no font was cut
    // short.
    const uint32_t declarado =
        uint32_t{fonte[8]} << 24 | uint32_t{fonte[9]} << 16 | uint32_t{fonte[10]} << 8 | fonte[11];
    EXPECT_EQ(declarado, fonte.size()) << a.chave;
  }
}

}  // namespace
}  // namespace app::contexto
