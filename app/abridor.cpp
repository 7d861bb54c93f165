#include "abridor.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "saude/arquivos.hpp"
#include "saude/processos.hpp"

namespace app {

using saude::ErroSo;
using saude::falha;
using saude::Vazio;

namespace {

// The program with the window, which runs the log-on check.
constexpr std::string_view kProgramaDaVerificacao = "kestrune";

// The child's part: start the grandchild and leave at once. Root starting a
// program for someone (a tool run with their environment) makes the
// grandchild that person first, with nothing of root's: their opener then
// reads their settings and runs their handlers with their rights and their
// own keys, in their home and with their environment, never root's.
[[noreturn]] void executar_filho(const char* programa, char* const argv[],
                                 const saude::processos::Recomeco* pessoa, int aviso) {
  pid_t neto = ::fork();
  if (neto == 0) saude::processos::executar_no_filho(programa, argv, {-1, -1, pessoa, 0, aviso});
  if (neto < 0) {
    const int erro = errno;
    (void)!::write(aviso, &erro, sizeof erro);
  }
  ::_exit(0);
}

// Starts `programa` in a grandchild: the child exits at once and is reaped here,
// so the opener, which may live long, never becomes our zombie. A pipe that the
// exec closes tells whether the exec succeeded. Between fork and exec only
// async-signal-safe calls run, since other threads may hold locks.
saude::Retorno<Vazio, ErroSo> iniciar_sem_esperar(const std::string& programa,
                                                  std::vector<std::string> argumentos,
                                                  const saude::processos::Recomeco* pessoa) {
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
    codigo = saude::processos::erro_antes_do_exec(canal[0]);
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
  auto programa = procurar_no_path(path ? *path : saude::processos::kPathPadrao, "xdg-open");
  if (!programa) return falha(texto_do_erro(ErroSo{saude::kErroNaoEncontrado}));
  const auto pessoa = saude::processos::recomeco_de_outra_pessoa();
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
