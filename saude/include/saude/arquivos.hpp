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
#include <functional>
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

// The person a run is for, as the platform knows them.
struct Dono;

// Who this run is for, decided once per process at the first call, before any
// folder work, and then the same for every thread (a forked child that has
// since changed its user decides anew): whoever runs the program or, when that
// is root, the owner of its home folder (HOME as the system follows it; else,
// unset or unusable, the running user's home from the user database). A
// person cannot make a folder of root's their home, while whatever is inside
// it they can rename: what they put there never decides. A root run is root's
// own when that home is root's, the person's otherwise.
std::shared_ptr<const Dono> pessoa_da_execucao();

// That person, when root runs for someone else; nothing otherwise.
std::shared_ptr<const Dono> outra_pessoa();

// Whether the run may work in `base`: in a run with root's rights, only when
// it is missing or the person's (5, access denied, otherwise), as every folder
// operation then checks; always in a person's own run. Changes nothing.
Retorno<Vazio, ErroSo> conferir_base(const std::filesystem::path& base);

// One of the program's own folders, open: whatever is later planted at its
// name or above it, the operations given this handle stay inside it, with the
// rights of the person the run is for. Root acting for someone else (see
// outra_pessoa) does each operation with that person's own file-system rights
// on the thread doing it, so that what it makes is theirs and what they could
// not do is refused; root's disk access is not affected.
struct Pasta {
  Alca alca;
  std::shared_ptr<const Dono> dono;
};

// Opens the folder, one name at a time below the base. A link, at the base
// or at one of those names, is followed only when it belongs to the person
// (or to root) and leads to a folder that person owns; in a run with root's
// rights the base it opens must be the person's, root's own run included. An
// empty base is none (3). Fails when a name is missing (2), holds anything but
// a folder of the person's or holds someone else's link (3), or holds the
// person's own link that leads elsewhere, or the base is not theirs (5, or why
// it cannot be followed): a reader then finds nothing there. Changes nothing.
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
// file or the complete new one, even after a power cut. The writer holds the
// temporary file's lock until the rename is done (see remover_provisorios).
// On failure the temporary file is removed and `nome` is untouched.
Retorno<Vazio, ErroSo> substituir(const Pasta& pasta, std::string_view nome,
                                  std::string_view bytes);

// Puts `bytes` in a new file, as substituir does, but never in place of
// anything: when `nome` is taken (by a file, a link, anything), the new file
// is named with -2, -3... before its extension ("a-2.html"), the first name
// free. Each name is claimed in one step, so that writers at once, in any
// processes, each get a name of their own. Answers the name written.
Retorno<std::string, ErroSo> gravar_novo(const Pasta& pasta, std::string_view nome,
                                         std::string_view bytes);

// Whether `nome` holds anything, unfollowed.
bool existe(const Pasta& pasta, std::string_view nome);

// Removes the file at `nome`, unfollowed; a missing one is no failure.
Retorno<Vazio, ErroSo> remover(const Pasta& pasta, std::string_view nome);

// Moves whatever `nome` holds, unfollowed, out of the way as
// <nome>.invalido-<agora>, or with -2, -3... after it when an earlier one of
// the same second has that name; never replaces anything.
Retorno<Vazio, ErroSo> por_de_lado(const Pasta& pasta, std::string_view nome, uint64_t agora);

// Removes the temporary files that `substituir` and `gravar_novo` leave
// behind when their process dies before the rename, for every file whose
// name ends in `fim` (a whole name, or an extension such as ".html"): the
// person's regular files named exactly as they name them and that no writer
// holds, nothing else. A writer at work, up to its rename, is never touched. Failures are ignored:
// a file that stays is tried again next time.
void remover_provisorios(const Pasta& pasta, std::string_view fim);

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

// For tests: a pause between creating the temporary file of `substituir` or
// `gravar_novo` and writing it, to widen the window in which two writers overlap.
void pausar_antes_de_escrever(std::chrono::milliseconds pausa);

// For tests: `gancho` runs in every writer of substituir and gravar_novo once
// its temporary file is written and flushed, before it is put in place, as
// another writer's work could happen there; none when empty.
void antes_de_por_no_lugar(std::function<void()> gancho);

}  // namespace saude::arquivos
