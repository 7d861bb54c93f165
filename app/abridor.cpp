#include "abridor.hpp"

#include <fcntl.h>
#include <linux/close_range.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "saude/arquivos.hpp"

namespace app {

using saude::ErroSo;
using saude::falha;
using saude::Vazio;

namespace {

// The program with the window, which runs the log-on check.
constexpr std::string_view kProgramaDaVerificacao = "kestrune";

// Used when PATH is unset, as the C library's own search does.
constexpr std::string_view kPathPadrao = "/usr/local/bin:/usr/bin:/bin";

// In the grandchild, before exec: every descriptor above the standard three is
// closed by the exec, so the opener inherits none of ours.
void fechar_ao_executar_a_partir_de_3() {
  if (::syscall(SYS_close_range, 3u, ~0u, CLOSE_RANGE_CLOEXEC) == 0) return;
  long maximo = ::sysconf(_SC_OPEN_MAX);
  for (int fd = 3; fd < maximo; ++fd) ::fcntl(fd, F_SETFD, FD_CLOEXEC);
}

[[noreturn]] void avisar_e_sair(int aviso, int codigo) {
  (void)!::write(aviso, &codigo, sizeof codigo);
  ::_exit(127);
}

// Root starting a program for someone (a tool run with their environment)
// makes the grandchild that person first, with nothing of root's: their
// opener then reads their settings and runs their handlers with their rights
// and their own keys, never root's.
[[noreturn]] void executar_neto(const char* programa, char* const argv[],
                                const saude::arquivos::Dono* pessoa, int aviso) {
  if (pessoa && !saude::arquivos::tornar_se_no_filho(*pessoa)) avisar_e_sair(aviso, EPERM);
  sigset_t nenhum;
  sigemptyset(&nenhum);
  sigprocmask(SIG_SETMASK, &nenhum, nullptr);
  ::setsid();
  int nulo = ::open("/dev/null", O_RDWR);
  if (nulo >= 0) {
    ::dup2(nulo, 0), ::dup2(nulo, 1), ::dup2(nulo, 2);
    if (nulo > 2) ::close(nulo);
  }
  fechar_ao_executar_a_partir_de_3();
  ::execv(programa, argv);
  avisar_e_sair(aviso, errno);
}

// The child's part: start the grandchild and leave at once.
[[noreturn]] void executar_filho(const char* programa, char* const argv[],
                                 const saude::arquivos::Dono* pessoa, int aviso) {
  pid_t neto = ::fork();
  if (neto == 0) executar_neto(programa, argv, pessoa, aviso);
  if (neto < 0) avisar_e_sair(aviso, errno);
  ::_exit(0);
}

// The error the grandchild reported before its exec, or 0 when the exec closed
// the pipe without a word.
int erro_antes_do_exec(int canal) {
  int codigo = 0;
  ssize_t lidos;
  while ((lidos = ::read(canal, &codigo, sizeof codigo)) < 0 && errno == EINTR) {
  }
  return lidos == sizeof codigo ? codigo : 0;
}

// Starts `programa` in a grandchild: the child exits at once and is reaped here,
// so the opener, which may live long, never becomes our zombie. A pipe that the
// exec closes tells whether the exec succeeded. Between fork and exec only
// async-signal-safe calls run, since other threads may hold locks.
saude::Retorno<Vazio, ErroSo> iniciar_sem_esperar(const std::string& programa,
                                                  std::vector<std::string> argumentos,
                                                  const saude::arquivos::Dono* pessoa) {
  std::vector<char*> argv;
  for (auto& a : argumentos) argv.push_back(a.data());
  argv.push_back(nullptr);
  int canal[2];
  if (::pipe2(canal, O_CLOEXEC) != 0) return falha(saude::erro_do_sistema(errno));
  pid_t filho = ::fork();
  if (filho == 0) {
    ::close(canal[0]);
    executar_filho(programa.c_str(), argv.data(), pessoa, canal[1]);
  }
  int codigo = filho < 0 ? errno : 0;
  ::close(canal[1]);
  if (filho > 0) {
    while (::waitpid(filho, nullptr, 0) < 0 && errno == EINTR) {
    }
    codigo = erro_antes_do_exec(canal[0]);
  }
  ::close(canal[0]);
  if (codigo != 0) return falha(saude::erro_do_sistema(codigo));
  return Vazio{};
}

}  // namespace

std::optional<std::filesystem::path> procurar_no_path(std::string_view path,
                                                      std::string_view nome) {
  while (true) {
    size_t fim = path.find(':');
    std::string_view pasta = path.substr(0, fim);
    if (!pasta.empty() && pasta.front() == '/') {
      std::filesystem::path candidato = std::filesystem::path(pasta) / nome;
      std::error_code erro;
      if (std::filesystem::is_regular_file(candidato, erro) &&
          ::access(candidato.c_str(), X_OK) == 0) {
        return candidato;
      }
    }
    if (fim == std::string_view::npos) return std::nullopt;
    path.remove_prefix(fim + 1);
  }
}

saude::Retorno<std::string, ErroSo> alvo_de_caminho(const std::filesystem::path& caminho) {
  std::error_code erro;
  std::filesystem::path absoluto = std::filesystem::absolute(caminho, erro);
  if (erro) return falha(saude::erro_do_sistema(erro.value()));
  return absoluto.string();
}

saude::Retorno<Vazio, std::string> LancadorDoSistema::abrir(const std::string& alvo) {
  if (alvo.empty() || alvo.front() == '-')
    return falha(texto_do_erro(ErroSo{saude::kErroParametro}));
  auto path = sistema_.variavel("PATH");
  auto programa = procurar_no_path(path ? *path : kPathPadrao, "xdg-open");
  if (!programa) return falha(texto_do_erro(ErroSo{saude::kErroNaoEncontrado}));
  const auto pessoa = saude::arquivos::outra_pessoa();
  auto iniciado = iniciar_sem_esperar(programa->string(), {"xdg-open", alvo}, pessoa.get());
  if (!iniciado) return falha(texto_do_erro(iniciado.erro()));
  return Vazio{};
}

saude::Retorno<std::filesystem::path, std::string> LancadorDoSistema::programa_da_verificacao() {
  std::error_code erro;
  const std::filesystem::path proprio = std::filesystem::read_symlink("/proc/self/exe", erro);
  if (erro) return falha(texto_do_erro(saude::erro_do_sistema(erro.value())));
  std::filesystem::path caminho = proprio.parent_path() / kProgramaDaVerificacao;
  if (!std::filesystem::is_regular_file(caminho, erro)) {
    return falha(texto_do_erro(erro ? saude::erro_do_sistema(erro.value())
                                    : ErroSo{saude::kErroNaoEncontrado}));
  }
  return caminho;
}

std::string LancadorDoSistema::texto_do_erro(ErroSo erro) const {
  return saude::texto_do_erro_so(sistema_, erro);
}

}  // namespace app
