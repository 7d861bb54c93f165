#pragma once
// kestrune-motor: runs engine operations from the command line and prints JSON.
// Each subcommand lives in its own motor_<name>.cpp and registers itself here.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "saude/plataforma.hpp"

namespace motor {

using Args = std::vector<std::string>;

struct Subcomando {
  std::string nome;
  std::string argumentos;              // for the help: what follows the name
  std::string descricao;               // for the help: what it does and prints
  std::function<int(Args&)> executar;  // returns the exit code
};

// Registers a subcommand at program start: static Registro r{{"nome", "<args>", "what it does",
// fn}};
struct Registro {
  explicit Registro(Subcomando s);
};

// Removes "--nome" from args and returns whether it was there.
bool tirar_bandeira(Args& args, std::string_view nome);
// Removes "--nome VALUE" from args and returns VALUE; nothing when absent. A
// missing value is reported and ends the program with exit code 2.
std::optional<std::string> tirar_opcao(Args& args, std::string_view nome);
// Prints "kestrune-motor: <msg>" to standard error and returns 2 (usage error).
int erro_de_uso(std::string_view msg);
// What every subcommand answers when arguments are left over once it has taken
// its options and its first `aceitos` arguments: the usage error naming the
// first one left; nothing when none is.
std::optional<int> recusar_sobras(const Args& args, size_t aceitos);
// Prints that the machine has no disk `numero` and returns 1.
int sem_disco(uint32_t numero);
// The machine the tool works on (the simulated one when KESTRUNE_MAQUINA names a
// file), traced when the tool was started with --rastro <file>. Built on first
// use; a machine file that does not load is reported and ends the program with
// exit code 1.
saude::Plataforma& plataforma();

}  // namespace motor
