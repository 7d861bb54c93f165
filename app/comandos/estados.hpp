#pragma once
// The three values the command layer keeps for the whole run: the surface
// test's stop flag, whether the log-on check opened the program, and the exam
// records of the last scan.
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "saude/registros.hpp"

namespace app {

// One stop flag for every surface test: `cancelar` sets it, each `testar` clears
// it, a running test reads it before every block. A job keeps its own handle.
struct Cancelar {
  std::shared_ptr<std::atomic<bool>> flag = std::make_shared<std::atomic<bool>>(false);
};

// Fixed at start-up: true when the log-on check found a disk worth a warning.
struct Abertura {
  bool pelo_aviso = false;
};

// The exam records of the last scan, behind a lock that remembers a holder who
// left it by an exception: the list may then be half-rewritten, and its users
// decide what to do with a poisoned list instead of trusting it.
class Ultimos {
 public:
  class Acesso {
   public:
    explicit Acesso(Ultimos& u);
    ~Acesso();
    Acesso(const Acesso&) = delete;
    Acesso& operator=(const Acesso&) = delete;

    bool envenenado() const { return u_.envenenado_; }
    std::vector<saude::Exame>& exames() { return u_.exames_; }

   private:
    Ultimos& u_;
    std::unique_lock<std::mutex> trava_;
    int excecoes_na_entrada_;
  };

  // Waits while another thread holds the list.
  Acesso travar() { return Acesso(*this); }

 private:
  std::mutex mutex_;
  std::vector<saude::Exame> exames_;
  bool envenenado_ = false;
};

}  // namespace app
