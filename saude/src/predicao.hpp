#pragma once
// The storage stack's own failure prediction: the last word on a disk whose
// health data could not be read, for ATA and NVMe disks alike.
#include <optional>

#include "saude/plataforma.hpp"

namespace saude {

// True when the stack predicts a failure; nothing when it does not answer.
std::optional<bool> predicao_de_falha(Dispositivo& dispositivo);

}  // namespace saude
