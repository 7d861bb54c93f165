#pragma once
// Starting programs, and handing a run over to the person it is for, without
// lending them anything of root's. The person may trace and steer their own
// processes, so none of them may hold root's terminal (whoever holds it can
// read what is typed there, and push input into it as its controlling
// process), root's session keyring or root's descriptors.
#include <sys/types.h>

#include <filesystem>

#include "saude/arquivos.hpp"
#include "saude/retorno.hpp"

namespace saude::processos {

// How a child process between fork and exec starts its program.
struct Partida {
  // Where its standard output and error go; /dev/null when -1. Its standard
  // input is always /dev/null.
  int saida = -1;
  int erro = -1;
  // The person it runs as for good, with nothing of root's; whoever forked
  // it when null.
  const arquivos::Dono* pessoa = nullptr;
  // The process that forked it, when it must end with it; 0 otherwise.
  pid_t pai = 0;
  // The end of a pipe on which an error before the exec is told.
  int aviso = -1;
};

// Starts `programa` in the calling child process, between fork and exec: in a
// session of its own with no terminal, its streams as `partida` says and no
// other descriptor of the parent's after the exec. Only async-signal-safe
// calls. On a failure before the exec its error number goes to the pipe and
// the child ends.
[[noreturn]] void executar_no_filho(const char* programa, char* const argv[],
                                    const Partida& partida) noexcept;

// The error number the child told on the reading end of its pipe before its
// exec, or 0 when the exec closed the pipe without a word.
int erro_antes_do_exec(int aviso);

// The parent's side of the split, for `filho`, a child of the calling process
// forked while SIGCHLD was not ignored, whose standard output and error come
// on the pipes read at `saida` and `erro`: relays them to its own with control
// characters dropped (for the encoding of the locale its environment names),
// passes on the signals it gets through the child's pidfd, and ends with the
// child's exit code once the child has ended; a stop is no end. Never returns.
[[noreturn]] void vigiar(pid_t filho, int saida, int erro);

// Hands the rest of the run to the person when root runs for someone else
// (arquivos::outra_pessoa); changes nothing otherwise. The process splits in
// two. The child becomes the person for good (their groups, group and user,
// checked, root's out of reach, a session keyring of its own) in a session of
// its own with no terminal, standard input /dev/null, its output on pipes and
// no other descriptor, and starts `programa` afresh with `argv`: a new image,
// with nothing of threads that libraries may have started here. The parent
// stays root's where it was started: it relays the child's output with control
// characters dropped, passes on the signals it gets, ends with the child's exit
// code and never returns, so that nothing of the person's can reach its
// terminal once the child has ended. An error when the split or the start
// failed: the process must not go on.
Retorno<Vazio, ErroSo> seguir_como_a_pessoa(const std::filesystem::path& programa,
                                            char* const argv[]);

}  // namespace saude::processos
