#pragma once
// The log-on check: a desktop autostart entry (XDG) that starts this program
// with --verificar when the user's session starts. The entry is the only record
// of the switch's position; the program keeps nothing else about it.
#include <filesystem>
#include <optional>
#include <string>

#include "abridor.hpp"
#include "saude/plataforma.hpp"
#include "saude/retorno.hpp"

namespace app {

// <XDG_CONFIG_HOME or HOME/.config>/autostart/kestrune.desktop; nothing when
// neither variable holds an absolute path.
std::optional<std::filesystem::path> arquivo_de_inicio(const saude::Sistema& sistema);

// The entry that runs `programa` with --verificar. A path holding a control
// character (a line break would start a new key), invalid UTF-8 or a '%' (which
// GLib cannot start, however it is written) is refused with the reason; any
// other path is quoted and escaped so that the session starts exactly this
// file with exactly one argument.
saude::Retorno<std::string, std::string> entrada_de_inicio(const std::filesystem::path& programa);

// Whether the entry exists; false when that cannot be told. The autostart
// folder is reached as the data folder is (saude::arquivos::abrir_pasta): a
// link there that is not the person's own leads nowhere.
bool tarefa_agendada_existe(const saude::Sistema& sistema);

// Writes (ligar) or removes the entry, then answers whether it exists now. The
// errors are texts for the user: the program's path unknown, or the messages
// erro-criar-tarefa / erro-apagar-tarefa with the operating system's error. A
// root run acting for the person whose configuration folder it is does this
// with their rights (saude::arquivos::Pasta).
saude::Retorno<bool, std::string> aviso_ao_ligar(const saude::Sistema& sistema, Lancador& lancador,
                                                 bool ligar);

}  // namespace app
