#pragma once
// Who a run is for, and root working with that person's rights.
#include <sys/types.h>

#include <string>
#include <vector>

#include "saude/arquivos.hpp"
#include "saude/plataforma.hpp"

namespace saude::arquivos {

// What a log-in gives the person a run is for: the home folder that made the
// run theirs, and their name and log-in shell in the user database ("" when
// they have no entry there).
struct Chegada {
  std::string casa;
  std::string nome;
  std::string shell;
};

// The person a run is for, as the kernel knows them.
struct Dono {
  uid_t uid = 0;
  gid_t gid = 0;
  std::vector<gid_t> grupos;
  // The program runs as root for them; otherwise the person is whoever runs it.
  bool por_outro = false;
  // The program has root's rights, for them or for itself: a base it works in
  // must be theirs.
  bool com_root = false;
  // Where root running for them starts their processes; empty otherwise.
  Chegada chegada;
};

// Who a run of this process with `sistema`'s environment is for (see
// pessoa_da_execucao).
Dono dono_da_execucao(const Sistema& sistema);

// Makes a child process between fork and exec `pessoa` for good: their
// groups, group and user, then checks that all of it took and that root's
// rights cannot be had back, and joins a session keyring of its own. Only
// async-signal-safe calls. False when any of it did not take: the child must
// not go on.
bool tornar_se_no_filho(const Dono& pessoa) noexcept;

// While it lives, the calling thread's file-system identity (fsuid, fsgid and
// groups) is the person's, when root acts for someone else; nothing changes
// otherwise. Only this thread is changed, and only its file-system rights: the
// others, and this one afterwards, keep root's, which open the disks. A change
// of fsuid away from root also drops the thread's file-system capabilities,
// so the kernel refuses whatever the person could not do themselves. A thread
// whose own identity cannot be put back ends the process: it must never go on
// with someone else's rights.
class ComoDono {
 public:
  explicit ComoDono(const Dono& dono);
  ~ComoDono();
  ComoDono(const ComoDono&) = delete;
  ComoDono& operator=(const ComoDono&) = delete;

  // False when the identity could not be taken: nothing may be done then.
  explicit operator bool() const { return tomada_; }

 private:
  bool trocada_ = false;
  bool tomada_ = true;
  uid_t fsuid_ = 0;
  gid_t fsgid_ = 0;
  std::vector<gid_t> grupos_;
};

// Whose rights the calling thread's file operations have now.
uid_t uid_em_efeito();

}  // namespace saude::arquivos
