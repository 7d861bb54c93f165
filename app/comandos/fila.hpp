#pragma once
// The interface thread's queue: jobs post their replies and events here, in
// order, and the interface thread runs them one after another. A window shell
// hands them to its own event loop instead; tools and tests drain this queue.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace app {

class FilaDaInterface {
 public:
  // Any thread.
  void postar(std::function<void()> trabalho);
  // The interface thread: waits for the next piece of work and runs it.
  void executar_proximo();

 private:
  std::mutex mutex_;
  std::condition_variable ha_trabalho_;
  std::deque<std::function<void()>> fila_;
};

}  // namespace app
