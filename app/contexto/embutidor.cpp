/*
 * Build-time counterpart of the asset table. It walks a folder of interface files, rejects file
 * names with control characters and HTML pages with inline script or style, compresses each file
 * with Brotli, and records sha256 policy hashes for each .js file. The result is an Embutimento
 * sorted by key. TabelaEmMemoria wraps one as a TabelaDeAssets over its own storage, while
 * escrever_fonte writes each stream to a numbered .br file plus a C++ source that pulls them in
 * with .incbin. The index in arquivos ties .br file, label and table entry together.
 */
#include "contexto/embutidor.hpp"

#include <brotli/encode.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <sstream>
#include <tuple>

#include <cstdio>

namespace app::contexto {

namespace fs = std::filesystem;

namespace {

// Quality 11 is Brotli's highest; window 22 means 22 bits of window.
constexpr int kQualidade = 11;
constexpr int kJanela = 22;
// An empty input: window bits for 22, then a last, empty meta-block.
constexpr uint8_t kFluxoVazio = 0x3B;

bool igual_sem_caixa(std::string_view a, std::string_view b) {
  // The sizes must match first, so a shorter substring never equals the name; tolower follows the
  // current locale.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

bool letra_de_palavra(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

bool espaco(char c) {
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Whether `texto` starts with the tag name `nome`, in any case, as a whole word.
bool comeca_com_nome(std::string_view texto, std::string_view nome) {
  // The byte after the name must not be a word character, so "<script>" and "<script " count but
  // "<scripts" does not.
  return igual_sem_caixa(texto.substr(0, nome.size()), nome) &&
         (texto.size() == nome.size() || !letra_de_palavra(texto[nome.size()]));
}

// Whether a tag has a src attribute: white space, "src" in any case, then "=",
// with white space allowed before it. One pass: no recursion per byte, so a
// tag of any length is safe to scan.
bool tem_src(std::string_view etiqueta) {
  constexpr std::string_view kSrc = "src";
  // Each match needs a white-space byte, "src" in any case, then at least one more byte; "
  // data-src=" does not count because a '-', not white space, comes before "src".
  for (size_t i = 0; i + 1 + kSrc.size() < etiqueta.size(); ++i) {
    if (!espaco(etiqueta[i]) || !igual_sem_caixa(etiqueta.substr(i + 1, kSrc.size()), kSrc))
      continue;
    size_t j = i + 1 + kSrc.size();
    while (j < etiqueta.size() && espaco(etiqueta[j])) ++j;
    if (j < etiqueta.size() && etiqueta[j] == '=') return true;
  }
  return false;
}

// A file name with control characters would break the lines of what the build
// writes (the content-security policy among them); the message shows them.
std::optional<std::string> nome_com_controle(std::string_view chave) {
  std::string visivel;
  bool com_controle = false;
  // Each byte below 0x20, and DEL, becomes \xNN, so a tab shows as "\x09"; a name without any
  // gives nothing.
  for (unsigned char c : chave) {
    if (c >= 0x20 && c != 0x7F) {
      visivel += static_cast<char>(c);
      continue;
    }
    com_controle = true;
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\x%02x", c);
    visivel += escape;
  }
  if (!com_controle) return std::nullopt;
  return visivel;
}

// Scripts first by their role in the page's loading order, then by key.
int ordem_do_script(std::string_view chave) {
  // A script's rank is 0, 1 or 2 by prefix and 3 otherwise, for example "/assets/index-x.js" is 1;
  // it is the first sort key below.
  static constexpr std::string_view kPapeis[] = {"/assets/window-", "/assets/index-",
                                                 "/assets/event-"};
  for (int i = 0; i < 3; ++i) {
    if (chave.starts_with(kPapeis[i])) return i;
  }
  return 3;
}

saude::Retorno<std::vector<uint8_t>, std::string> ler_arquivo(const fs::path& caminho) {
  std::ifstream in(caminho, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  // A file that cannot be opened leaves the stream failed, which this check catches.
  if (!in || in.bad()) return saude::falha(caminho.string() + ": cannot be read");
  return bytes;
}

saude::Retorno<saude::Vazio, std::string> gravar(const fs::path& caminho, std::string_view bytes) {
  std::ofstream out(caminho, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing before the check means errors from the final flush are seen as well.
  out.close();
  if (!out) return saude::falha(caminho.string() + ": cannot be written");
  return saude::Vazio{};
}

// Quote and backslash are escaped so a path fits inside the assembler's quoted .incbin operand.
std::string escapar_para_assembler(const std::string& s) {
  std::string saida;
  for (char c : s) {
    if (c == '"' || c == '\\') saida += '\\';
    saida += c;
  }
  return saida;
}

std::string literal_cpp(std::string_view s) {
  std::string saida = "\"";
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      saida += '\\';
      saida += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x7F) {
      char oct[8];
      std::snprintf(oct, sizeof oct, "\\%03o", c);
      saida += oct;
    } else {
      saida += static_cast<char>(c);
    }
  }
  return saida + "\"";
}

}  // namespace

std::vector<uint8_t> comprimir(std::span<const uint8_t> conteudo) {
  // Empty input returns the fixed one-byte stream without calling the encoder.
  if (conteudo.empty()) return {kFluxoVazio};
  // The buffer is sized by the encoder's worst-case bound, then trimmed to the length it actually
  // wrote.
  size_t tamanho = BrotliEncoderMaxCompressedSize(conteudo.size());
  std::vector<uint8_t> saida(tamanho);
  if (!BrotliEncoderCompress(kQualidade, kJanela, BROTLI_MODE_GENERIC, conteudo.size(),
                             conteudo.data(), &tamanho, saida.data())) {
    throw std::bad_alloc();
  }
  saida.resize(tamanho);
  return saida;
}

std::string hash_de_script(std::span<const uint8_t> conteudo) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  EVP_Digest(conteudo.data(), conteudo.size(), digest, &n, EVP_sha256(), nullptr);
  // Four characters per three digest bytes, rounded up, plus the NUL that EVP_EncodeBlock writes;
  // a 32-byte sha256 digest gives 44 characters.
  unsigned char base64[4 * ((EVP_MAX_MD_SIZE + 2) / 3) + 1];
  const int m = EVP_EncodeBlock(base64, digest, static_cast<int>(n));
  return "'sha256-" + std::string(reinterpret_cast<char*>(base64), static_cast<size_t>(m)) + "'";
}

std::string conteudo_inline(std::string_view html) {
  // Returns the first opening tag of any style, or of a script without src, as text; the result is
  // empty when there is none.
  for (size_t i = html.find('<'); i != std::string_view::npos; i = html.find('<', i + 1)) {
    const std::string_view resto = html.substr(i + 1);
    const bool script = comeca_com_nome(resto, "script");
    if (!script && !comeca_com_nome(resto, "style")) continue;
    const size_t fim = html.find('>', i);
    // A '<' with no closing '>' ends the scan, and the page counts as having no inline content.
    if (fim == std::string_view::npos) return {};
    const std::string_view etiqueta = html.substr(i, fim + 1 - i);
    if (!script || !tem_src(etiqueta)) return std::string(etiqueta);
    // After a script with src, the scan resumes past its '>'.
    i = fim;
  }
  return {};
}

saude::Retorno<Embutimento, std::string> embutir_pasta(const fs::path& pasta) {
  std::error_code erro;
  // The error_code overload makes a missing path return false instead of throwing.
  if (!fs::is_directory(pasta, erro)) return saude::falha(pasta.string() + ": not a folder");
  Embutimento e;
  std::vector<std::tuple<int, std::string, std::string>> scripts;  // order, key, hash
  // Iteration stops at the first error, which is reported after the loop.
  for (auto it = fs::recursive_directory_iterator(pasta, erro); !erro && it != fs::end(it);
       it.increment(erro)) {
    if (!it->is_regular_file()) continue;
    // The key is "/" plus the relative path with forward slashes: pasta/assets/a.js gives
    // "/assets/a.js".
    const std::string chave = "/" + fs::relative(it->path(), pasta).generic_string();
    if (auto visivel = nome_com_controle(chave)) {
      return saude::falha(*visivel + ": a file name may not hold control characters");
    }
    auto conteudo = ler_arquivo(it->path());
    if (!conteudo) return saude::falha(conteudo.erro());
    const auto& bytes = conteudo.valor();
    // Page hash lists are written empty in both tables, which is why any inline content is refused
    // here.
    if (chave.ends_with(".html")) {
      std::string inline_ =
          conteudo_inline({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
      if (!inline_.empty()) {
        return saude::falha(chave + ": inline content (" + inline_ +
                            ") is not allowed: the page's policy carries no hash for it");
      }
      e.paginas.push_back(chave);
    }
    // The original size is kept because buscar needs the exact decoded length.
    e.arquivos.push_back({chave, comprimir(bytes), bytes.size()});
    if (chave.ends_with(".js"))
      scripts.emplace_back(ordem_do_script(chave), chave, hash_de_script(bytes));
  }
  if (erro) return saude::falha(pasta.string() + ": " + erro.message());
  // std::string ordering is byte by byte, which is what the table's binary search requires.
  std::sort(e.arquivos.begin(), e.arquivos.end(),
            [](const auto& a, const auto& b) { return a.chave < b.chave; });
  std::sort(e.paginas.begin(), e.paginas.end());
  // The tuples sort by rank, then key, then hash; only the hash is kept, in that order.
  std::sort(scripts.begin(), scripts.end());
  for (auto& script : scripts) e.scripts.push_back(std::move(std::get<2>(script)));
  return e;
}

// Asset keys and stream pointers point into e_, and tabela_ views the three member vectors, which
// are all filled only here.
TabelaEmMemoria::TabelaEmMemoria(Embutimento embutimento) : e_(std::move(embutimento)) {
  for (const ArquivoEmbutido& a : e_.arquivos) {
    assets_.push_back(
        {a.chave, a.armazenado.data(), a.armazenado.data() + a.armazenado.size(), a.tamanho});
  }
  for (const std::string& s : e_.scripts) scripts_.push_back({"script", s});
  for (const std::string& p : e_.paginas) paginas_.push_back({p, {}});
  tabela_ = TabelaDeAssets(assets_, scripts_, paginas_);
}

std::string fonte_da_tabela(const Embutimento& e, const fs::path& pasta_br) {
  std::ostringstream s;
  s << "// Generated by kestrune-embutir: the interface's files as Brotli streams.\n"
       "#include <array>\n\n#include \"contexto/assets.hpp\"\n\n"
       "__asm__(\".section .rodata\\n\"\n";
  for (size_t i = 0; i < e.arquivos.size(); ++i) {
    // File i's stream sits between the labels kestrune_asset_i and kestrune_asset_i_fim, 16-byte
    // aligned.
    const std::string br = (pasta_br / (std::to_string(i) + ".br")).string();
    const std::string rotulo = "kestrune_asset_" + std::to_string(i);
    s << "        "
      << literal_cpp(".balign 16\n" + rotulo + ":\n.incbin \"" + escapar_para_assembler(br) +
                     "\"\n" + rotulo + "_fim:\n")
      << "\n";
  }
  // .previous returns the assembler to the section it was in before .rodata.
  s << "        \".previous\\n\");\n\n";
  for (size_t i = 0; i < e.arquivos.size(); ++i) {
    // extern "C" makes the C++ names match the unmangled assembler labels.
    s << "extern \"C\" const uint8_t kestrune_asset_" << i << "[], kestrune_asset_" << i
      << "_fim[];\n";
  }
  s << "\nnamespace app::contexto {\n\nnamespace {\n\nconstexpr std::array<Asset, "
    << e.arquivos.size() << "> kAssets = {{\n";
  for (size_t i = 0; i < e.arquivos.size(); ++i) {
    s << "    {" << literal_cpp(e.arquivos[i].chave) << ", kestrune_asset_" << i
      << ", kestrune_asset_" << i << "_fim, " << e.arquivos[i].tamanho << "},\n";
  }
  s << "}};\n\nconstexpr std::array<HashDeConteudo, " << e.scripts.size() << "> kScripts = {{\n";
  for (const std::string& h : e.scripts) s << "    {\"script\", " << literal_cpp(h) << "},\n";
  s << "}};\n\nconstexpr std::array<HashesDaPagina, " << e.paginas.size() << "> kPaginas = {{\n";
  for (const std::string& p : e.paginas) s << "    {" << literal_cpp(p) << ", {}},\n";
  // The generated accessor returns a function-local static table over the constexpr arrays.
  s << "}};\n\n}  // namespace\n\nconst TabelaDeAssets& assets_embutidos() {\n"
       "  static const TabelaDeAssets tabela(kAssets, kScripts, kPaginas);\n  return tabela;\n}\n\n"
       "}  // namespace app::contexto\n";
  return s.str();
}

saude::Retorno<saude::Vazio, std::string> escrever_fonte(const Embutimento& e,
                                                         const fs::path& fonte) {
  // The streams go in a folder next to the source named after its stem, so "gen/t.cpp" uses
  // "gen/t.br"; the absolute path is what .incbin receives.
  const fs::path pasta_br = fs::absolute(fonte).parent_path() / (fonte.stem().string() + ".br");
  std::error_code erro;
  fs::create_directories(pasta_br, erro);
  if (erro) return saude::falha(pasta_br.string() + ": " + erro.message());
  for (size_t i = 0; i < e.arquivos.size(); ++i) {
    const auto& a = e.arquivos[i].armazenado;
    auto r = gravar(pasta_br / (std::to_string(i) + ".br"),
                    {reinterpret_cast<const char*>(a.data()), a.size()});
    if (!r) return saude::falha(r.erro());
  }
  // The source is written only after every stream has been written.
  return gravar(fonte, fonte_da_tabela(e, pasta_br));
}

}  // namespace app::contexto
