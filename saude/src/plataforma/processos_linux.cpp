// The process operations of saude/processos.hpp on Linux.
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
#include "saude/processos.hpp"
#include "saude/utf8.hpp"

namespace saude::processos {
namespace {

using arquivos::Dono;

Falha<ErroSo> falha_de(int erro) {
  return falha(linux_::erro_do_errno(erro));
}

// Every descriptor from 3 on is closed by the exec.
void fechar_ao_executar_a_partir_de_3() {
  if (::syscall(SYS_close_range, 3u, ~0u, CLOSE_RANGE_CLOEXEC) == 0) return;
  const long maximo = ::sysconf(_SC_OPEN_MAX);
  for (int fd = 3; fd < maximo; ++fd) ::fcntl(fd, F_SETFD, FD_CLOEXEC);
}

[[noreturn]] void avisar_e_sair(int aviso, int erro) {
  (void)!::write(aviso, &erro, sizeof erro);
  ::_exit(127);
}

// The child's standard streams: input from /dev/null, the others where
// `partida` says.
bool dirigir_fluxos(const Partida& partida) {
  const int nulo = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  return nulo >= 0 && ::dup2(nulo, STDIN_FILENO) >= 0 &&
         ::dup2(partida.saida >= 0 ? partida.saida : nulo, STDOUT_FILENO) >= 0 &&
         ::dup2(partida.erro >= 0 ? partida.erro : nulo, STDERR_FILENO) >= 0;
}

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
// parent looks whether it has ended, in milliseconds.
constexpr int kIntervaloSemPidfd = 100;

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
    fim = fim || ::waitpid(filho, &estado, WNOHANG) == filho;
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

// Two pipes for the child's output and one for its word before the exec,
// all closed on exec; nothing when any could not be made.
struct Canos {
  int saida[2] = {-1, -1};
  int erro[2] = {-1, -1};
  int aviso[2] = {-1, -1};

  bool abrir() {
    return ::pipe2(saida, O_CLOEXEC) == 0 && ::pipe2(erro, O_CLOEXEC) == 0 &&
           ::pipe2(aviso, O_CLOEXEC) == 0;
  }
  void fechar_escritas() {
    for (int* cano : {saida, erro, aviso}) ::close(cano[1]), cano[1] = -1;
  }
  void fechar_tudo() {
    for (int* cano : {saida, erro, aviso}) {
      for (int i : {0, 1}) {
        if (cano[i] >= 0) ::close(cano[i]);
      }
    }
  }
};

}  // namespace

void executar_no_filho(const char* programa, char* const argv[], const Partida& partida) noexcept {
  const Recomeco* pessoa = partida.pessoa;
  if (pessoa && !arquivos::tornar_se_no_filho(pessoa->pessoa())) {
    avisar_e_sair(partida.aviso, EPERM);
  }
  // Entered as them: a folder only root may enter is no place of theirs.
  if (pessoa && ::chdir(pessoa->pasta()) != 0 && ::chdir("/") != 0) {
    avisar_e_sair(partida.aviso, errno);
  }
  // Set after the change of ids, which clears it.
  if (partida.pai != 0 && (::prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || ::getppid() != partida.pai)) {
    avisar_e_sair(partida.aviso, ESRCH);
  }
  sigset_t nenhum;
  sigemptyset(&nenhum);
  ::sigprocmask(SIG_SETMASK, &nenhum, nullptr);
  if (::setsid() < 0 || !dirigir_fluxos(partida)) avisar_e_sair(partida.aviso, errno);
  fechar_ao_executar_a_partir_de_3();
  ::execve(programa, argv, pessoa ? pessoa->ambiente() : environ);
  avisar_e_sair(partida.aviso, errno);
}

int erro_antes_do_exec(int aviso) {
  int erro = 0;
  ssize_t lidos;
  while ((lidos = ::read(aviso, &erro, sizeof erro)) < 0 && errno == EINTR) {
  }
  return lidos == sizeof erro ? erro : 0;
}

Retorno<Vazio, ErroSo> seguir_como_a_pessoa(const std::filesystem::path& programa,
                                            char* const argv[]) {
  const auto pessoa = recomeco_de_outra_pessoa();
  if (!pessoa) return Vazio{};
  Canos canos;
  if (!canos.abrir()) {
    const int e = errno;
    canos.fechar_tudo();
    return falha_de(e);
  }
  const pid_t pai = ::getpid();
  std::fflush(nullptr);
  const pid_t filho = ::fork();
  if (filho == 0) {
    executar_no_filho(programa.c_str(), argv,
                      {canos.saida[1], canos.erro[1], pessoa.get(), pai, canos.aviso[1]});
  }
  const int e = errno;
  canos.fechar_escritas();
  const int erro = filho < 0 ? e : erro_antes_do_exec(canos.aviso[0]);
  if (erro != 0) {
    if (filho > 0) ::waitpid(filho, nullptr, 0);
    canos.fechar_tudo();
    return falha_de(erro);
  }
  ::close(canos.aviso[0]);
  vigiar(filho,
         {Repasse{canos.saida[0], STDOUT_FILENO, {}}, Repasse{canos.erro[0], STDERR_FILENO, {}}});
}

}  // namespace saude::processos
