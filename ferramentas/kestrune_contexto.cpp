// kestrune-contexto: the application context as the shell sees it, from the
// command line.
//
//   kestrune-contexto --dist DIR listar                  key, stored bytes, content bytes
//   kestrune-contexto --dist DIR extrair [--bruto] KEY   the content (or the Brotli stream)
//   kestrune-contexto --dist DIR servir PATH             the key served, its type, its policy
//   kestrune-contexto acl KEY [--janela LABEL] [--remota]
//
// --dist builds the table in memory from DIR with the build step's own code.
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contexto/contexto.hpp"
#include "contexto/embutidor.hpp"

namespace {

using app::contexto::TabelaDeAssets;
using Argumentos = std::vector<std::string_view>;

// Returns 2 so that every caller can hand it straight back as the exit code.
int uso() {
  std::cerr << "usage: kestrune-contexto --dist DIR listar\n"
               "       kestrune-contexto --dist DIR extrair [--bruto] KEY\n"
               "       kestrune-contexto --dist DIR servir PATH\n"
               "       kestrune-contexto acl KEY [--janela LABEL] [--remota]\n";
  return 2;
}

// Writes raw bytes with no newline, so the output can be redirected into a file unchanged.
void escrever(std::span<const uint8_t> bytes) {
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

// One tab-separated line per asset: the key, the size of the stored bytes, then tamanho.
int listar(const TabelaDeAssets& t) {
  for (const app::contexto::Asset& a : t.assets()) {
    std::cout << a.chave << '\t' << a.armazenado().size() << '\t' << a.tamanho << '\n';
  }
  return 0;
}

// The arguments must be [KEY] or [--bruto, KEY]. "KEY --bruto" is a usage error, because --bruto
// is only recognised first. An unknown key exits with 1 and prints nothing.
int extrair(const TabelaDeAssets& t, const Argumentos& args) {
  const bool bruto = args.size() == 2 && args[0] == "--bruto";
  if (args.size() != 1 + (bruto ? 1 : 0)) return uso();
  const std::string_view chave = args.back();
  if (bruto) {
    const app::contexto::Asset* a = t.entrada(chave);
    if (!a) return 1;
    escrever(a->armazenado());
    return 0;
  }
  auto conteudo = t.buscar(chave);
  if (!conteudo) return 1;
  escrever(*conteudo);
  return 0;
}

// The context is built from this table only to get the policy that servir applies. The policy line
// is printed only when it is not empty.
int servir(const TabelaDeAssets& t, const Argumentos& args) {
  if (args.size() != 1) return uso();
  const auto contexto = app::contexto::montar_contexto(t, {});
  auto s = app::contexto::servir(t, contexto.politica, args[0]);
  if (!s) {
    std::cerr << "kestrune-contexto: the table has no entry page\n";
    return 1;
  }
  std::cout << s->chave << '\n' << s->tipo << '\n';
  if (!s->politica.empty()) std::cout << s->politica << '\n';
  return 0;
}

// args[0] is the key; the options may follow in any order. --janela needs a value after it, and
// anything else is a usage error. The window defaults to "main", and access is local unless
// --remota is given. The label fills both window fields of the request. Both outcomes exit with 0
// and are printed on standard output.
int acl(const Argumentos& args) {
  if (args.empty()) return uso();
  std::string_view janela = "main";
  bool local = true;
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--remota") {
      local = false;
    } else if (args[i] == "--janela" && i + 1 < args.size()) {
      janela = args[++i];
    } else {
      return uso();
    }
  }
  const auto contexto = app::contexto::montar_contexto({}, {});
  auto r = app::contexto::verificar_acesso(contexto.permissoes, {args[0], janela, janela, local});
  if (!r) {
    std::cout << r.erro() << '\n';
  } else {
    std::cout << (r.valor() == app::contexto::Passagem::despachante ? "despachante" : "permitido")
              << '\n';
  }
  return 0;
}

}  // namespace

// --dist is recognised only as the first argument and is taken off before the subcommand is read.
// acl needs no table; the other subcommands do. listar takes no further arguments.
int main(int argc, char** argv) {
  Argumentos args(argv + 1, argv + argc);
  std::unique_ptr<app::contexto::TabelaEmMemoria> tabela;
  if (args.size() >= 2 && args[0] == "--dist") {
    auto e = app::contexto::embutir_pasta(std::string(args[1]));
    if (!e) {
      std::cerr << "kestrune-contexto: " << e.erro() << "\n";
      return 2;
    }
    tabela = std::make_unique<app::contexto::TabelaEmMemoria>(std::move(e).valor());
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.empty()) return uso();
  const std::string_view comando = args[0];
  args.erase(args.begin());
  if (comando == "acl") return acl(args);
  if (!tabela) return uso();
  if (comando == "listar" && args.empty()) return listar(tabela->tabela());
  if (comando == "extrair") return extrair(tabela->tabela(), args);
  if (comando == "servir") return servir(tabela->tabela(), args);
  return uso();
}
