#pragma once
// What the helper opens for a path (the tools' --caminho). The helper runs
// with rights its caller lacks, so a path may name no more than a numbered
// disk could, plus the loop devices the caller could open itself, on which
// the tests and the benchmarks run. A loop device's descriptor is a handle on
// the device, not only on its bytes: whoever holds one may point the device at
// another file or detach it. So the helper hands one over only when its caller
// already holds that power.
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "linux_sysfs.hpp"
#include "saude/retorno.hpp"

namespace leitor {

// The user at the other end of the helper's socket.
struct Chamador {
  uid_t usuario = 0;
  gid_t grupo = 0;
  std::vector<gid_t> grupos;  // supplementary
};

// Whoever made the socket (SO_PEERCRED, SO_PEERGROUPS); none when the kernel
// does not say.
std::optional<Chamador> chamador_do_par(int soquete);

// Whether `chamador` may open for reading the node that `no` describes, as the
// kernel decides without capabilities: root may; else the owner's bits when the
// node is the caller's, the group's when its group is one of the caller's, and
// everyone's otherwise. With an access ACL (`com_acl`), the group bits are the
// ACL's mask and named entries may say otherwise: then only the owner is
// decided from the bits, and anyone else may not.
bool pode_ler(const Chamador& chamador, const struct stat& no, bool com_acl);

// The openat2 system call: what it returns, with errno set on failure.
using ChamadaOpenat2 = long (*)(int pasta, const char* caminho, open_how* como, size_t tamanho);
long openat2_do_sistema(int pasta, const char* caminho, open_how* como, size_t tamanho);

// Whether `chamar` refuses openat2 as a whole: a kernel before 5.6 does, and a
// seccomp filter may (with ENOSYS, or with EPERM).
bool openat2_recusado(ChamadaOpenat2 chamar = openat2_do_sistema);

// What the path open answers without openat2: with no safe lookup it opens nothing.
constexpr int kSemOpenat2 = EOPNOTSUPP;

// The block device at `caminho` opened read-only (unbuffered when asked), for
// `chamador`: one of the disks the enumeration numbers, or a loop device whose
// node `chamador` may open for reading (pode_ler). The path must lie under
// /dev/; any other is refused with EINVAL before the filesystem is looked at,
// so the answer never tells whether it exists. Failures are errno values.
saude::Retorno<int, int> abrir_por_caminho(const saude::linux_::Fontes& fontes,
                                           const std::string& caminho, bool sem_buffer,
                                           const std::optional<Chamador>& chamador,
                                           ChamadaOpenat2 openat2 = openat2_do_sistema);

}  // namespace leitor
