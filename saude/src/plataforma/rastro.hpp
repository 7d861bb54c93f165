#pragma once
// A trace of the device traffic, so that a test or a developer can see which
// requests were sent, in which order, and that every handle was closed before
// the next device was touched. One JSON object per line:
//   {"op":"abrir","caminho":"\\\\.\\PhysicalDrive0","acesso":0,"resultado":0}
//   {"op":"controlar","caminho":…,"codigo":2954240,"nome":"descritor","resultado":0,"bytes":1024}
//   {"op":"fechar","caminho":…}
// `resultado` is 0 or the Windows error code; an ATA request also names its
// command ("comando":"dados", "limites", "identify", "status", or "outro" for
// any other task file). Reads are not traced: a surface test makes millions.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "saude/plataforma.hpp"

namespace saude {

// Receives one line, without its line break.
using EscreverLinha = std::function<void(std::string_view linha)>;

// `base`, its devices traced into `escrever`.
std::unique_ptr<Plataforma> com_rastro(std::unique_ptr<Plataforma> base, EscreverLinha escrever);
// The same, the lines written to `arquivo` (created or emptied first).
Retorno<std::unique_ptr<Plataforma>, std::string> com_rastro_em_arquivo(
    std::unique_ptr<Plataforma> base, const std::string& arquivo);

}  // namespace saude
