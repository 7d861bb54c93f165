#include "motor.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>

namespace motor {
namespace {

std::map<std::string, Subcomando>& tabela() {
  static std::map<std::string, Subcomando> t;
  return t;
}

void imprimir_ajuda() {
  std::cout << "kestrune-motor: runs Kestrune engine operations and prints JSON.\n"
               "Environment: KESTRUNE_MAQUINA=<machine.json> uses a simulated machine.\n\n"
               "usage: kestrune-motor <subcommand> [arguments]\n\nsubcommands:\n";
  for (const auto& [nome, s] : tabela()) std::cout << "  " << nome << ' ' << s.uso << '\n';
}

}  // namespace

Registro::Registro(Subcomando s) {
  auto nome = s.nome;
  tabela().emplace(std::move(nome), std::move(s));
}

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

}  // namespace motor

int main(int argc, char** argv) {
  motor::Args args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "ajuda") {
    motor::imprimir_ajuda();
    return args.empty() ? 2 : 0;
  }
  auto& t = motor::tabela();
  auto it = t.find(args[0]);
  if (it == t.end()) return motor::erro_de_uso("unknown subcommand '" + args[0] + "' (see --help)");
  args.erase(args.begin());
  return it->second.executar(args);
}
