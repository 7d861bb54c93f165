/*
 * Drives the pool through executar_trabalho and enviar, with promises carrying each outcome back
 * to the test thread: parallel jobs, failure texts, shutdown that waits for running jobs, and idle
 * threads leaving.
 */
#include "comandos/tarefas.hpp"

#include <gtest/gtest.h>

#include <future>
#include <stdexcept>

namespace app {
namespace {

using Saida = saude::Retorno<int, std::string>;

// Runs `trabalho` as a job and waits for what it hands over.
template <typename Trabalho>
Saida saida_de(Tarefas& tarefas, Trabalho trabalho) {
  std::promise<Saida> fim;
  // The finishing callback runs on the pool thread, and the future's get blocks the test until it
  // has.
  executar_trabalho<int>(tarefas, trabalho, [&fim](Saida s) { fim.set_value(std::move(s)); });
  return fim.get_future().get();
}

TEST(Tarefas, UmTrabalhoLongoNaoSeguraOsOutros) {
  Tarefas tarefas;
  std::promise<void> soltar;
  std::shared_future<void> solto = soltar.get_future().share();
  std::promise<Saida> fim_do_longo;
  // This job holds its thread until soltar is set, so the next job finds no idle thread and gets a
  // new one.
  executar_trabalho<int>(
      tarefas, [solto] { return solto.wait(), 1; },
      [&](Saida s) { fim_do_longo.set_value(std::move(s)); });
  // Would wait for ever if the pool had one thread.
  EXPECT_EQ(saida_de(tarefas, [] { return 2; }).valor(), 2);
  soltar.set_value();
  EXPECT_EQ(fim_do_longo.get_future().get().valor(), 1);
}

TEST(Tarefas, UmTrabalhoQueLancaRespondeOTextoDeFalha) {
  Tarefas tarefas;
  Saida com_texto = saida_de(tarefas, []() -> int { throw std::runtime_error("leu \"mal\"\n"); });
  ASSERT_FALSE(com_texto);
  // Numbers start at 1 in each pool, and the message is quoted with its inner quotes and newline
  // escaped.
  EXPECT_EQ(com_texto.erro(), "task 1 panicked with message \"leu \\\"mal\\\"\\n\"");
  Saida sem_texto = saida_de(tarefas, []() -> int { throw 42; });
  EXPECT_EQ(sem_texto.erro(), "task 2 panicked");
  // The pool goes on serving.
  EXPECT_EQ(saida_de(tarefas, [] { return 3; }).valor(), 3);
}

TEST(Tarefas, FecharOPoolEsperaOsTrabalhosEmCurso) {
  std::atomic<bool> terminou = false;
  std::promise<void> comecou;
  {
    Tarefas tarefas;
    tarefas.enviar({[&](uint64_t) {
                      comecou.set_value();
                      std::this_thread::sleep_for(std::chrono::milliseconds(50));
                      terminou = true;
                    },
                    [](uint64_t) {}});
    // Waiting here makes sure the job is running, not queued, when the destructor begins, so it is
    // waited for rather than dropped.
    comecou.get_future().wait();
  }
  EXPECT_TRUE(terminou);
}

TEST(Tarefas, ThreadsOciosasSaemEOPoolCriaOutras) {
  Tarefas tarefas(std::chrono::milliseconds(1));
  EXPECT_EQ(saida_de(tarefas, [] { return 1; }).valor(), 1);
  // Twenty milliseconds outlast the 1 ms idle limit, so the first thread leaves and the pool must
  // start another.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(saida_de(tarefas, [] { return 2; }).valor(), 2);
}

}  // namespace
}  // namespace app
