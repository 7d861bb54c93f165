#pragma once
// Whose folder it is, and root working there with that person's rights.
#include <sys/types.h>

#include <filesystem>
#include <vector>

#include "saude/arquivos.hpp"

namespace saude::arquivos {

// The person whose folder it is, as the kernel knows them. `por_outro`: the
// program runs as root for them; otherwise the person is whoever runs it.
struct Dono {
  uid_t uid = 0;
  gid_t gid = 0;
  std::vector<gid_t> grupos;
  bool por_outro = false;
};

// In a run that is not root, the user running it. In a root run, the owner of
// the base where it is a folder or a link (the link itself), else of the
// nearest folder that exists on its path; root's own folder is root's to work
// in.
Dono dono_da_base(const std::filesystem::path& base);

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

// The base as a name to look at unfollowed: "/dados/" names the folder a
// link at /dados leads to, "/dados" the link itself; "" is the current folder.
std::filesystem::path sem_barra_final(const std::filesystem::path& base);

// Whose rights the calling thread's file operations have now.
uid_t uid_em_efeito();

}  // namespace saude::arquivos
