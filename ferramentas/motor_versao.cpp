/*
 * Registers `versao`, which accepts no arguments and prints the program version as a quoted JSON
 * string.
 */
#include <iostream>

#include "motor.hpp"
#include "saude/versao.hpp"

namespace {

motor::Registro registro{{"versao", "", "prints the program version", [](motor::Args& args) {
                            if (auto e = motor::recusar_sobras(args, 0)) return *e;
                            std::cout << "\"" << saude::kVersao << "\"\n";
                            return 0;
                          }}};

}  // namespace
