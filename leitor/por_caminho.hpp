#pragma once
// What the helper opens for a path (the tools' --caminho). The helper runs
// with rights its caller lacks, so a path may name no more than a numbered
// disk could, plus the caller's own loop devices, on which the tests and the
// benchmarks run: anything else, a loop device over somebody else's file
// included, would hand out bytes the caller may not read.
#include <sys/types.h>

#include <optional>
#include <string>

#include "linux_sysfs.hpp"
#include "saude/retorno.hpp"

namespace leitor {

// The block device at `caminho` opened read-only (unbuffered when asked), for
// the user `chamador`: one of the disks the enumeration numbers, or a loop
// device whose backing file `chamador` owns. The path must lie under /dev/;
// any other is refused with EINVAL before the filesystem is looked at, so
// the answer never tells whether it exists. Failures are errno values.
saude::Retorno<int, int> abrir_por_caminho(const saude::linux_::Fontes& fontes,
                                           const std::string& caminho, bool sem_buffer,
                                           std::optional<uid_t> chamador);

// The user at the other end of the socket (SO_PEERCRED): whoever made it.
std::optional<uid_t> usuario_do_par(int soquete);

}  // namespace leitor
