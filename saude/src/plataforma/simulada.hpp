#pragma once
// The simulated machine: devices that answer the engine's requests with the
// byte layouts of Windows, from a machine file (maquina.hpp), and a system whose
// monotonic clock only moves when a disk is read, so that a test of a whole
// simulated disk takes no real time.
#include <memory>
#include <string>

#include "maquina.hpp"
#include "saude/plataforma.hpp"

namespace saude::simulada {

// The machine of a file; the error names the file and the place in it.
Retorno<std::unique_ptr<Plataforma>, std::string> plataforma_simulada(const std::string& arquivo);
std::unique_ptr<Plataforma> plataforma_de_maquina(Maquina maquina);

// What one read of `n` bytes costs on the simulated clock, unless it touches a
// slow range: a disk that reads about 200 MB/s.
inline constexpr std::chrono::nanoseconds kCustoPorMiB = std::chrono::milliseconds(5);

}  // namespace saude::simulada
