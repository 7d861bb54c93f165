#pragma once
// The entry's tests' stand-in for the window shell, shared by the tests and
// by the stand-in program (programa_falso_test.cpp) that a run for someone
// else starts afresh as them.
#include <fcntl.h>
#include <linux/keyctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "casca.hpp"
#include "contexto/contexto.hpp"
#include "principal.hpp"

namespace app::teste {

// What the fake shell saw, in order.
struct Registro {
  std::vector<std::string> passos;
  std::vector<EstadoCompartilhado> estados;
  size_t pilha_do_contexto = 0;
  bool contexto_em_outra_thread = false;
  ManipuladorDeComandos manipulador{};
  size_t janelas_do_contexto = 0;
};

// Thrown where the message loop would run.
struct FimDoLaco {};

class ConstrutorFalso : public Construtor {
 public:
  explicit ConstrutorFalso(Registro& r) : r_(r) {}
  void registrar_estado(EstadoCompartilhado estado) override {
    r_.passos.push_back("estado");
    r_.estados.push_back(estado);
    Construtor::registrar_estado(std::move(estado));
  }
  void instalar_manipulador(ManipuladorDeComandos m) override {
    r_.passos.push_back("manipulador");
    r_.manipulador = m;
    Construtor::instalar_manipulador(m);
  }

 private:
  Registro& r_;
};

class AplicacaoFalsa : public AplicacaoDaCasca {
 public:
  explicit AplicacaoFalsa(Registro& r) : r_(r) {}
  void executar() override {
    r_.passos.push_back("executar");
    throw FimDoLaco{};
  }

 private:
  Registro& r_;
};

class CascaFalsa : public Casca {
 public:
  explicit CascaFalsa(Registro& r) : r_(r) {}
  std::optional<std::string> erro_ao_construir;

  std::unique_ptr<Construtor> criar_construtor() override {
    r_.passos.push_back("construtor");
    return std::make_unique<ConstrutorFalso>(r_);
  }
  saude::Retorno<std::unique_ptr<AplicacaoDaCasca>, std::string> construir(
      std::unique_ptr<Construtor>, contexto::ContextoAplicacao contexto, Nucleo) override {
    r_.passos.push_back("construir");
    r_.janelas_do_contexto = contexto.janelas.size();
    if (erro_ao_construir) return saude::falha(*erro_ao_construir);
    return std::unique_ptr<AplicacaoDaCasca>(std::make_unique<AplicacaoFalsa>(r_));
  }

 private:
  Registro& r_;
};

// Field 7 of /proc/self/stat: the controlling terminal's device, 0 for none.
inline long terminal_de_controle() {
  std::ifstream in("/proc/self/stat");
  const std::string stat((std::istreambuf_iterator<char>(in)), {});
  std::istringstream campos(stat.substr(stat.rfind(')') + 1));
  std::string estado, pai, grupo, sessao;
  long terminal = -1;
  campos >> estado >> pai >> grupo >> sessao >> terminal;
  return terminal;
}

// How many of this process's descriptors are open on `caminho`.
inline int abertos_em(const std::filesystem::path& caminho) {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code erro;
    if (std::filesystem::read_symlink(e.path(), erro) == caminho) ++n;
  }
  return n;
}

// Whether the calling process reaches the key `descricao` through its keyrings.
inline bool acha_a_chave(const std::string& descricao) {
  return ::syscall(SYS_keyctl, KEYCTL_SEARCH, KEY_SPEC_SESSION_KEYRING, "user", descricao.c_str(),
                   0) >= 0;
}

// Where the window would run: whose ids its process has, on standard error,
// and, when the test names them in KESTRUNE_TESTE_TERMINAL, _SEGREDO and
// _CHAVE, what of root's it holds (that terminal as its controlling one or
// open, that file open, that key within reach), on standard output followed
// by a line of terminal control sequences.
inline void relatar_a_janela() {
  uid_t real = 0, efetivo = 0, guardado = 0;
  ::getresuid(&real, &efetivo, &guardado);
  std::fprintf(stderr, "janela como %u %u %u\n", real, efetivo, guardado);
  const char* terminal = std::getenv("KESTRUNE_TESTE_TERMINAL");
  const char* segredo = std::getenv("KESTRUNE_TESTE_SEGREDO");
  const char* chave = std::getenv("KESTRUNE_TESTE_CHAVE");
  if (!terminal || !segredo || !chave) return;
  std::printf("uid %u tty %ld terminal %d segredo %d dev/tty %d chave %d\n", real,
              terminal_de_controle(), abertos_em(terminal), abertos_em(segredo),
              ::open("/dev/tty", O_RDONLY | O_CLOEXEC) >= 0, acha_a_chave(chave));
  std::printf("\x1b]0;titulo\x07\x1b[31mfim\x1b[0m\r\n");
  std::fflush(nullptr);
}

// With KESTRUNE_TESTE_AMBIENTE set, how the window's process started, on
// standard error: its working folder, its name and its whole environment.
inline void relatar_o_comeco() {
  if (!std::getenv("KESTRUNE_TESTE_AMBIENTE")) return;
  std::error_code erro;
  std::ifstream comm("/proc/self/comm");
  std::string nome;
  std::getline(comm, nome);
  std::fprintf(stderr, "pasta %s\nnome %s\n", std::filesystem::current_path(erro).c_str(),
               nome.c_str());
  for (char** v = environ; *v; ++v) std::fprintf(stderr, "ambiente %s\n", *v);
}

// principal with `argc` and `argv` and the fake shell, a run for someone
// else starting `programa` afresh as them: the exit code, 0 where the window
// would run, after relatar_a_janela and relatar_o_comeco.
inline int principal_com_casca_falsa(int argc, char** argv, const std::filesystem::path& programa) {
  Registro registro;
  CascaFalsa casca(registro);
  try {
    return principal(
        argc, argv,
        {casca, [] { return contexto::montar_contexto({}, {}); }, &pthread_create, programa});
  } catch (const FimDoLaco&) {
    relatar_a_janela();
    relatar_o_comeco();
    return 0;
  }
}

}  // namespace app::teste
