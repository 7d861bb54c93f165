#pragma once
// The simulated machine: devices that answer the engine's requests with the
// byte layouts of Windows, from a machine file (maquina.hpp), and a system whose
// monotonic clock, unless the file sets a time scale, only moves when a disk is
// read, so that a test of a whole simulated disk takes no real time.
#include <memory>
#include <string>

#include "maquina.hpp"
#include "saude/plataforma.hpp"

namespace saude::simulada {

// The machine of a file; the error names the file and the place in it.
Retorno<std::unique_ptr<Plataforma>, std::string> plataforma_simulada(const std::string& arquivo);
std::unique_ptr<Plataforma> plataforma_de_maquina(Maquina maquina);

}  // namespace saude::simulada
