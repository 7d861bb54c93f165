#pragma once
// The few file operations the program's own files need (the history, the
// reports, the log-on entry), with failures as the Windows error codes the rest
// of the program speaks (2 not found, 3 path not found, 5 access denied, 112
// disk full...).
#include <filesystem>
#include <string>
#include <string_view>

#include "saude/retorno.hpp"

namespace saude::arquivos {

// The whole file as bytes.
Retorno<std::string, ErroSo> ler_tudo(const std::filesystem::path& caminho);
// Whether an error says that the file or a folder on its path does not exist.
bool nao_existe(ErroSo erro);

// The folder and its missing parents; an existing folder is success.
Retorno<Vazio, ErroSo> criar_pastas(const std::filesystem::path& pasta);
// Creates or truncates the file, writes every byte and flushes them to the
// medium before returning, so that a rename after it never publishes an empty
// or partial file after a power cut.
Retorno<Vazio, ErroSo> gravar_e_sincronizar(const std::filesystem::path& caminho,
                                            std::string_view bytes);
// Renames `de` to `para`, replacing `para` if it exists, and flushes the folder
// so that the new name survives a power cut.
Retorno<Vazio, ErroSo> renomear(const std::filesystem::path& de, const std::filesystem::path& para);

}  // namespace saude::arquivos
