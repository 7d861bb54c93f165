#pragma once
// The one place that decides where the program keeps its own files: the disk
// histories (`historico`) and the health reports (`relatorios`).
#include <filesystem>
#include <string_view>

#include "saude/arquivos.hpp"
#include "saude/plataforma.hpp"

namespace app {

// <base>/Talvenor/Kestrune, the base being APPDATA, else XDG_CONFIG_HOME, else
// HOME with .config, else the current folder; a variable set to an empty value
// counts as set. Reads the environment anew on every call, looks at nothing on
// disk and creates nothing: the writers create what they need.
std::filesystem::path pasta_dados(const saude::Sistema& sistema);

// The data folder's subfolder `nome` as the file helpers reach it: the base as
// it is, then Talvenor, Kestrune and `nome`, none of them through a link.
saude::arquivos::PastaPropria subpasta_de_dados(const saude::Sistema& sistema,
                                                std::string_view nome);

}  // namespace app
