// Root's run for someone else, split in two: the person's child does all the
// work, and root's parent only keeps the terminal it was started from. The
// person may trace and steer their own processes, so none of them may hold
// anything of root's: not its terminal (whoever holds a terminal can read what
// is typed there, and push input into it as its controlling process), not its
// session keyring, not its descriptors.
#include <fcntl.h>
#include <linux/close_range.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>

#include "dono_linux.hpp"
#include "linux_erros.hpp"
#include "saude/arquivos.hpp"
#include "saude/utf8.hpp"

namespace saude::arquivos {
namespace {

// The signals the parent passes on: those that end or steer a program. A
// terminal's Ctrl+C reaches the parent alone, the child having no terminal.
constexpr std::array kRepassados = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2};

// The child the parent's handlers pass the signals on to. Libraries may have
// started threads of their own before the split, so the signals are handled
// rather than blocked and read: whichever thread takes one passes it on.
std::atomic<pid_t> filho_vigiado{0};
static_assert(std::atomic<pid_t>::is_always_lock_free);

void repassar_sinal(int sinal) {
  const int erro = errno;
  ::kill(filho_vigiado.load(), sinal);
  errno = erro;
}

void repassar_sinais_a(pid_t filho) {
  filho_vigiado = filho;
  struct sigaction acao {};
  acao.sa_handler = repassar_sinal;
  acao.sa_flags = SA_RESTART;
  sigemptyset(&acao.sa_mask);
  for (int sinal : kRepassados) ::sigaction(sinal, &acao, nullptr);
  ::signal(SIGPIPE, SIG_IGN);
}

Falha<ErroSo> falha_de(int erro) {
  return falha(linux_::erro_do_errno(erro));
}

void escrever_tudo(int fd, std::string_view texto) {
  while (!texto.empty()) {
    const ssize_t n = ::write(fd, texto.data(), texto.size());
    if (n < 0 && errno == EINTR) continue;
    // A terminal that went away takes nothing more.
    if (n <= 0) return;
    texto.remove_prefix(static_cast<size_t>(n));
  }
}

// One of the child's outputs, relayed to the same one of the parent's.
struct Repasse {
  int de = -1;  // the pipe's reading end; -1 once it has ended
  int para = -1;
  std::string incompleto;  // the start of a character the next piece completes

  // Relays what there is to read; false at the pipe's end.
  bool repassar() {
    char bloco[4096];
    const ssize_t lidos = ::read(de, bloco, sizeof bloco);
    if (lidos < 0 && (errno == EINTR || errno == EAGAIN)) return true;
    if (lidos <= 0) {
      escrever_tudo(para, utf8::sem_controles(incompleto));
      return false;
    }
    incompleto.append(bloco, static_cast<size_t>(lidos));
    const size_t completo = incompleto.size() - utf8::inicio_incompleto(incompleto);
    escrever_tudo(para, utf8::sem_controles(std::string_view(incompleto).substr(0, completo)));
    incompleto.erase(0, completo);
    return true;
  }

