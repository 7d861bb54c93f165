#pragma once
// The health reading of one disk of the scan: re-open it with read and write
// access, read it as NVMe or ATA, and put the reason into words when nothing
// could be read.
#include "saude/plataforma.hpp"
#include "saude/registros.hpp"

namespace saude {

// Never fails: a disk that cannot be opened or read gives a Leitura without
// data, with its reason and `sem_dados` in the current language. Reading an ATA
// disk may complete `disco` from its identity data. The handle is closed before
// this returns.
Leitura ler_disco(Dispositivos& dispositivos, Disco& disco);

}  // namespace saude
