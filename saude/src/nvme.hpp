#pragma once
// Health of an NVMe disk: the SMART / Health Information log page (02h), asked
// for through the storage stack's protocol-specific property query.
#include <cstdint>
#include <optional>
#include <span>

#include "saude/plataforma.hpp"
#include "saude/registros.hpp"

namespace saude {

// The log page as `nvme`; when the stack does not deliver it, the stack's
// failure prediction and the reason motivo-nvme-driver. Never fails;
// `sem_dados` stays empty.
Leitura ler_saude_nvme(Dispositivo& dispositivo);

// The health block of a 560-byte query reply; nothing when the reply does not
// hold a complete 512-byte page.
std::optional<SaudeNvme> saude_nvme_da_pagina(std::span<const uint8_t> resposta);

}  // namespace saude
