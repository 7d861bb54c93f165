#include "saude/plataforma.hpp"

#include "linux.hpp"
#include "simulada.hpp"

namespace saude {

Retorno<std::unique_ptr<Plataforma>, std::string> plataforma_do_ambiente() {
  auto maquina = sistema_do_processo()->variavel("KESTRUNE_MAQUINA");
  if (maquina && !maquina->empty()) return simulada::plataforma_simulada(*maquina);
  return plataforma_linux();
}

std::unique_ptr<Sistema> sistema_do_processo() {
  return sistema_linux();
}

std::string texto_do_erro_so(const Sistema& sistema, ErroSo erro) {
  return sistema.mensagem_do_erro(erro.codigo) + " (os error " + std::to_string(erro.codigo) + ")";
}

uint64_t segundos_unix(const Sistema& sistema) {
  const uint64_t agora = sistema.agora_filetime();
  return agora < kFiletimeDe1970 ? 0 : (agora - kFiletimeDe1970) / 10'000'000;
}

}  // namespace saude
