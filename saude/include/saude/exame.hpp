#pragma once
// The engine's one entry for reading disks: find every physical disk, read its
// identity and health, judge the reading against the disk's history, record it
// when asked, and hand back one exam record per disk.
#include <vector>

#include "saude/arquivos.hpp"
#include "saude/plataforma.hpp"
#include "saude/registros.hpp"

namespace saude {

// One Exame per disk, system disk first, then by disk number. With `gravar`
// each reading that yielded data is recorded in its history file under
// `pasta_historico`. Never fails: a device problem becomes the reason inside
// its record, a reading that could not be recorded says why in its record's
// `erro_ao_gravar` and is not counted in `leituras`. Runs on the caller's thread.
std::vector<Exame> examinar_discos(Plataforma& plataforma,
                                   const arquivos::PastaPropria& pasta_historico, bool gravar);

}  // namespace saude
