#pragma once
// The interface thread's one ordered queue: replies of the long commands and
// their events are posted here from any thread and run on the interface thread
// in the order posted. `acordar` is called (on the posting thread) whenever the
// queue goes from empty to not empty; the owner then calls `drenar` on the
// interface thread, from its event loop.
#include <deque>
#include <functional>
#include <mutex>

namespace casca {

class FilaPrincipal {
 public:
  explicit FilaPrincipal(std::function<void()> acordar) : acordar_(std::move(acordar)) {}

  void postar(std::function<void()> trabalho);
  // Runs everything queued, including work posted while it runs.
  void drenar();

 private:
  std::function<void()> acordar_;
  std::mutex mutex_;
  std::deque<std::function<void()>> fila_;
  bool acordada_ = false;
};

}  // namespace casca
