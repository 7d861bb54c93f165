/*
 * Runs kestrune-motor by picking a subcommand, by its first argument, from a table that the other
 * files fill through static Registro objects. An optional --rastro file, taken from the front
 * first, is stored before any subcommand runs. The helpers take options out of the argument list
 * in place, so a subcommand removes its flags first and then refuses leftovers with
 * recusar_sobras. The platform is built on the first call to plataforma(), and is traced only when
 * a --rastro file was stored by then.
 */
#include "motor.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>

#include "plataforma/rastro.hpp"

namespace motor {
namespace {

// A function-local static, so Registro objects in other files can add to it during static
// initialisation in any order. std::map sorts the help by name. For a duplicate name, emplace
// keeps the first one registered.
std::map<std::string, Subcomando>& tabela() {
  static std::map<std::string, Subcomando> t;
  return t;
}

std::optional<std::string>& arquivo_de_rastro() {
  static std::optional<std::string> arquivo;
  return arquivo;
}

saude::Retorno<std::unique_ptr<saude::Plataforma>, std::string> montar_plataforma() {
  auto p = saude::plataforma_do_ambiente();
  // On failure, or when no trace file was given, the result is passed on unchanged.
  if (!p || !arquivo_de_rastro()) return p;
  return saude::com_rastro_em_arquivo(std::move(p).valor(), *arquivo_de_rastro());
}

void imprimir_ajuda() {
  std::cout << "kestrune-motor: runs Kestrune engine operations and prints JSON.\n"
               "Environment: KESTRUNE_MAQUINA=<machine.json> uses a simulated machine.\n\n"
               "usage: kestrune-motor [--rastro <file>] <subcommand> [arguments]\n"
               "  --rastro <file>  writes one JSON line per device open, request and close\n\n"
               "subcommands:\n";
  for (const auto& [nome, s] : tabela()) {
    std::cout << "  " << nome << (s.argumentos.empty() ? "" : " ") << s.argumentos << "\n      "
              << s.descricao << '\n';
  }
}

}  // namespace

Registro::Registro(Subcomando s) {
  auto nome = s.nome;
  tabela().emplace(std::move(nome), std::move(s));
}

// Only the first occurrence is removed.
bool tirar_bandeira(Args& args, std::string_view nome) {
  auto it = std::find(args.begin(), args.end(), nome);
  if (it == args.end()) return false;
  args.erase(it);
  return true;
}

std::optional<std::string> tirar_opcao(Args& args, std::string_view nome) {
  auto it = std::find(args.begin(), args.end(), nome);
  if (it == args.end()) return std::nullopt;
  if (it + 1 == args.end()) std::exit(erro_de_uso(std::string(nome) + " needs a value"));
  std::string valor = *(it + 1);
  args.erase(it, it + 2);
  return valor;
}

int erro_de_uso(std::string_view msg) {
  std::cerr << "kestrune-motor: " << msg << '\n';
  return 2;
}

// Example: with args {"a","b"} and aceitos 1, this reports the usage error for 'b' and returns 2.
std::optional<int> recusar_sobras(const Args& args, size_t aceitos) {
  if (args.size() <= aceitos) return std::nullopt;
  return erro_de_uso("unexpected argument '" + args[aceitos] + "' (see --help)");
}

int sem_disco(uint32_t numero) {
  std::cerr << "kestrune-motor: no disk " << numero << " on this machine\n";
  return 1;
}

// Built once; a machine that fails to build ends the program with exit code 1.
saude::Plataforma& plataforma() {
  static std::unique_ptr<saude::Plataforma> p = [] {
    auto montada = montar_plataforma();
    if (!montada) {
      std::cerr << "kestrune-motor: " << montada.erro() << '\n';
      std::exit(1);
    }
    return std::move(montada).valor();
  }();
  return *p;
}

}  // namespace motor

int main(int argc, char** argv) {
  motor::Args args(argv + 1, argv + argc);
  // --rastro counts only as the very first argument, so it must be set before plataforma() is
  // first called.
  if (!args.empty() && args[0] == "--rastro") {
    if (args.size() < 2) return motor::erro_de_uso("--rastro needs a file");
    motor::arquivo_de_rastro() = args[1];
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "ajuda") {
    motor::imprimir_ajuda();
    // No arguments at all shows the help with exit code 2; an explicit request for help exits with
    // 0.
    return args.empty() ? 2 : 0;
  }
  auto& t = motor::tabela();
  auto it = t.find(args[0]);
  if (it == t.end()) return motor::erro_de_uso("unknown subcommand '" + args[0] + "' (see --help)");
  args.erase(args.begin());
  return it->second.executar(args);
}
