/*
 * A locked FIFO of jobs: any thread posts, and the interface thread waits for one and runs it.
 */
#include "comandos/fila.hpp"

namespace app {

void FilaDaInterface::postar(std::function<void()> trabalho) {
  {
    std::lock_guard trava(mutex_);
    fila_.push_back(std::move(trabalho));
  }
  ha_trabalho_.notify_one();
}

void FilaDaInterface::executar_proximo() {
  std::unique_lock trava(mutex_);
  ha_trabalho_.wait(trava, [&] { return !fila_.empty(); });
  auto trabalho = std::move(fila_.front());
  fila_.pop_front();
  // Unlocked first, so a running job can post again.
  trava.unlock();
  trabalho();
}

}  // namespace app