  void fechar() {
    ::close(de);
    de = -1;
  }
};

// How a process that ended is told to the one that started the parent.
int codigo_de(int estado) {
  return WIFEXITED(estado) ? WEXITSTATUS(estado) : 128 + WTERMSIG(estado);
}

// What is left in a pipe once the child has ended: as much as the pipe holds.
constexpr int kLeiturasDoFim = 16;
// Without a descriptor for the child (a kernel before 5.3), how often the
// parent looks whether it has ended.
constexpr int kIntervaloSemPidfd = 100;

// Whether the child has ended, its status in `estado`.
bool terminou(pid_t filho, int& estado) {
  return ::waitpid(filho, &estado, WNOHANG) == filho;
}

// The parent's whole life after the split: relays the child's output, passes
// the signals on, and ends as the child did. Once the child has ended, what is
// already in its pipes is relayed and nothing more: a process it left behind
// that still holds them is not waited for.
[[noreturn]] void vigiar(pid_t filho, std::array<Repasse, 2> repasses) {
  repassar_sinais_a(filho);
  const int processo = static_cast<int>(::syscall(SYS_pidfd_open, filho, 0));
  int estado = 0;
  bool fim = false;
  for (int leituras_do_fim = 0; leituras_do_fim < kLeiturasDoFim; leituras_do_fim += fim) {
    fim = fim || terminou(filho, estado);
    if (fim && repasses[0].de < 0 && repasses[1].de < 0) break;
    std::array<pollfd, 3> vistos = {pollfd{repasses[0].de, POLLIN, 0},
                                    pollfd{repasses[1].de, POLLIN, 0},
                                    pollfd{fim ? -1 : processo, POLLIN, 0}};
    const int espera = fim ? 0 : processo >= 0 ? -1 : kIntervaloSemPidfd;
    const int prontos = ::poll(vistos.data(), vistos.size(), espera);
    if (prontos < 0 && errno == EINTR) continue;
    if (prontos < 0 || (prontos == 0 && fim)) break;
    for (size_t i = 0; i < repasses.size(); ++i) {
      if (vistos[i].revents != 0 && !repasses[i].repassar()) repasses[i].fechar();
    }
  }
  while (!fim) {
    const pid_t visto = ::waitpid(filho, &estado, 0);
    if (visto < 0 && errno != EINTR) ::_exit(1);
    fim = visto == filho;
  }
  ::_exit(codigo_de(estado));
}

// Every descriptor from 3 on closed: the child keeps none of root's.
void fechar_a_partir_de_3() {
  if (::syscall(SYS_close_range, 3u, ~0u, 0u) == 0) return;
  const long maximo = ::sysconf(_SC_OPEN_MAX);
  for (int fd = 3; fd < maximo; ++fd) ::close(fd);
}

// The child's part before it goes on with the run: standard input from
// /dev/null, its output on the pipes, a session of its own without a
// terminal, the person for good, and an end of its own when root's parent
// ends.
Retorno<Vazio, ErroSo> preparar_o_filho(const Dono& pessoa, int saida, int erro, pid_t pai) {
  const int nulo = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (nulo < 0 || ::dup2(nulo, STDIN_FILENO) < 0 || ::dup2(saida, STDOUT_FILENO) < 0 ||
      ::dup2(erro, STDERR_FILENO) < 0) {
    return falha_de(errno);
  }
  fechar_a_partir_de_3();
  if (::setsid() < 0) return falha_de(errno);
  auto feito = tornar_se(pessoa);
  if (!feito) return feito;
  // Set after the change of ids, which clears it.
  if (::prctl(PR_SET_PDEATHSIG, SIGTERM) != 0) return falha_de(errno);
  if (::getppid() != pai) return falha_de(ESRCH);
  return Vazio{};
}

}  // namespace

Retorno<Vazio, ErroSo> seguir_como_a_pessoa() {
  const auto pessoa = outra_pessoa();
  if (!pessoa) return Vazio{};
  int saida[2], erro[2];
  if (::pipe2(saida, O_CLOEXEC) != 0) return falha_de(errno);
  if (::pipe2(erro, O_CLOEXEC) != 0) {
    const int e = errno;
    ::close(saida[0]), ::close(saida[1]);
    return falha_de(e);
  }
  const pid_t pai = ::getpid();
  std::fflush(nullptr);
  const pid_t filho = ::fork();
  if (filho == 0) return preparar_o_filho(*pessoa, saida[1], erro[1], pai);
  const int e = errno;
  ::close(saida[1]), ::close(erro[1]);
  if (filho < 0) {
    ::close(saida[0]), ::close(erro[0]);
    return falha_de(e);
  }
  vigiar(filho, {Repasse{saida[0], STDOUT_FILENO, {}}, Repasse{erro[0], STDERR_FILENO, {}}});
}

}  // namespace saude::arquivos
