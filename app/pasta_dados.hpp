#pragma once
// The one place that decides where the program keeps its own files: the disk
// histories (`historico`) and the health reports (`relatorios`).
#include <filesystem>
#include <memory>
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

// The person the data folder belongs to, when the program runs as root for
// them (started with their environment, as `sudo -E` does); nothing when it
// runs as that person already, root with a folder of its own included.
std::shared_ptr<const saude::arquivos::Dono> pessoa_dos_dados(const saude::Sistema& sistema);

// The window and the log-on check never act for someone else with root's
// rights: started as root for a person, the whole process becomes that person
// for good, before anything else, and then runs as their own run would (disks
// through the reader helper, the web view, the opener and the log-on entry
// theirs). Answers whether it changed; an error when it could not, after which
// the process must not go on.
saude::Retorno<bool, saude::ErroSo> tornar_se_dono_dos_dados(const saude::Sistema& sistema);

}  // namespace app
