/*
 * Wakes the owner only on the first post after a drain emptied the queue; drenar clears the flag
 * only when it finds nothing left.
 */
#include "casca/fila_principal.hpp"

namespace casca {

void FilaPrincipal::postar(std::function<void()> trabalho) {
  bool acordar = false;
  {
    std::lock_guard trava(mutex_);
    fila_.push_back(std::move(trabalho));
    acordar = !acordada_;
    acordada_ = true;
  }
  if (acordar) acordar_();
}

void FilaPrincipal::drenar() {
  for (;;) {
    std::function<void()> trabalho;
    {
      std::lock_guard trava(mutex_);
      if (fila_.empty()) {
        acordada_ = false;
        return;
      }
      trabalho = std::move(fila_.front());
      fila_.pop_front();
    }
    // Runs unlocked, so the work can post more.
    trabalho();
  }
}

}  // namespace casca
