#pragma once
// The one place that decides where the program keeps its own files: the disk
// histories (`historico`) and the health reports (`relatorios`).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "saude/arquivos.hpp"
#include "saude/plataforma.hpp"
#include "saude/retorno.hpp"

namespace app {

// The user's configuration folder: XDG_CONFIG_HOME, else .config in the home
// folder (saude::pasta_pessoal); only absolute paths count, so that nothing
// depends on the folder the program was started from. Nothing when there is
// neither.
std::optional<std::filesystem::path> pasta_de_configuracao(const saude::Sistema& sistema);

// <base>/Talvenor/Kestrune, the base being APPDATA, else the configuration
// folder; an empty or relative APPDATA is not used. When there is no base at
// all the answer is relative and the file helpers refuse its empty base.
// Reads the environment anew on every call, looks at nothing on disk and
// creates nothing: the writers create what they need.
std::filesystem::path pasta_dados(const saude::Sistema& sistema);

// The data folder's subfolder `nome` as the file helpers reach it: the base as
// it is, then Talvenor, Kestrune and `nome`, none of them through a link.
saude::arquivos::PastaPropria subpasta_de_dados(const saude::Sistema& sistema,
                                                std::string_view nome);

// The window and the log-on check started with root's rights: first the
// folders the run works in (the data folder's base and the configuration
// folder) must be the person's it is for (saude::arquivos::conferir_base), then,
// when that is someone else, `programa` runs again with `argv` as theirs,
// carrying nothing of root's, while this process only relays and never
// returns (saude::processos::seguir_como_a_pessoa). Nothing changes in a
// person's own run. The error is the reason, in a line; the process must not
// go on after it.
saude::Retorno<saude::Vazio, std::string> assumir_a_pessoa(const saude::Sistema& sistema,
                                                           const std::filesystem::path& programa,
                                                           char* const argv[]);

}  // namespace app
