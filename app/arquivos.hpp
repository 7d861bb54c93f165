#pragma once
// The command layer's own file writes: the reports and the log-on entry. Errors
// are the operating-system error texts the commands answer.
#include <filesystem>
#include <string>
#include <string_view>

#include "saude/retorno.hpp"

namespace app {

// The folder with its missing parents; a folder that exists is success.
saude::Retorno<saude::Vazio, std::string> criar_pastas(const std::filesystem::path& pasta);
// Creates the file or truncates it, then writes every byte.
saude::Retorno<saude::Vazio, std::string> gravar_arquivo(const std::filesystem::path& caminho,
                                                         std::string_view bytes);

}  // namespace app
