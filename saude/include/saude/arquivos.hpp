#pragma once
// The few file operations the program's own files need (the history, the
// reports, the log-on entry), with failures as the Windows error codes the rest
// of the program speaks (2 not found, 3 path not found, 5 access denied, 112
// disk full...).
//
// Whoever can write into the data folder can plant links, pipes and huge files
// in it, and the program may run with raised rights: nothing here writes
// through an existing name or follows a link at the end of a path.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "saude/retorno.hpp"

namespace saude::arquivos {

// The whole of a regular file of at most `limite` bytes, opened without
// following a link and without blocking. Nothing when the name holds something
// else: a link, a folder, a pipe, a socket, a device or a larger file. An error
// when it cannot be opened or read, a missing file included.
Retorno<std::optional<std::string>, ErroSo> ler_arquivo_comum(const std::filesystem::path& caminho,
                                                              size_t limite);
// Whether an error says that the file or a folder on its path does not exist.
bool nao_existe(ErroSo erro);

// Whether the name holds something other than a regular file: a link (not
// followed), a folder, a pipe, a socket or a device. False when it is missing
// or cannot be looked at.
bool outra_coisa_que_arquivo(const std::filesystem::path& caminho);

// The folder and its missing parents; an existing folder is success.
Retorno<Vazio, ErroSo> criar_pastas(const std::filesystem::path& pasta);

// Puts `bytes` at `caminho`: they go to a new temporary file of a unique name
// in the same folder, created exclusively, written and flushed to the medium,
// which is then renamed over `caminho` (replacing a file or a link there, never
// writing through it), and the folder is flushed. A reader sees the previous
// file or the complete new one, even after a power cut. On failure the
// temporary file is removed and `caminho` is untouched.
Retorno<Vazio, ErroSo> substituir(const std::filesystem::path& caminho, std::string_view bytes);

// Renames `de` to `para` unless something already has that name; answers
// whether it renamed. A link at `de` is renamed itself, never followed.
Retorno<bool, ErroSo> renomear_sem_substituir(const std::filesystem::path& de,
                                              const std::filesystem::path& para);

// Removes the temporary files that `substituir` leaves behind for `caminho`
// when its process dies before the rename: the regular files named exactly as
// it names them, nothing else. Only for a caller that knows no writer of
// `caminho` is at work, such as the holder of its lock. Failures are ignored:
// a file that stays is tried again next time.
void remover_provisorios(const std::filesystem::path& caminho);

// An exclusive lock on a file, shared by every process of the machine; the
// destructor releases it. Locks of one process taken through separate Trava
// objects exclude each other too.
class Trava {
 public:
  Trava() = default;
  explicit Trava(intptr_t alca) : alca_(alca) {}
  Trava(Trava&& outra) noexcept : alca_(outra.alca_) { outra.alca_ = -1; }
  Trava& operator=(Trava&& outra) noexcept;
  Trava(const Trava&) = delete;
  Trava& operator=(const Trava&) = delete;
  ~Trava();

 private:
  intptr_t alca_ = -1;
};

// Locks the file `caminho`, created empty when missing (never through a link),
// waiting while another holder keeps it, for at most `espera`: a planted
// holder must not stop the program for ever. Fails after that (1460, timeout),
// or when the name holds something other than a regular file.
Retorno<Trava, ErroSo> travar(const std::filesystem::path& caminho,
                              std::chrono::milliseconds espera);
// The same lock on an existing folder.
Retorno<Trava, ErroSo> travar_pasta(const std::filesystem::path& pasta,
                                    std::chrono::milliseconds espera);

// For tests: a pause between creating the temporary file of `substituir` and
// writing it, to widen the window in which two writers overlap.
void pausar_antes_de_escrever(std::chrono::milliseconds pausa);

}  // namespace saude::arquivos
