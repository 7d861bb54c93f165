#pragma once
// The few file operations the program's own files need (the histories, the
// reports, the log-on entry), with failures as the Windows error codes the rest
// of the program speaks (2 not found, 3 path not found, 5 access denied, 112
// disk full...).
//
// Whoever can write into the data folder, or into the folders above it, can
// plant links, pipes and huge files there, and the program may run with raised
// rights: its own folders are reached one name at a time, never through a
// link, and every operation then works inside the folder so reached, never
// writing through an existing name nor following a link at the end of one.
//
// What the program keeps is the user's alone, as an application-data folder is
// on Windows: the folders it makes are 0700 and its files 0600 whatever the
// umask, and a folder or file of the user's own that an earlier version left
// open to others is brought to that when the program next opens it.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "saude/retorno.hpp"

namespace saude::arquivos {

// A handle of the system (a descriptor on Linux), closed by the destructor.
class Alca {
 public:
  Alca() = default;
  explicit Alca(intptr_t valor) : valor_(valor) {}
  Alca(Alca&& outra) noexcept : valor_(std::exchange(outra.valor_, -1)) {}
  Alca& operator=(Alca&& outra) noexcept {
    std::swap(valor_, outra.valor_);
    return *this;
  }
  Alca(const Alca&) = delete;
  Alca& operator=(const Alca&) = delete;
  ~Alca();

  intptr_t valor() const { return valor_; }

 private:
  intptr_t valor_ = -1;
};

// Where one of the program's own folders is: `propria`, one name or more,
// below `base`. The base is the user's (APPDATA, XDG_CONFIG_HOME...) and is
// taken as it is, links included; every name below it is the program's.
struct PastaPropria {
  std::filesystem::path base;
  std::filesystem::path propria;
  std::filesystem::path caminho() const { return base / propria; }
};

// One of the program's own folders, open: whatever is later planted at its
// name or above it, the operations given this handle stay inside it.
struct Pasta {
  Alca alca;
};

// Opens the folder, each name below the base without following a link. Fails
// when a name is missing (2) or holds anything but a folder, a link to one
// included (3): a reader then finds nothing there.
Retorno<Pasta, ErroSo> abrir_pasta(const PastaPropria& lugar);

// The same, making what is missing first: the base as any folder, the names
// below it 0700. Anything but a folder at one of those names, a link to one
// included, is moved aside as by por_de_lado and a folder made in its place.
Retorno<Pasta, ErroSo> criar_pasta(const PastaPropria& lugar, uint64_t agora);

// The whole of a regular file of at most `limite` bytes, opened without
// following a link and without blocking. Nothing when the name holds something
// else: a link, a folder, a pipe, a socket, a device or a larger file. An error
// when it cannot be opened or read, a missing file included.
Retorno<std::optional<std::string>, ErroSo> ler_arquivo_comum(const Pasta& pasta,
                                                              std::string_view nome, size_t limite);
// Whether an error says that the file or a folder on its path does not exist.
bool nao_existe(ErroSo erro);

// Puts `bytes` at `nome`: they go to a new temporary file of a unique name in
// the same folder, created exclusively, written and flushed to the medium,
// which is then renamed over `nome` (replacing a file or a link there, never
// writing through it), and the folder is flushed. A reader sees the previous
// file or the complete new one, even after a power cut. On failure the
// temporary file is removed and `nome` is untouched.
Retorno<Vazio, ErroSo> substituir(const Pasta& pasta, std::string_view nome,
                                  std::string_view bytes);

// For a file outside the program's folders (the log-on entry): its folder and
// the missing ones above it are made as any folder, then the file is replaced
// as above.
Retorno<Vazio, ErroSo> substituir(const std::filesystem::path& caminho, std::string_view bytes);

// Moves whatever `nome` holds, unfollowed, out of the way as
// <nome>.invalido-<agora>, or with -2, -3... after it when an earlier one of
// the same second has that name; never replaces anything.
Retorno<Vazio, ErroSo> por_de_lado(const Pasta& pasta, std::string_view nome, uint64_t agora);

// Removes the temporary files that `substituir` leaves behind for `nome` when
// its process dies before the rename: the regular files named exactly as it
// names them, nothing else. Only for a caller that knows no writer of `nome`
// is at work, such as the holder of its lock. Failures are ignored: a file
// that stays is tried again next time.
void remover_provisorios(const Pasta& pasta, std::string_view nome);

// An exclusive lock on a file, shared by every process of the machine, held
// while the object lives. Locks of one process taken through separate Trava
// objects exclude each other too.
struct Trava {
  Alca alca;
};

// Locks the file `nome`, created empty when missing, waiting while another
// holder keeps it, for at most `espera`: a planted holder must not stop the
// program for ever. Fails after that (1460, timeout). Anything but a regular
// file at the name (planted there, it would keep the lock from ever being
// taken) is first moved aside as by por_de_lado, unfollowed.
Retorno<Trava, ErroSo> travar(const Pasta& pasta, std::string_view nome, uint64_t agora,
                              std::chrono::milliseconds espera);

// For tests: a pause between creating the temporary file of `substituir` and
// writing it, to widen the window in which two writers overlap.
void pausar_antes_de_escrever(std::chrono::milliseconds pausa);

}  // namespace saude::arquivos
