// kestrune-leitor: the one program of Kestrune that may be given rights to the
// disks (setcap cap_sys_rawio,cap_sys_admin,cap_dac_read_search+ep). The
// engine starts it with a socket on descriptor 3 and nothing else; it serves
// the engine's read-only device requests on it (servidor.hpp) and ends when the
// socket closes. It reads no environment variable, no setting and no argument.
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "por_caminho.hpp"
#include "servidor.hpp"

namespace {

constexpr int kSoquete = 3;

}  // namespace

int main() {
  ::clearenv();
  ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0);
  ::close_range(kSoquete + 1, ~0U, 0);
  struct stat info {};
  if (::fstat(kSoquete, &info) != 0 || !S_ISSOCK(info.st_mode)) return 2;
  auto discos = leitor::discos_do_sistema(leitor::chamador_do_par(kSoquete));
  leitor::servir(kSoquete, *discos, leitor::tem_capacidades());
  return 0;
}
