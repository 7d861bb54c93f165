#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/sched.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "saude/processos.hpp"

namespace saude::processos {
namespace {

using std::chrono::milliseconds;

// The relay at work in a process of its own, for a child that process starts.
struct Vigia {
  pid_t pid = -1;
  pid_t filho = -1;
  int saida = -1;  // the reading end of the relay's standard output

  // Everything the relay writes from now on, and its exit code once it has
  // ended (-1 when a signal ended it).
  std::pair<std::string, int> ate_o_fim() {
    std::string visto;
    char bloco[4096];
    for (ssize_t n; (n = ::read(saida, bloco, sizeof bloco)) > 0;) visto.append(bloco, n);
    ::close(saida);
    int estado = 0;
    EXPECT_EQ(::waitpid(pid, &estado, 0), pid);
    return {visto, WIFEXITED(estado) ? WEXITSTATUS(estado) : -1};
  }
};

// The relay, in a process of its own whose locale is `local`, for a child
// that runs `filho` and ends with what it returns, both ended within 20 s. The relay's standard
// output is a pipe that holds `capacidade` bytes (its default when 0); its standard error goes to
// /dev/null.
Vigia vigiar_num_processo(const std::function<int()>& filho, const char* local = "C.UTF-8",
                          int capacidade = 0) {
  int saida[2], do_filho[2], erro_do_filho[2], pid[2];
  EXPECT_EQ(::pipe2(saida, O_CLOEXEC), 0);
  EXPECT_EQ(::pipe2(pid, O_CLOEXEC), 0);
  if (capacidade > 0) {
    EXPECT_GE(::fcntl(saida[1], F_SETPIPE_SZ, capacidade), capacidade);
  }
  std::fflush(nullptr);
  Vigia v;
  v.pid = ::fork();
  if (v.pid == 0) {
    ::setenv("LC_ALL", local, 1);
    if (::pipe2(do_filho, O_CLOEXEC) != 0 || ::pipe2(erro_do_filho, O_CLOEXEC) != 0) ::_exit(120);
    // A relay that never ends is ended, and its child with it.
    ::alarm(20);
    const pid_t f = ::fork();
    if (f == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      ::dup2(do_filho[1], STDOUT_FILENO);
      ::dup2(erro_do_filho[1], STDERR_FILENO);
      // Nothing else of the test's: the relay's output ends when the relay does.
      ::syscall(SYS_close_range, 3u, ~0u, 0u);
      const int codigo = filho();
      std::fflush(nullptr);
      ::_exit(codigo);
    }
    ::close(do_filho[1]);
    ::close(erro_do_filho[1]);
    (void)!::write(pid[1], &f, sizeof f);
    const int nulo = ::open("/dev/null", O_WRONLY);
    ::dup2(saida[1], STDOUT_FILENO);
    ::dup2(nulo, STDERR_FILENO);
    vigiar(f, do_filho[0], erro_do_filho[0]);
  }
  ::close(saida[1]);
  ::close(pid[1]);
  EXPECT_EQ(::read(pid[0], &v.filho, sizeof v.filho), static_cast<ssize_t>(sizeof v.filho));
  ::close(pid[0]);
  v.saida = saida[0];
  return v;
}

// The State and TracerPid lines of /proc/<pid>/status, as "T 0"; "" once the
// process is gone.
std::string estado_de(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string linha, estado, rastreador;
  while (std::getline(in, linha)) {
    if (linha.rfind("State:", 0) == 0) estado = linha.substr(7, 1);
    if (linha.rfind("TracerPid:", 0) == 0) rastreador = std::to_string(std::stol(linha.substr(10)));
  }
  return estado.empty() ? "" : estado + " " + rastreador;
}

// Waits up to ten seconds for `pid`'s state to be one of `esperados`; the last seen.
std::string esperar_estado(pid_t pid, std::initializer_list<std::string> esperados) {
  std::string visto;
  for (int i = 0; i < 200; ++i) {
    visto = estado_de(pid);
    for (const auto& e : esperados) {
      if (visto == e) return visto;
    }
    std::this_thread::sleep_for(milliseconds(50));
  }
  return visto;
}

// The person may make root's relay their tracer and stop, or be stopped by a
// signal passed on to them while traced. The relay takes neither for the end:
// it lets the child go on untraced with the signal it stopped for, and ends
// with the code the child ends with.
TEST(Vigiar, UmaParadaSobRastreioNaoEOFim) {
  const struct {
    const char* caso;
    int (*filho)();
    int sinal_ao_vigia;  // passed on to the child once it is traced; 0 for none
    int codigo;
  } casos[] = {
      {"stops itself",
       [] {
         ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
         ::raise(SIGSTOP);
         return 7;
       },
       0, 7},
      {"a thread of it stops itself",
       [] {
         std::thread([] {
           ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
           ::raise(SIGSTOP);
         }).join();
         return 7;
       },
       0, 7},
      {"a signal passed on",
       [] {
         ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
         std::puts("rastreado");
         std::fflush(stdout);
         ::pause();
         return 7;
       },
       SIGTERM, 128 + SIGTERM},
  };
  for (const auto& c : casos) {
    Vigia v = vigiar_num_processo(c.filho);
    if (c.sinal_ao_vigia != 0) {
      char bloco[16];
      EXPECT_GT(::read(v.saida, bloco, sizeof bloco), 0) << c.caso;
      ::kill(v.pid, c.sinal_ao_vigia);
    } else {
      // Stopped as it asked, no longer traced: the person may continue it.
      EXPECT_EQ(esperar_estado(v.filho, {"T 0"}), "T 0") << c.caso;
      ::kill(v.filho, SIGCONT);
    }
    const auto [visto, codigo] = v.ate_o_fim();
    EXPECT_EQ(codigo, c.codigo) << c.caso << ": " << visto;
  }
}

// A process at `pid`, made with clone3's set_tid, that holds every signal
// pending until SIGKILL; -1 with errno when none can be made there.
pid_t processo_no_pid(pid_t pid) {
  sigset_t todos, antes;
  sigfillset(&todos);
  ::sigprocmask(SIG_BLOCK, &todos, &antes);
  clone_args args{};
  args.exit_signal = SIGCHLD;
  args.set_tid = reinterpret_cast<uintptr_t>(&pid);
  args.set_tid_size = 1;
  const long feito = ::syscall(SYS_clone3, &args, sizeof args);
  if (feito == 0) {
    for (;;) ::pause();
  }
  const int erro = errno;
  ::sigprocmask(SIG_SETMASK, &antes, nullptr);
  errno = erro;
  return static_cast<pid_t>(feito);
}

// The signals sent to `pid` and still pending, as the hex masks of
// /proc/<pid>/status.
std::string pendentes(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string linha, mascaras;
  while (std::getline(in, linha)) {
    if (linha.rfind("SigPnd:", 0) == 0 || linha.rfind("ShdPnd:", 0) == 0) mascaras += linha + "\n";
  }
  return mascaras;
}

// The child has ended while root's terminal is slow to take what it wrote, so
// the relay is still at work; a new process tries to take the child's pid. A
// signal to the relay then reaches no one but the child that has ended.
TEST(Vigiar, UmSinalDepoisDoFimNaoChegaANinguemMais) {
  constexpr size_t kBloco = 4096;
  Vigia v = vigiar_num_processo(
      [] {
        const std::string muito(10 * kBloco, 'x');
        (void)!::write(STDOUT_FILENO, muito.data(), muito.size());
        return 7;
      },
      "C.UTF-8", static_cast<int>(kBloco));
  const std::string fim = esperar_estado(v.filho, {"Z 0", ""});
  ASSERT_TRUE(fim == "Z 0" || fim.empty()) << fim;
  // Three pieces taken after the end: the relay has gone round its loop since.
  std::string lido(3 * kBloco, '\0');
  for (size_t total = 0; total < lido.size();) {
    const ssize_t n = ::read(v.saida, lido.data() + total, lido.size() - total);
    ASSERT_GT(n, 0);
    total += static_cast<size_t>(n);
  }
  const pid_t outro = processo_no_pid(v.filho);
  const int erro = errno;
  if (outro < 0 && erro != EEXIST) {
    v.ate_o_fim();
    GTEST_SKIP() << "no process can be made at a chosen pid here (errno " << erro << ")";
  }
  ::kill(v.pid, SIGTERM);
  const auto [visto, codigo] = v.ate_o_fim();
  EXPECT_EQ(codigo, 7);
  EXPECT_EQ(visto, std::string(7 * kBloco, 'x'));
  if (outro > 0) {
    EXPECT_EQ(pendentes(outro), "SigPnd:\t0000000000000000\nShdPnd:\t0000000000000000\n");
    ::kill(outro, SIGKILL);
    ::waitpid(outro, nullptr, 0);
  }
}

// In an 8-bit locale a terminal takes 0x9B for CSI, even inside a UTF-8
// character: the relay filters for the locale its environment names.
TEST(Vigiar, FiltraParaALocalidadeDoTerminal) {
  const struct {
    const char* local;
    std::string visto;
  } casos[] = {
      {"C.UTF-8", "\xC3\x9B\n"},
      {"C", "\xC3\n"},
  };
  for (const auto& c : casos) {
    Vigia v = vigiar_num_processo(
        [] {
          std::fputs("\xC3\x9B\n", stdout);
          return 0;
        },
        c.local);
    EXPECT_EQ(v.ate_o_fim(), std::make_pair(c.visto, 0)) << c.local;
  }
}

}  // namespace
}  // namespace saude::processos
