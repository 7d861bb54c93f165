/*
 * Picks the platform that the process runs on and gives small helpers over a Sistema. A non-empty
 * KESTRUNE_MAQUINA switches everything to a simulated machine loaded from that file. The folder
 * helpers accept only absolute paths. The time helper turns a FILETIME count into Unix seconds.
 */
#include "saude/plataforma.hpp"

#include <filesystem>

#include "linux.hpp"
#include "simulada.hpp"

namespace saude {

Retorno<std::unique_ptr<Plataforma>, std::string> plataforma_do_ambiente() {
  // An unset or empty variable means the real Linux platform. Otherwise a machine file that fails
  // to load is returned as an error and there is no fallback.
  auto maquina = sistema_do_processo()->variavel("KESTRUNE_MAQUINA");
  if (maquina && !maquina->empty()) return simulada::plataforma_simulada(*maquina);
  return plataforma_linux();
}

std::unique_ptr<Sistema> sistema_do_processo() {
  return sistema_linux();
}

std::optional<std::string> variavel_de_pasta(const Sistema& sistema, std::string_view nome) {
  auto valor = sistema.variavel(nome);
  // A relative value such as "tmp" is treated as if it were unset.
  if (!valor || !std::filesystem::path(*valor).is_absolute()) return std::nullopt;
  return valor;
}

std::optional<std::string> pasta_pessoal(const Sistema& sistema) {
  // HOME wins when it holds an absolute path. Otherwise the user's folder is used, but only if
  // that is absolute too.
  if (auto casa = variavel_de_pasta(sistema, "HOME")) return casa;
  auto casa = sistema.pasta_do_usuario();
  if (!casa || !std::filesystem::path(*casa).is_absolute()) return std::nullopt;
  return casa;
}

std::string texto_do_erro_so(const Sistema& sistema, ErroSo erro) {
  return sistema.mensagem_do_erro(erro.codigo) + " (os error " + std::to_string(erro.codigo) + ")";
}

uint64_t segundos_unix(const Sistema& sistema) {
  const uint64_t agora = sistema.agora_filetime();
  // FILETIME counts 100 ns ticks, and there are 10,000,000 of them in a second. Division
  // truncates, and any time before 1970 gives 0 rather than wrapping around.
  return agora < kFiletimeDe1970 ? 0 : (agora - kFiletimeDe1970) / 10'000'000;
}

}  // namespace saude
