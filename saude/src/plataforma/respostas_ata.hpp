#pragma once
// How a simulated ATA disk answers the ATA commands (smart, status, ata, scsi16,
// scsi12): each request must be laid out exactly as the engine must send it, so
// that a mistake in an encoder shows as error 87 rather than as a wrong reading;
// the reply comes from the disk's pages in the Windows layout, through the
// transports the disk answers on.
#include <string_view>

#include "maquina.hpp"
#include "respostas_windows.hpp"

namespace saude::simulada {

// The handler of an ATA command request by its name (pedidos::nome); nothing
// for other requests.
const respostas::Tratador<Disco>* tratador_ata(std::string_view nome);

}  // namespace saude::simulada
