// The process operations of saude/processos.hpp on Linux.
#include <fcntl.h>
#include <langinfo.h>
#include <linux/close_range.h>
#include <locale.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "dono_linux.hpp"
#include "linux_erros.hpp"
#include "saude/processos.hpp"
#include "saude/utf8.hpp"

namespace saude::processos {
namespace {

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

// Where the parent's handlers pass the signals on. Libraries may have started
// threads of their own before the split, so the signals are handled rather
// than blocked and read: whichever thread takes one passes it on. Through the
// child's pidfd a signal can reach the child alone, however long after its
// end; by pid (a kernel without pidfds) only while the child is unreaped, so
// it is reaped once no handler is passing one on.
std::atomic<int> pidfd_vigiado{-1};
std::atomic<pid_t> filho_vigiado{0};
std::atomic<int> repasses_em_curso{0};
static_assert(std::atomic<pid_t>::is_always_lock_free && std::atomic<int>::is_always_lock_free);

void repassar_sinal(int sinal) {
  const int erro = errno;
  ++repasses_em_curso;
  if (const int processo = pidfd_vigiado.load(); processo >= 0) {
    ::syscall(SYS_pidfd_send_signal, processo, sinal, nullptr, 0);
  } else if (const pid_t filho = filho_vigiado.load(); filho > 0) {
    ::kill(filho, sinal);
  }
  --repasses_em_curso;
  errno = erro;
}

void repassar_sinais_a(pid_t filho) {
  filho_vigiado = filho;
  pidfd_vigiado = static_cast<int>(::syscall(SYS_pidfd_open, filho, 0));
  struct sigaction acao {};
  acao.sa_handler = repassar_sinal;
  acao.sa_flags = SA_RESTART;
  sigemptyset(&acao.sa_mask);
  for (int sinal : kRepassados) ::sigaction(sinal, &acao, nullptr);
  ::signal(SIGPIPE, SIG_IGN);
}

// From here on no signal is passed on, and none is on its way.
void parar_de_repassar() {
  pidfd_vigiado = -1;
  filho_vigiado = 0;
  while (repasses_em_curso.load() != 0) ::sched_yield();
}

// The writing end of a pipe that gets a byte whenever a child of the parent
// changes state, so that the relay wakes for a stop as for an end, whichever
// thread takes the SIGCHLD.
std::atomic<int> aviso_de_filho{-1};

void avisar_mudanca(int) {
  const int erro = errno;
  (void)!::write(aviso_de_filho.load(), "", 1);
  errno = erro;
}

// The reading end of that pipe, the handler in place; -1 when there is none.
// No SA_NOCLDSTOP: it would hold back the word of a stop under tracing too.
int avisar_das_mudancas() {
  int cano[2];
  if (::pipe2(cano, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
  aviso_de_filho = cano[1];
  struct sigaction acao {};
  acao.sa_handler = avisar_mudanca;
  acao.sa_flags = SA_RESTART;
  sigemptyset(&acao.sa_mask);
  ::sigaction(SIGCHLD, &acao, nullptr);
  // Should every other thread block it, this one still takes it.
  sigset_t sinais;
  sigemptyset(&sinais);
  sigaddset(&sinais, SIGCHLD);
  ::pthread_sigmask(SIG_UNBLOCK, &sinais, nullptr);
  return cano[0];
}

void esvaziar(int fd) {
  char bloco[64];
  while (::read(fd, bloco, sizeof bloco) > 0) {
  }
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
  utf8::Codificacao codificacao = utf8::Codificacao::utf8;  // of the terminal at `para`
  std::string incompleto;  // the start of a character the next piece completes

  // Relays what there is to read; false at the pipe's end.
  bool repassar() {
    char bloco[4096];
    const ssize_t lidos = ::read(de, bloco, sizeof bloco);
    if (lidos < 0 && (errno == EINTR || errno == EAGAIN)) return true;
    if (lidos <= 0) {
      escrever_tudo(para, utf8::sem_controles(incompleto, codificacao));
      return false;
    }
    incompleto.append(bloco, static_cast<size_t>(lidos));
    const size_t completo = incompleto.size() - utf8::inicio_incompleto(incompleto);
    escrever_tudo(
        para, utf8::sem_controles(std::string_view(incompleto).substr(0, completo), codificacao));
    incompleto.erase(0, completo);
    return true;
  }

  void fechar() {
    ::close(de);
    de = -1;
  }
};

// How root's terminal reads bytes, as the locale root's environment names
// says. Asked without setting the process's locale, which threads of
// libraries may be reading; a locale that cannot be had counts as 8-bit, the
// stricter filter.
utf8::Codificacao codificacao_do_terminal() {
  const locale_t local = ::newlocale(LC_CTYPE_MASK, "", locale_t{});
  if (local == locale_t{}) return utf8::Codificacao::oito_bits;
  const bool em_utf8 = std::string_view(::nl_langinfo_l(CODESET, local)) == "UTF-8";
  ::freelocale(local);
  return em_utf8 ? utf8::Codificacao::utf8 : utf8::Codificacao::oito_bits;
}

// The child's exit code once it has ended, or nothing while it runs: with
// `espera` 0, once something changes; with WNOHANG, at once. The child is
// left unreaped, so that its pid stays its own while a signal may still be
// passed on to it.
//
// A stop is never an end. The person may make the parent their tracer
// (PTRACE_TRACEME) and then stop; waitid tells a tracer of such a stop
// whatever it asked for. The parent never chose to trace, so it lets go at
// once, handing back the signal the stop was for, so that the child goes on
// with it untraced, and nothing it does makes the parent act on it.
std::optional<int> fim_do_filho(pid_t filho, int espera) {
  for (;;) {
    siginfo_t visto{};
    if (::waitid(P_ALL, 0, &visto, WEXITED | WNOWAIT | __WALL | espera) != 0) {
      if (errno == EINTR) continue;
      // Nothing left to wait for (ECHILD): the child is gone, and its code
      // with it.
      return 1;
    }
    if (visto.si_pid == 0) return std::nullopt;
    if (visto.si_code == CLD_TRAPPED) {
      // One that cannot be let go is ending: its end comes with a SIGCHLD.
      const auto sinal = reinterpret_cast<void*>(static_cast<uintptr_t>(visto.si_status));
      if (::ptrace(PTRACE_DETACH, visto.si_pid, nullptr, sinal) != 0) {
        return std::nullopt;
      }
    } else if (visto.si_pid == filho) {
      return visto.si_code == CLD_EXITED ? visto.si_status : 128 + visto.si_status;
    } else {
      // A thread of the child's that made the parent its tracer, or a child
      // of the process's from before the split: reaped, or it would be told
      // again and again.
      ::waitid(P_PID, static_cast<id_t>(visto.si_pid), &visto, WEXITED | __WALL);
    }
  }
}

// What is left in a pipe once the child has ended: as much as the pipe holds.
constexpr int kLeiturasDoFim = 16;
// Without a pipe to wake it when the child changes state, how often the parent
// looks whether it has ended, in milliseconds.
constexpr int kIntervaloSemAviso = 100;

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

void vigiar(pid_t filho, int saida, int erro) {
  const utf8::Codificacao codificacao = codificacao_do_terminal();
  std::array<Repasse, 2> repasses = {Repasse{saida, STDOUT_FILENO, codificacao, {}},
                                     Repasse{erro, STDERR_FILENO, codificacao, {}}};
  const int aviso = avisar_das_mudancas();
  repassar_sinais_a(filho);
  std::optional<int> codigo;
  for (int leituras_do_fim = 0; leituras_do_fim < kLeiturasDoFim;
       leituras_do_fim += codigo.has_value()) {
    if (!codigo) codigo = fim_do_filho(filho, WNOHANG);
    if (codigo && repasses[0].de < 0 && repasses[1].de < 0) break;
    std::array<pollfd, 3> vistos = {pollfd{repasses[0].de, POLLIN, 0},
                                    pollfd{repasses[1].de, POLLIN, 0},
                                    pollfd{codigo ? -1 : aviso, POLLIN, 0}};
    const int espera = codigo ? 0 : aviso >= 0 ? -1 : kIntervaloSemAviso;
    const int prontos = ::poll(vistos.data(), vistos.size(), espera);
    if (prontos < 0 && errno == EINTR) continue;
    if (prontos < 0 || (prontos == 0 && codigo)) break;
    if (vistos[2].revents != 0) esvaziar(aviso);
    for (size_t i = 0; i < repasses.size(); ++i) {
      if (vistos[i].revents != 0 && !repasses[i].repassar()) repasses[i].fechar();
    }
  }
  while (!codigo) codigo = fim_do_filho(filho, 0);
  parar_de_repassar();
  siginfo_t fim{};
  ::waitid(P_PID, static_cast<id_t>(filho), &fim, WEXITED);
  ::_exit(*codigo);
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
  // Root may have started this process with SIGCHLD ignored, and the kernel
  // would then reap the child at its end and lose its exit code. The default
  // is also what the fresh program in the child should start with.
  struct sigaction padrao {};
  padrao.sa_handler = SIG_DFL;
  ::sigaction(SIGCHLD, &padrao, nullptr);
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
  vigiar(filho, canos.saida[0], canos.erro[0]);
}

}  // namespace saude::processos
