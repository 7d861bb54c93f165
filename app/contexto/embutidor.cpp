#include "contexto/embutidor.hpp"

#include <brotli/encode.h>
#include <openssl/evp.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

#include <cstdio>

namespace app::contexto {

namespace fs = std::filesystem;

namespace {

constexpr int kQualidade = 11;
constexpr int kJanela = 22;
// An empty input: window bits for 22, then a last, empty meta-block.
constexpr uint8_t kFluxoVazio = 0x3B;

std::string minusculas(std::string_view s) {
  std::string m(s);
  std::transform(m.begin(), m.end(), m.begin(), [](unsigned char c) { return std::tolower(c); });
  return m;
}

// Scripts first by their role in the page's loading order, then by key.
int ordem_do_script(std::string_view chave) {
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
  if (!in || in.bad()) return saude::falha(caminho.string() + ": cannot be read");
  return bytes;
}

saude::Retorno<saude::Vazio, std::string> gravar(const fs::path& caminho, std::string_view bytes) {
  std::ofstream out(caminho, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) return saude::falha(caminho.string() + ": cannot be written");
  return saude::Vazio{};
}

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
  if (conteudo.empty()) return {kFluxoVazio};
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
  unsigned char base64[4 * ((EVP_MAX_MD_SIZE + 2) / 3) + 1];
  const int m = EVP_EncodeBlock(base64, digest, static_cast<int>(n));
  return "'sha256-" + std::string(reinterpret_cast<char*>(base64), static_cast<size_t>(m)) + "'";
}

std::string conteudo_inline(std::string_view html) {
  static const std::regex kEtiqueta(R"(<(script|style)\b[^>]*>)", std::regex::icase);
  static const std::regex kSrc(R"(\ssrc\s*=)", std::regex::icase);
  const std::string texto(html);
  for (std::sregex_iterator it(texto.begin(), texto.end(), kEtiqueta), fim; it != fim; ++it) {
    const bool estilo = minusculas((*it)[1].str()) == "style";
    if (estilo || !std::regex_search((*it)[0].str(), kSrc)) return (*it)[0].str();
  }
  return {};
}

saude::Retorno<Embutimento, std::string> embutir_pasta(const fs::path& pasta) {
  std::error_code erro;
  if (!fs::is_directory(pasta, erro)) return saude::falha(pasta.string() + ": not a folder");
  Embutimento e;
  for (auto it = fs::recursive_directory_iterator(pasta, erro); !erro && it != fs::end(it);
       it.increment(erro)) {
    if (!it->is_regular_file()) continue;
    const std::string chave = "/" + fs::relative(it->path(), pasta).generic_string();
    auto conteudo = ler_arquivo(it->path());
    if (!conteudo) return saude::falha(conteudo.erro());
    const auto& bytes = conteudo.valor();
    if (chave.ends_with(".html")) {
      std::string inline_ =
          conteudo_inline({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
      if (!inline_.empty()) {
        return saude::falha(chave + ": inline content (" + inline_ +
                            ") is not allowed: the page's policy carries no hash for it");
      }
      e.paginas.push_back(chave);
    }
    e.arquivos.push_back({chave, comprimir(bytes), bytes.size()});
    if (chave.ends_with(".js")) e.scripts.push_back(chave + "\n" + hash_de_script(bytes));
  }
  if (erro) return saude::falha(pasta.string() + ": " + erro.message());
  std::sort(e.arquivos.begin(), e.arquivos.end(),
            [](const auto& a, const auto& b) { return a.chave < b.chave; });
  std::sort(e.paginas.begin(), e.paginas.end());
  std::sort(e.scripts.begin(), e.scripts.end(), [](const std::string& a, const std::string& b) {
    return std::make_pair(ordem_do_script(a), a) < std::make_pair(ordem_do_script(b), b);
  });
  for (std::string& s : e.scripts) s.erase(0, s.find('\n') + 1);
  return e;
}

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
    const std::string br = (pasta_br / (std::to_string(i) + ".br")).string();
    const std::string rotulo = "kestrune_asset_" + std::to_string(i);
    s << "        "
      << literal_cpp(".balign 16\n" + rotulo + ":\n.incbin \"" + escapar_para_assembler(br) +
                     "\"\n" + rotulo + "_fim:\n")
      << "\n";
  }
  s << "        \".previous\\n\");\n\n";
  for (size_t i = 0; i < e.arquivos.size(); ++i) {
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
  s << "}};\n\n}  // namespace\n\nconst TabelaDeAssets& assets_embutidos() {\n"
       "  static const TabelaDeAssets tabela(kAssets, kScripts, kPaginas);\n  return tabela;\n}\n\n"
       "}  // namespace app::contexto\n";
  return s.str();
}

saude::Retorno<saude::Vazio, std::string> escrever_fonte(const Embutimento& e,
                                                         const fs::path& fonte) {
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
  return gravar(fonte, fonte_da_tabela(e, pasta_br));
}

}  // namespace app::contexto
