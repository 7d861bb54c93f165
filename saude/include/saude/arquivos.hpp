#pragma once
// The few file operations the program's own files need (the histories, the
// reports, the log-on entry), with failures as the Windows error codes the rest
// of the program speaks (2 not found, 3 path not found, 5 access denied, 112
// disk full...).
//
// Whoever can write into the data folder, or into the folders above it, can
// plant links, pipes and huge files there, and the program may run with raised
// rights: its own folders are reached one name at a time, following a link
// only where it is the person's own (see Pasta), and every operation then works
// inside the folder so reached, never writing through an existing name nor
// following a link at the end of one.
//
// What the program keeps is the person's alone, as an application-data folder
// is on Windows: the folders it makes are 0700 and its files 0600 whatever the
// umask, and a folder or file of theirs that an earlier version left open to
// others is brought to that when the program next writes there.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
// below `base`. The base is the person's (APPDATA, XDG_CONFIG_HOME...); every
// name below it is the program's. A folder the program shares with others
// (the autostart folder) is not `privada`: it is made as any folder, its mode
// is left as its owner keeps it, and nothing at its name is moved aside.
struct PastaPropria {
  std::filesystem::path base;
  std::filesystem::path propria;
  bool privada = true;
  std::filesystem::path caminho() const { return base / propria; }
};

// The person whose folder it is, as the platform knows them.
struct Dono;

// The person whose folder `base` is, when the program runs with rights beyond
// theirs on their behalf (root started with their environment, as `sudo -E`
// does): the owner of the base where it is a folder or a link (the link
// itself), else of the nearest folder that exists on its path. Nothing when
// that is whoever runs the program, root's own folder included.
std::shared_ptr<const Dono> outra_pessoa(const std::filesystem::path& base);

// Makes the whole process `pessoa` for good, every thread of it: their groups,
// group and user, then checks that all of it took and that root's rights
// cannot be had back. After a failure the process must not go on.
Retorno<Vazio, ErroSo> tornar_se(const Dono& pessoa);

// The same for a child process between fork and exec, about to start a
// program for the person: only async-signal-safe calls. False when any of it
// did not take.
bool tornar_se_no_filho(const Dono& pessoa) noexcept;

// One of the program's own folders, open: whatever is later planted at its
// name or above it, the operations given this handle stay inside it, with the
// rights of the person whose folder it is. Root acting for someone else (see
// outra_pessoa) does each operation with that person's own file-system rights
// on the thread doing it, so that what it makes is theirs and what they could
// not do is refused; root's disk access is not affected.
struct Pasta {
  Alca alca;
  std::shared_ptr<const Dono> dono;
};

// Opens the folder, one name at a time below the base. A link, at the base or
// at one of those names, is followed only when it belongs to the person (or
// to root) and leads to a folder that person owns; when root acts for someone
// else, the base it opens must be that person's. Fails when a name is missing
// (2), holds anything but a folder of the person's or holds someone else's
// link (3), or holds the person's own link that leads elsewhere, or the base
// is not theirs (5, or why it cannot be followed): a reader then finds nothing
// there. Changes nothing.
Retorno<Pasta, ErroSo> abrir_pasta(const PastaPropria& lugar);

// The same, making what is missing first: the base as any folder, the names
// below it 0700. Anything at one of those names that abrir_pasta neither
// follows nor refuses (a file, a pipe, someone else's link, someone else's
// folder, one an earlier version left as root among them) is moved aside as by
// por_de_lado, as it is, and a folder made in its place; the person's own link
// that leads elsewhere is an error, and nothing is made.
Retorno<Pasta, ErroSo> criar_pasta(const PastaPropria& lugar, uint64_t agora);

// The path of the open folder as the system names it now, links resolved: a
// path to hand to code that works by name.
Retorno<std::filesystem::path, ErroSo> caminho_real(const Pasta& pasta);

// The whole of a regular file of the person's of at most `limite` bytes, opened
// without following a link and without blocking. Nothing when the name holds
// something else: a link, a folder, a pipe, a socket, a device, a larger file
// or someone else's file, which the person's own rights must not read. An error
// when it cannot be opened or read, a missing file included. Changes nothing.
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

// Whether `nome` holds anything, unfollowed.
bool existe(const Pasta& pasta, std::string_view nome);

// Removes the file at `nome`, unfollowed; a missing one is no failure.
Retorno<Vazio, ErroSo> remover(const Pasta& pasta, std::string_view nome);

// Moves whatever `nome` holds, unfollowed, out of the way as
// <nome>.invalido-<agora>, or with -2, -3... after it when an earlier one of
// the same second has that name; never replaces anything.
Retorno<Vazio, ErroSo> por_de_lado(const Pasta& pasta, std::string_view nome, uint64_t agora);

// Removes the temporary files that `substituir` leaves behind for `nome` when
// its process dies before the rename: the person's regular files named exactly
// as it names them, nothing else. Only for a caller that knows no writer of `nome`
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
