#pragma once
// The pool the long commands' jobs run on. It starts a thread whenever a job
// arrives and no thread is idle, so a complete surface test that reads for hours
// never holds up a scan or a report; threads idle for a while leave.
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "saude/retorno.hpp"

namespace app {

class Tarefas {
 public:
  struct Trabalho {
    // Runs on a pool thread; `numero` is the task's number, which job-failure texts name.
    std::function<void(uint64_t numero)> executar;
    // Called instead when the pool drops the job before it ran.
    std::function<void(uint64_t numero)> descartar;
  };

  explicit Tarefas(std::chrono::milliseconds ociosidade = std::chrono::seconds(10));
  // Drops the jobs that have not started and waits for the running ones.
  ~Tarefas();
  Tarefas(const Tarefas&) = delete;
  Tarefas& operator=(const Tarefas&) = delete;

  void enviar(Trabalho trabalho);

  // Shared with the pool's threads, which may outlive this object by a few instructions.
  struct Estado;

 private:
  std::shared_ptr<Estado> estado_;
};

// What a long command answers when its job ended without a result.
std::string texto_de_tarefa_cancelada(uint64_t numero);
// "task N panicked with message \"...\"" for an exception that carries a text,
// "task N panicked" for any other.
std::string texto_de_tarefa_em_panico(uint64_t numero, std::exception_ptr excecao);

// Runs `trabalho` (returning T) as a job and hands its outcome to `fim` on the
// job's thread: the value, or the job-failure text when it threw or was dropped.
template <typename T, typename Trabalho, typename Fim>
void executar_trabalho(Tarefas& tarefas, Trabalho trabalho, Fim fim) {
  auto acabar = std::make_shared<Fim>(std::move(fim));
  tarefas.enviar({
      [trabalho = std::move(trabalho), acabar](uint64_t numero) mutable {
        std::optional<saude::Retorno<T, std::string>> saida;
        try {
          saida.emplace(trabalho());
        } catch (...) {
          saida.emplace(saude::falha(texto_de_tarefa_em_panico(numero, std::current_exception())));
        }
        (*acabar)(std::move(*saida));
      },
      [acabar](uint64_t numero) { (*acabar)(saude::falha(texto_de_tarefa_cancelada(numero))); },
  });
}

}  // namespace app
