#include <iostream>

#include "motor.hpp"
#include "saude/versao.hpp"

namespace {

motor::Registro registro{{"versao", "", "prints the program version", [](motor::Args&) {
                            std::cout << "\"" << saude::kVersao << "\"\n";
                            return 0;
                          }}};

}  // namespace
