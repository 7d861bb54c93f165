/*
 * Registers `superficie`, which reads a disk's surface and prints the result as JSON. The disk is
 * chosen by number, or for tests by a block device path. Ctrl-C sets the shared atomic `cancelar`,
 * which the test polls. With `--progresso`, each progress report is printed as its own JSON line
 * before the final result. When the device cannot be opened, a JSON object tagged "abrir" with the
 * system's message is printed instead, and the exit status is 1.
 */
#include <atomic>
#include <csignal>
#include <iostream>
#include <nlohmann/json.hpp>

#include "argumentos.hpp"
#include "idioma_inicial.hpp"
#include "motor.hpp"
#include "saude/superficie.hpp"

namespace {

// Ctrl-C stops the test before its next block; the result is still printed.
std::atomic<bool> cancelar = false;

void ao_interromper(int) {
  // Relaxed order suffices: the flag is the only thing the handler shares with the test.
  cancelar.store(true, std::memory_order_relaxed);
}

void imprimir_progresso(const saude::Progresso& p) {
  std::cout << saude::progresso_para_json(p) << std::endl;
}

// The answer the program gives when the disk cannot be tested at all.
void imprimir_erro_ao_abrir(saude::ErroSo erro) {
  std::string s;
  saude::EscritorJson j(s);
  j.abrir_objeto();
  saude::escrever_tag_erro(j, "abrir");
  j.campo_texto("mensagem", saude::texto_do_erro_so(motor::plataforma().sistema(), erro));
  j.fechar_objeto();
  std::cout << s << '\n';
}

int superficie(motor::Args& args) {
  const bool com_progresso = motor::tirar_bandeira(args, "--progresso");
  const auto modo_dado = motor::tirar_opcao(args, "--modo");
  // For tests and benchmarks: a block device by its path, such as a loop device.
  const auto caminho = motor::tirar_opcao(args, "--caminho");
  // With --caminho no leftover argument is allowed; without it, exactly the disk number.
  if (auto e = motor::recusar_sobras(args, caminho ? 0 : 1)) return *e;
  if ((!caminho && args.empty()) || !modo_dado) {
    return motor::erro_de_uso(
        "superficie needs a disk number or --caminho <device>, and --modo rapido|completo");
  }
  std::optional<uint32_t> numero;
  if (!caminho) {
    numero = motor::numero_do_disco(args[0]);
    if (!numero) return motor::erro_de_uso("bad disk number '" + args[0] + "'");
  }
  // The mode text is wrapped as a JSON string so it goes through the same reader as JSON input.
  const auto modo = saude::ler_modo_teste(nlohmann::json(*modo_dado));
  if (!modo) return motor::erro_de_uso("--modo: " + modo.erro());

  auto& plataforma = motor::plataforma();
  app::aplicar_idioma_inicial(plataforma.sistema());
  // The handler is installed only after the arguments pass, so a usage error never changes SIGINT.
  std::signal(SIGINT, ao_interromper);
  const saude::AoProgredir progresso = com_progresso ? imprimir_progresso : saude::AoProgredir{};
  auto r = caminho
               ? saude::teste_de_superficie(plataforma, *caminho, modo.valor(), cancelar, progresso)
               : saude::teste_de_superficie(plataforma, *numero, modo.valor(), cancelar, progresso);
  // Only a numbered disk maps not-found to the no-disk answer; a missing path falls through to the
  // "abrir" error.
  if (!r && numero && r.erro() == saude::ErroSo{saude::kErroNaoEncontrado})
    return motor::sem_disco(*numero);
  if (!r) {
    imprimir_erro_ao_abrir(r.erro());
    if (caminho && r.erro() == saude::ErroSo{saude::kErroNaoSuportado})
      std::cerr << "kestrune-motor: opening a device by path through kestrune-leitor needs the "
                   "openat2 system call (Linux 5.6 or later, not refused by a seccomp filter)\n";
    return 1;
  }
  std::cout << saude::resultado_para_json(r.valor()) << '\n';
  return 0;
}

motor::Registro registro{
    {"superficie", "<numero> | --caminho <device>  --modo rapido|completo [--progresso]",
     "reads the disk's "
     "surface; prints one progress line per report with --progresso, then the result (Ctrl-C "
     "stops the test)",
     superficie}};

}  // namespace
