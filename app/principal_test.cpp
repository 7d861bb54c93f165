#include "principal.hpp"

#include "comandos/apoio_test.hpp"
#include "pasta_dados.hpp"
#include "principal_apoio_test.hpp"
#include "saude/exame.hpp"
#include "saude/frases.hpp"
#include "saude/plataforma.hpp"
#include "tarefa_logon.hpp"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <linux/keyctl.h>
#include <poll.h>
#include <pwd.h>
#include <sched.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace app {
namespace {

namespace fs = std::filesystem;
using teste::CascaFalsa;
using teste::FimDoLaco;
using teste::Registro;

int sem_thread(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*) {
  return EAGAIN;
}

// One simulated machine with one NVMe disk; `usado` over 100 is `atencao`,
// a spare below its minimum `critico`.
std::string maquina_nvme(int usado, int reserva, uint64_t agora) {
  return R"({"agora": )" + std::to_string(agora) + R"(, "volumes": [{"letra": "C", "discos": [0]}],
    "discos": [{"numero": 0,
      "descritor": {"fornecedor": "", "produto": "NV-1", "revisao": "2", "serie": "N1",
                    "removivel": false, "barramento": 17},
      "penalidade_de_busca": false, "tamanho": 33554432, "predicao": false,
      "nvme": {"aviso_critico": 0, "temperatura_k": 313, "reserva": )" +
         std::to_string(reserva) + R"(, "reserva_minima": 10, "usado": )" + std::to_string(usado) +
         R"(, "unidades_lidas": "1000", "unidades_gravadas": "2000", "ciclos": "10", "horas": "500",
               "desligamentos_sem_aviso": "1", "erros_de_midia": "0", "registros_de_erro": "0",
               "minutos_quente": 0, "minutos_critico": 0}}]})";
}

const std::string kSaudavel = maquina_nvme(3, 100, 1718000000);
const std::string kAtencao = maquina_nvme(120, 100, 1718100000);
const std::string kCritico = maquina_nvme(3, 5, 1718100000);
const std::string kVazia = R"({"discos": []})";

// The readings recorded in the histories in `historico`.
size_t leituras_em(const fs::path& historico) {
  size_t n = 0;
  if (!fs::exists(historico)) return 0;
  for (const auto& arquivo : fs::directory_iterator(historico)) {
    if (arquivo.path().extension() != ".json") continue;
    std::ifstream in(arquivo.path());
    std::string texto((std::istreambuf_iterator<char>(in)), {});
    for (size_t p = texto.find("\"quando\""); p != std::string::npos;
         p = texto.find("\"quando\"", p + 1))
      ++n;
  }
  return n;
}

class EntradaPrincipal : public ::testing::Test {
 protected:
  void SetUp() override {
    pasta_ = fs::temp_directory_path() /
             ("kestrune-entrada-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(pasta_);
    fs::create_directories(pasta_);
    ::setenv("APPDATA", pasta_.c_str(), 1);
    ::setenv("KESTRUNE_IDIOMA", "pt-BR", 1);
  }
  void TearDown() override {
    ::unsetenv("KESTRUNE_MAQUINA");
    fs::remove_all(pasta_);
  }

  void usar_maquina(const std::string& json) {
    const fs::path arquivo = pasta_ / "maquina.json";
    std::ofstream(arquivo) << json;
    ::setenv("KESTRUNE_MAQUINA", arquivo.c_str(), 1);
  }

  fs::path historico() const { return pasta_ / "Talvenor" / "Kestrune" / "historico"; }

  size_t registros_do_historico() const { return leituras_em(historico()); }

  struct Saida {
    int codigo = -1;  // -1: the message loop ran
    std::string erro;
  };

  // Runs principal with `args` (the program path first).
  Saida rodar(std::vector<std::string> args, CascaFalsa& casca,
              std::function<contexto::ContextoAplicacao()> gerar = nullptr,
              CriarThread criar = &pthread_create) {
    if (!gerar) {
      gerar = [this] {
        pthread_attr_t a;
        pthread_getattr_np(pthread_self(), &a);
        pthread_attr_getstacksize(&a, &registro_.pilha_do_contexto);
        pthread_attr_destroy(&a);
        registro_.contexto_em_outra_thread = !pthread_equal(pthread_self(), principal_);
        registro_.passos.push_back("contexto");
        return contexto::montar_contexto({}, {});
      };
    }
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    principal_ = pthread_self();
    Saida s;
    ::testing::internal::CaptureStderr();
    try {
      s.codigo = principal(static_cast<int>(argv.size()), argv.data(), {casca, gerar, criar});
    } catch (const FimDoLaco&) {
    }
    s.erro = ::testing::internal::GetCapturedStderr();
    return s;
  }

  fs::path pasta_;
  Registro registro_;
  pthread_t principal_{};
};

const std::vector<std::string> kPassosCompletos = {
    "construtor", "estado", "estado", "estado", "manipulador", "contexto", "construir", "executar"};

TEST_F(EntradaPrincipal, ArgumentosEMaquinas) {
  struct Caso {
    const char* nome;
    std::vector<std::string> maquinas;  // earlier runs with --verificar, then the one checked
    std::vector<std::string> args;
    int codigo;
    bool janela;
    bool abertura;
    bool pasta_historico;
    size_t registros;
  } casos[] = {
      {"sem argumento", {kCritico}, {"kestrune"}, -1, true, false, false, 0},
      {"saudavel", {kSaudavel}, {"kestrune", "--verificar"}, 0, false, false, true, 1},
      {"atencao na primeira leitura",
       {kAtencao},
       {"kestrune", "--verificar"},
       0,
       false,
       false,
       true,
       1},
      {"bom e depois atencao",
       {kSaudavel, kAtencao},
       {"kestrune", "--verificar"},
       -1,
       true,
       true,
       true,
       2},
      {"critico", {kCritico}, {"kestrune", "--verificar"}, -1, true, true, true, 1},
      {"maquina vazia", {kVazia}, {"kestrune", "--verificar"}, 0, false, false, false, 0},
      {"maiuscula", {kCritico}, {"kestrune", "--Verificar"}, -1, true, false, false, 0},
      {"um traco", {kCritico}, {"kestrune", "-verificar"}, -1, true, false, false, 0},
      {"com valor", {kCritico}, {"kestrune", "--verificar=1"}, -1, true, false, false, 0},
      {"repetido",
       {kCritico},
       {"kestrune", "a", "--verificar", "--verificar"},
       -1,
       true,
       true,
       true,
       1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TearDown();
    SetUp();
    for (size_t i = 0; i + 1 < c.maquinas.size(); ++i) {
      usar_maquina(c.maquinas[i]);
      CascaFalsa casca(registro_);
      rodar({"kestrune", "--verificar"}, casca);
    }
    registro_ = {};
    usar_maquina(c.maquinas.back());
    CascaFalsa casca(registro_);
    Saida s = rodar(c.args, casca);
    EXPECT_EQ(s.codigo, c.codigo);
    EXPECT_EQ(s.erro, "");
    if (c.janela) {
      EXPECT_EQ(registro_.passos, kPassosCompletos);
      ASSERT_EQ(registro_.estados.size(), 3u);
      EXPECT_FALSE(*std::get<Cancelar>(registro_.estados[0]).flag);
      EXPECT_EQ(std::get<Abertura>(registro_.estados[1]).pelo_aviso, c.abertura);
      EXPECT_TRUE(std::holds_alternative<UltimosVazio>(registro_.estados[2]));
    } else {
      EXPECT_TRUE(registro_.passos.empty());
    }
    EXPECT_EQ(fs::exists(historico()), c.pasta_historico);
    EXPECT_EQ(registros_do_historico(), c.registros);
  }
}

TEST_F(EntradaPrincipal, ContextoNumaThreadDeOitoMiB) {
  usar_maquina(kSaudavel);
  ::setenv("KESTRUNE_IDIOMA", " ja ", 1);
  CascaFalsa casca(registro_);
  Saida s = rodar({"kestrune"}, casca);
  EXPECT_EQ(s.codigo, -1);
  EXPECT_EQ(registro_.passos, kPassosCompletos);
  EXPECT_TRUE(registro_.contexto_em_outra_thread);
  EXPECT_GE(registro_.pilha_do_contexto, kPilhaDoContexto);
  EXPECT_EQ(registro_.janelas_do_contexto, 1u);
  EXPECT_EQ(registro_.manipulador.uma_vez, &despachar_comando_uma_vez);
  EXPECT_EQ(registro_.manipulador.por_referencia, &despachar_comando);
  EXPECT_EQ(saude::idioma_atual(), "ja");
}

// An item, unfollowed: owner, mode, number of names and, for a file, its bytes.
std::string descricao(const fs::path& p) {
  struct stat info {};
  EXPECT_EQ(::lstat(p.c_str(), &info), 0) << p;
  std::string bytes;
  if (S_ISREG(info.st_mode)) {
    std::ifstream in(p);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  return std::to_string(info.st_uid) + " " + std::to_string(info.st_mode) + " " +
         std::to_string(info.st_nlink) + " " + bytes;
}

// Everything in `pasta`, the folder itself as "", described; nothing when it is missing.
std::map<std::string, std::string> retrato(const fs::path& pasta) {
  std::map<std::string, std::string> r;
  if (!fs::exists(fs::symlink_status(pasta))) return r;
  r[""] = descricao(pasta);
  for (const auto& e : fs::recursive_directory_iterator(pasta)) {
    r[fs::relative(e.path(), pasta).lexically_normal().string()] = descricao(e.path());
  }
  return r;
}

uid_t dono_de(const fs::path& p) {
  struct stat info {};
  EXPECT_EQ(::lstat(p.c_str(), &info), 0) << p;
  return info.st_uid;
}

// A user made for a test and removed after it, whatever happens.
class UsuarioDescartavel {
 public:
  UsuarioDescartavel() {
    const std::string nome = "kestrune-t" + std::to_string(::getpid());
    if (std::system(("useradd -M -s /usr/sbin/nologin " + nome + " 2>/dev/null").c_str()) != 0) {
      return;
    }
    nome_ = nome;
    if (const passwd* p = ::getpwnam(nome.c_str())) {
      uid = p->pw_uid;
      gid = p->pw_gid;
    }
  }
  ~UsuarioDescartavel() {
    if (!nome_.empty()) (void)std::system(("userdel " + nome_ + " 2>/dev/null").c_str());
  }
  UsuarioDescartavel(const UsuarioDescartavel&) = delete;
  UsuarioDescartavel& operator=(const UsuarioDescartavel&) = delete;

  uid_t uid = 0;
  gid_t gid = 0;

 private:
  std::string nome_;
};

// One NVMe disk read healthy, each `n` with other counters on another day, so
// that every reading is a record of its own.
std::string leitura(int n) {
  return maquina_nvme(2 + n, 100, 1718000000 + 100000 * n);
}

// A person's tree: their home, made theirs, with $HOME/.config as the base.
struct Arvore {
  fs::path raiz;
  fs::path home;
  fs::path config() const { return home / ".config"; }
  fs::path kestrune() const { return config() / "Talvenor" / "Kestrune"; }
  fs::path historico() const { return kestrune() / "historico"; }
};

// `f` run in a child process, with what it writes on standard error: a run
// that changes who its process is must not change this one.
struct SaidaDoFilho {
  int codigo = -1;
  std::string erro;
};

SaidaDoFilho em_processo_filho(const std::function<int()>& f) {
  int canal[2];
  EXPECT_EQ(::pipe2(canal, O_CLOEXEC), 0);
  std::fflush(nullptr);
  const pid_t filho = ::fork();
  if (filho == 0) {
    ::dup2(canal[1], STDERR_FILENO);
    const int codigo = f();
    std::fflush(nullptr);
    ::_exit(codigo);
  }
  ::close(canal[1]);
  SaidaDoFilho s;
  char bloco[512];
  for (ssize_t n; (n = ::read(canal[0], bloco, sizeof bloco)) > 0;) s.erro.append(bloco, n);
  ::close(canal[0]);
  int estado = 0;
  EXPECT_EQ(::waitpid(filho, &estado, 0), filho);
  s.codigo = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
  return s;
}

// The code of the "(os error N)" that `saida` tells, if any.
std::optional<uint32_t> erro_na_saida(const std::string& saida) {
  const size_t codigo = saida.find("(os error ");
  if (codigo == std::string::npos) return std::nullopt;
  return static_cast<uint32_t>(std::stoul(saida.substr(codigo + 10)));
}

// The one name in `pasta` that starts with `comeco`, as por_de_lado leaves it.
fs::path posto_de_lado(const fs::path& pasta, const std::string& comeco) {
  std::vector<fs::path> achados;
  for (const auto& e : fs::directory_iterator(pasta)) {
    if (e.path().filename().string().starts_with(comeco + ".invalido-"))
      achados.push_back(e.path());
  }
  EXPECT_EQ(achados.size(), 1u) << pasta << " " << comeco;
  return achados.empty() ? pasta / "nada" : achados.front();
}

// The one history file in `pasta`.
std::string nome_do_historico(const fs::path& pasta) {
  std::vector<std::string> nomes;
  for (const auto& e : fs::directory_iterator(pasta)) {
    if (e.path().extension() == ".json") nomes.push_back(e.path().filename());
  }
  EXPECT_EQ(nomes.size(), 1u) << pasta;
  return nomes.empty() ? "" : nomes.front();
}

// How root runs for the person: as the tools do (kestrune-motor examinar
// --gravar: the folder work with the person's rights on the thread that does
// it), or as the program does (--verificar: the whole process the person's).
enum class Via { ferramenta, programa };

class PastaDaPessoa : public EntradaPrincipal {
 protected:
  void SetUp() override {
    EntradaPrincipal::SetUp();
    for (const char* nome : {"HOME", "PATH"}) {
      if (const char* valor = std::getenv(nome)) antes_[nome] = valor;
    }
    programa_falso_ = ::open(KESTRUNE_PROGRAMA_FALSO, O_PATH | O_CLOEXEC);
    ASSERT_GE(programa_falso_, 0) << KESTRUNE_PROGRAMA_FALSO;
  }
  void TearDown() override {
    for (const auto& [nome, valor] : antes_) ::setenv(nome.c_str(), valor.c_str(), 1);
    ::close(programa_falso_);
    EntradaPrincipal::TearDown();
  }

  // principal with `args` and the fake shell, a run for someone else starting
  // the stand-in program as them: the exit code, 0 where the window would run.
  int principal_com_casca_falsa(std::vector<std::string> args) const {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return teste::principal_com_casca_falsa(static_cast<int>(argv.size()), argv.data(),
                                            "/proc/self/fd/" + std::to_string(programa_falso_));
  }

  // A fresh tree of the person's in the test's folder.
  Arvore nova_arvore() {
    TearDown();
    SetUp();
    xdg_.reset();
    const Arvore a{pasta_, pasta_ / "home"};
    fs::create_directories(a.home);
    dar(a.home);
    return a;
  }

  void dar(const fs::path& p) { ASSERT_EQ(::lchown(p.c_str(), pessoa_.uid, pessoa_.gid), 0) << p; }

  void ligar(const fs::path& alvo, const fs::path& link) {
    fs::create_symlink(alvo, link);
    dar(link);
  }

  void com_home(const fs::path& home) {
    ::unsetenv("APPDATA");
    ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("HOME", home.c_str(), 1);
  }

  // The person's environment, with reading `n` on the machine.
  void ambiente_da_pessoa(const Arvore& a, int n) {
    usar_maquina(leitura(n));
    com_home(a.home);
    if (xdg_) ::setenv("XDG_CONFIG_HOME", xdg_->c_str(), 1);
  }

  bool tornar_se_a_pessoa() const {
    return ::setgroups(0, nullptr) == 0 && ::setgid(pessoa_.gid) == 0 && ::setuid(pessoa_.uid) == 0;
  }

  // principal with `args` in a child process, after `antes`. A window that
  // would open says on standard error whose ids its process had; a run that
  // root hands to the person starts the stand-in program as them, which says
  // the same.
  SaidaDoFilho principal_num_filho(std::vector<std::string> args,
                                   std::function<bool()> antes = nullptr) {
    return em_processo_filho([&] {
      if (antes && !antes()) return 120;
      return principal_com_casca_falsa(std::move(args));
    });
  }

  // --verificar as root with the person's environment.
  SaidaDoFilho verificar_como_root(const Arvore& a, int n) {
    ambiente_da_pessoa(a, n);
    return principal_num_filho({"kestrune", "--verificar"});
  }

  // --verificar as the person, in a child process that has become them.
  int verificar_como_pessoa(const Arvore& a, int n) {
    ambiente_da_pessoa(a, n);
    return principal_num_filho({"kestrune", "--verificar"}, [this] { return tornar_se_a_pessoa(); })
        .codigo;
  }

  // Root records reading `n` for the person by `via_`, each run a process of
  // its own, as each decides once whom it runs for: the error that kept it
  // from being recorded, or nothing. The program refuses a base that is not
  // theirs before anything else, with exit code 101 and the error.
  std::optional<uint32_t> gravar_como_root(const Arvore& a, int n) {
    SaidaDoFilho s;
    if (via_ == Via::programa) {
      s = verificar_como_root(a, n);
      EXPECT_TRUE(s.codigo == 0 ||
                  (s.codigo == 101 && s.erro.find("does not belong") != std::string::npos))
          << s.codigo << " " << s.erro;
    } else {
      ambiente_da_pessoa(a, n);
      s = em_processo_filho([] {
        auto plataforma = saude::plataforma_do_ambiente();
        if (!plataforma) return 120;
        const auto exames = saude::examinar_discos(
            *plataforma.valor(), subpasta_de_dados(plataforma.valor()->sistema(), "historico"),
            true);
        if (exames.size() != 1) return 121;
        if (exames[0].erro_ao_gravar)
          std::fprintf(stderr, "%s\n", exames[0].erro_ao_gravar->c_str());
        return 0;
      });
      EXPECT_EQ(s.codigo, 0) << s.erro;
    }
    return erro_na_saida(s.erro);
  }

  // The log-on switch, as root with the person's environment, in a process of its own.
  saude::Retorno<bool, std::string> avisar_como_root(const Arvore& a, bool ligar) {
    ambiente_da_pessoa(a, 1);
    SaidaDoFilho s = em_processo_filho([ligar] {
      auto plataforma = saude::plataforma_do_ambiente();
      if (!plataforma) return 120;
      teste::LancadorFalso lancador;
      auto r = aviso_ao_ligar(plataforma.valor()->sistema(), lancador, ligar);
      std::fputs(!r ? r.erro().c_str() : r.valor() ? "ligado" : "desligado", stderr);
      return r ? 0 : 1;
    });
    if (s.codigo == 0) return s.erro == "ligado";
    return saude::falha(s.erro);
  }

  // Every item in the home, the person's; each one the program keeps private.
  void tudo_da_pessoa(const Arvore& a) {
    for (const auto& [nome, _] : retrato(a.home)) {
      EXPECT_EQ(dono_de(a.home / nome), pessoa_.uid) << nome;
    }
    if (!fs::exists(a.kestrune())) return;
    for (const auto& e : fs::recursive_directory_iterator(a.kestrune())) {
      const auto modo = fs::symlink_status(e.path()).permissions();
      EXPECT_EQ(modo, e.is_directory() ? fs::perms::owner_all
                                       : fs::perms::owner_read | fs::perms::owner_write)
          << e.path();
    }
  }

  UsuarioDescartavel pessoa_;
  // The stand-in program, opened by root: the person reaches it as the
  // program reaches itself, through /proc, whatever folders above it only
  // root may enter (a checkout in root's home, say).
  int programa_falso_ = -1;
  Via via_ = Via::ferramenta;
  // HOME and PATH as the test found them.
  std::map<std::string, std::string> antes_;
  // XDG_CONFIG_HOME in the person's environment, when set.
  std::optional<fs::path> xdg_;
};

bool algo_posto_de_lado(const fs::path& pasta) {
  for (const auto& e : fs::recursive_directory_iterator(pasta)) {
    if (e.path().filename().string().find(".invalido-") != std::string::npos) return true;
  }
  return false;
}

constexpr uid_t kTerceiro = 65534;

// Makes `pasta` and everything in it a third person's.
void dar_ao_terceiro(const fs::path& pasta) {
  for (const auto& [nome, _] : retrato(pasta)) {
    ASSERT_EQ(::lchown((pasta / nome).c_str(), kTerceiro, kTerceiro), 0);
  }
}

#define PRECISA_DE_ROOT_E_PESSOA()                                                          \
  if (::geteuid() != 0) GTEST_SKIP() << "needs root: runs as root and as a throwaway user"; \
  if (pessoa_.uid == 0) GTEST_SKIP() << "useradd could not make a throwaway user"

// The data folder is the person's whose base it is: their own links are
// followed, root running for them works there with their rights only, by the
// tools' way and by the program's, and nothing of root's or a third person's
// is reached, handed over or read through what they put there. Each case runs
// as root for a throwaway person in a tree of theirs, once by each way.
TEST_F(PastaDaPessoa, ComoRootEComoAPessoa) {
  PRECISA_DE_ROOT_E_PESSOA();
  struct Caso {
    const char* nome;
    std::function<void(const Arvore&)> rodar_e_conferir;
  };
  const Caso casos[] = {
      {"their dotfiles link is followed, by them and by root",
       [&](const Arvore& a) {
         ASSERT_EQ(verificar_como_pessoa(a, 1), 0);
         const fs::path dotfiles = a.home / "dotfiles";
         fs::create_directories(dotfiles);
         dar(dotfiles);
         fs::rename(a.config() / "Talvenor", dotfiles / "Talvenor");
         ligar(dotfiles / "Talvenor", a.config() / "Talvenor");

         ASSERT_EQ(verificar_como_pessoa(a, 2), 0);
         EXPECT_EQ(gravar_como_root(a, 3), std::nullopt);
         EXPECT_EQ(leituras_em(dotfiles / "Talvenor" / "Kestrune" / "historico"), 3u);
         EXPECT_TRUE(fs::is_symlink(a.config() / "Talvenor"));
         EXPECT_FALSE(algo_posto_de_lado(a.config()));
         tudo_da_pessoa(a);
       }},
      {"what an earlier version left as root is set aside as it was; root's runs are theirs",
       [&](const Arvore& a) {
         // What an earlier version left: root's folders and history, and a
         // second name of a file of root's.
         usar_maquina(leitura(1));
         ::setenv("HOME", a.raiz.c_str(), 1);
         ::setenv("APPDATA", (a.raiz / "antes").c_str(), 1);
         ASSERT_EQ(principal_num_filho({"kestrune", "--verificar"}).codigo, 0);
         fs::create_directories(a.config());
         dar(a.config());
         fs::copy(a.raiz / "antes" / "Talvenor", a.config() / "Talvenor",
                  fs::copy_options::recursive);
         std::ofstream(a.raiz / "segredo") << "do root";
         fs::create_hard_link(a.raiz / "segredo", a.historico() / "segredo");
         const auto antes = retrato(a.config() / "Talvenor");

         EXPECT_EQ(gravar_como_root(a, 2), std::nullopt);
         ASSERT_EQ(verificar_como_pessoa(a, 3), 0);
         ASSERT_TRUE(avisar_como_root(a, true).valor());
         EXPECT_EQ(leituras_em(a.historico()), 2u);
         const fs::path de_lado = posto_de_lado(a.config(), "Talvenor");
         EXPECT_EQ(retrato(de_lado), antes);
         fs::remove_all(de_lado);
         tudo_da_pessoa(a);
       }},
      {"a file of root's moved in stays root's and unread; the reading is recorded",
       [&](const Arvore& a) {
         ASSERT_EQ(verificar_como_pessoa(a, 1), 0);
         const std::string nome = nome_do_historico(a.historico());
         std::map<std::string, std::string> antes;
         for (const std::string& n : {nome, std::string(".viminfo")}) {
           fs::remove(a.historico() / n);
           std::ofstream(a.historico() / n) << "de root: " << n;
           fs::permissions(a.historico() / n, fs::perms::owner_read | fs::perms::owner_write);
           antes[n] = descricao(a.historico() / n);
         }

         EXPECT_EQ(gravar_como_root(a, 2), std::nullopt);
         EXPECT_EQ(descricao(a.historico() / ".viminfo"), antes[".viminfo"]);
         EXPECT_EQ(descricao(posto_de_lado(a.historico(), nome)), antes[nome]);
         EXPECT_EQ(dono_de(a.historico() / nome), pessoa_.uid);
         EXPECT_EQ(leituras_em(a.historico()), 1u);
       }},
      {"a folder of root's renamed onto historico is set aside with what it holds",
       [&](const Arvore& a) {
         ASSERT_EQ(verificar_como_pessoa(a, 1), 0);
         const fs::path do_root = a.home / "cache-do-root";
         fs::create_directories(do_root / "dentro");
         fs::permissions(do_root, fs::perms::owner_all);
         std::ofstream(do_root / "dentro" / "segredo") << "de root";
         fs::remove_all(a.historico());
         fs::rename(do_root, a.historico());
         const auto antes = retrato(a.historico());

         EXPECT_EQ(gravar_como_root(a, 2), std::nullopt);
         const fs::path de_lado = posto_de_lado(a.kestrune(), "historico");
         EXPECT_EQ(retrato(de_lado), antes);
         EXPECT_EQ(dono_de(a.historico()), pessoa_.uid);
         EXPECT_EQ(leituras_em(a.historico()), 1u);
       }},
      {"a file of root's whose second name was removed stays root's",
       [&](const Arvore& a) {
         ASSERT_EQ(verificar_como_pessoa(a, 1), 0);
         std::ofstream(a.raiz / "segredo") << "do root";
         fs::create_hard_link(a.raiz / "segredo", a.historico() / "segredo");
         EXPECT_EQ(gravar_como_root(a, 2), std::nullopt);
         fs::remove(a.raiz / "segredo");
         const std::string antes = descricao(a.historico() / "segredo");
         ASSERT_TRUE(antes.starts_with("0 ")) << antes;

         EXPECT_EQ(gravar_como_root(a, 3), std::nullopt);
         EXPECT_EQ(descricao(a.historico() / "segredo"), antes);
         EXPECT_EQ(leituras_em(a.historico()), 3u);
       }},
      {"their .config linked to a third person's is not followed",
       [&](const Arvore& a) {
         const fs::path terceiro = a.raiz / "terceiro" / ".config";
         fs::create_directories(terceiro / "Talvenor" / "Kestrune" / "historico");
         std::ofstream(terceiro / "Talvenor" / "Kestrune" / "historico" / "disco-x.json") << "{}";
         dar_ao_terceiro(terceiro);
         ligar(terceiro, a.config());
         const auto antes = retrato(terceiro);

         EXPECT_EQ(gravar_como_root(a, 1), 5u);
         EXPECT_EQ(retrato(terceiro), antes);
       }},
      {"their autostart linked to a folder of root's is not followed, on or off",
       [&](const Arvore& a) {
         const fs::path do_root = a.raiz / "do-root";
         fs::create_directories(do_root);
         std::ofstream(do_root / "kestrune.desktop") << "do root";
         fs::create_directories(a.config());
         dar(a.config());
         ligar(do_root, a.config() / "autostart");
         const auto antes = retrato(do_root);

         auto ligado = avisar_como_root(a, true);
         ASSERT_FALSE(ligado);
         EXPECT_TRUE(ligado.erro().starts_with("O Windows não criou a tarefa: ")) << ligado.erro();
         auto desligado = avisar_como_root(a, false);
         ASSERT_FALSE(desligado);
         EXPECT_TRUE(desligado.erro().starts_with("O Windows não apagou a tarefa: "))
             << desligado.erro();
         EXPECT_EQ(retrato(do_root), antes);
       }},
      {"their Talvenor linked into a folder of root's, their .config locked meanwhile",
       [&](const Arvore& a) {
         const fs::path do_root = a.raiz / "do-root";
         fs::create_directories(do_root);
         fs::permissions(do_root, fs::perms::owner_all);
         std::ofstream(do_root / "de-root") << "x";
         fs::create_directories(a.config());
         dar(a.config());
         ligar(do_root, a.config() / "Talvenor");
         const auto antes = retrato(do_root);
         int trava = ::open(a.config().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
         ASSERT_GE(trava, 0);
         ASSERT_EQ(::flock(trava, LOCK_EX), 0);

         const auto erro = gravar_como_root(a, 1);
         ::close(trava);
         EXPECT_EQ(erro, 5u);
         EXPECT_EQ(retrato(do_root), antes);
         EXPECT_TRUE(fs::is_symlink(a.config() / "Talvenor"));
       }},
      {"a folder of root's renamed to their .config: nothing made, moved or written there",
       [&](const Arvore& a) {
         // As a root program run with their HOME leaves one: root's, in their home.
         const fs::path do_root = a.home / "cache-do-root";
         fs::create_directories(do_root / "dentro");
         fs::rename(do_root, a.config());
         const auto antes = retrato(a.home);

         EXPECT_EQ(gravar_como_root(a, 1), 5u);
         auto ligado = avisar_como_root(a, true);
         ASSERT_FALSE(ligado);
         EXPECT_EQ(ligado.erro(), "O Windows não criou a tarefa: Access is denied. (os error 5)");
         EXPECT_EQ(retrato(a.home), antes);
       }},
      {"their XDG_CONFIG_HOME through a missing folder and '..': their folder, as them",
       [&](const Arvore& a) {
         ASSERT_EQ(verificar_como_pessoa(a, 1), 0);
         const fs::path tmp = a.raiz / "tmp";
         fs::create_directories(tmp);
         fs::permissions(tmp, fs::perms::all | fs::perms::sticky_bit);
         xdg_ = tmp / "zz" / ".." / ".." / "home" / ".config";

         EXPECT_EQ(gravar_como_root(a, 2), std::nullopt);
         EXPECT_EQ(leituras_em(a.historico()), 2u);
         EXPECT_FALSE(algo_posto_de_lado(a.config()));
         EXPECT_EQ(dono_de(tmp / "zz"), pessoa_.uid);
         tudo_da_pessoa(a);
       }},
  };
  for (Via via : {Via::ferramenta, Via::programa}) {
    via_ = via;
    for (const Caso& c : casos) {
      SCOPED_TRACE(std::string(c.nome) + (via == Via::programa ? " (program)" : " (tool)"));
      c.rodar_e_conferir(nova_arvore());
    }
  }
}

// Their .config linked to a third person's folder: root's --verificar says
// why it will not run for them and ends with 101; their own says why the
// reading was not recorded.
TEST_F(PastaDaPessoa, AVerificacaoDizPorQueNaoGravou) {
  PRECISA_DE_ROOT_E_PESSOA();
  const Arvore a = nova_arvore();
  const fs::path terceiro = a.raiz / "terceiro";
  fs::create_directories(terceiro);
  dar_ao_terceiro(terceiro);
  ligar(terceiro, a.config());
  SaidaDoFilho s = verificar_como_root(a, 1);
  EXPECT_EQ(s.codigo, 101);
  EXPECT_EQ(s.erro, "erro ao iniciar o Kestrune: the folder " + a.config().string() +
                        " does not belong to the user this run is for (the owner of HOME): "
                        "Access is denied. (os error 5)\n");
  s = principal_num_filho({"kestrune", "--verificar"}, [this] { return tornar_se_a_pessoa(); });
  EXPECT_EQ(s.codigo, 0);
  EXPECT_EQ(s.erro, "A leitura de NV-1 não foi gravada: Access is denied. (os error 5)\n");
}

// The scan command as root for the person, as kestrune-cmd runs it: with
// XDG_CONFIG_HOME a folder of root's (/tmp, say) it is refused as a whole, as
// the report and the log-on check are, and nothing is made there; with their
// own history folder made read-only, every disk is answered, the reading says
// why it was not saved and counts what the file holds.
TEST_F(PastaDaPessoa, OsExamesComoRootDizemOQueNaoGravaram) {
  PRECISA_DE_ROOT_E_PESSOA();
  const Arvore a = nova_arvore();
  ASSERT_EQ(verificar_como_pessoa(a, 1), 0);
  // `antes` runs in the child first; 120 when it could not.
  auto exames_como_root = [&](int n, std::function<bool()> antes) {
    ambiente_da_pessoa(a, n);
    return em_processo_filho([&] {
      auto plataforma = saude::plataforma_do_ambiente();
      if (!antes() || !plataforma) return 120;
      teste::Bancada bancada(*plataforma.valor());
      Resposta r = bancada.chamar("exames");
      std::fputs(((r.ok ? "ok " : "err ") + r.json).c_str(), stderr);
      return 0;
    });
  };

  const fs::path tmp = a.raiz / "tmp";
  fs::create_directories(tmp);
  fs::permissions(tmp, fs::perms::all | fs::perms::sticky_bit);
  xdg_ = tmp;
  SaidaDoFilho s = exames_como_root(2, [] { return true; });
  EXPECT_EQ(s.erro, "err \"Access is denied. (os error 5)\"");
  EXPECT_TRUE(fs::is_empty(tmp));

  // Their history folder on a read-only mount, in a mount namespace of the child's own.
  xdg_.reset();
  const std::string historico = a.historico().string();
  s = exames_como_root(2, [&] {
    return ::unshare(CLONE_NEWNS) == 0 &&
           ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount(historico.c_str(), historico.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
           ::mount(nullptr, historico.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY,
                   nullptr) == 0;
  });
  if (s.codigo == 120) GTEST_SKIP() << "no mount namespace here: a read-only folder was not tried";
  ASSERT_TRUE(s.erro.starts_with("ok ")) << s.codigo << " " << s.erro;
  const auto exames = nlohmann::json::parse(s.erro.substr(3));
  ASSERT_EQ(exames.size(), 1u);
  EXPECT_EQ(exames[0]["erro_ao_gravar"], "Access is denied. (os error 5)");
  EXPECT_EQ(exames[0]["leituras"], 1);
  EXPECT_EQ(leituras_em(a.historico()), 1u);
}

// The window and the log-on check run as the person for good; root's own
// folder keeps root's run as it was.
TEST_F(PastaDaPessoa, OProgramaRodaComoAPessoa) {
  PRECISA_DE_ROOT_E_PESSOA();
  const Arvore a = nova_arvore();
  usar_maquina(kCritico);
  com_home(a.home);
  const std::string ids = std::to_string(pessoa_.uid);
  SaidaDoFilho janela = principal_num_filho({"kestrune", "--verificar"});
  EXPECT_EQ(janela.codigo, 0);
  EXPECT_EQ(janela.erro, "janela como " + ids + " " + ids + " " + ids + "\n");
  EXPECT_EQ(leituras_em(a.historico()), 1u);
  tudo_da_pessoa(a);

  // A file at the base says nothing of whose it is: a hard link there could be
  // anyone's. The folder holding it does.
  const fs::path de_terceiro = a.raiz / "de-terceiro";
  std::ofstream(de_terceiro) << "x";
  ASSERT_EQ(::chown(de_terceiro.c_str(), kTerceiro, kTerceiro), 0);
  ::setenv("APPDATA", (a.home / "base").c_str(), 1);
  fs::create_hard_link(de_terceiro, a.home / "base");
  SaidaDoFilho por_um_link = principal_num_filho({"kestrune"});
  EXPECT_EQ(por_um_link.erro, "janela como " + ids + " " + ids + " " + ids + "\n");

  // Whose run it is, the home decides, whosever the data folder: a base of
  // root's in a run for them is refused, and so is theirs in root's own run.
  fs::create_directories(a.raiz / "do-root");
  ::setenv("APPDATA", (a.raiz / "do-root").c_str(), 1);
  SaidaDoFilho do_root = principal_num_filho({"kestrune"});
  EXPECT_EQ(do_root.codigo, 101);
  EXPECT_EQ(do_root.erro.find("janela como"), std::string::npos) << do_root.erro;
  ::setenv("HOME", a.raiz.c_str(), 1);
  do_root = principal_num_filho({"kestrune"});
  EXPECT_EQ(do_root.erro, "janela como 0 0 0\n");
  ::setenv("APPDATA", a.home.c_str(), 1);
  const auto antes = retrato(a.home);
  do_root = principal_num_filho({"kestrune", "--verificar"});
  EXPECT_EQ(do_root.codigo, 101);
  EXPECT_EQ(retrato(a.home), antes);
}

// Root may start the log-on check with SIGCHLD ignored, as some scripts and
// service managers leave it: the run handed to the person still ends,
// promptly, with the code of their run.
TEST_F(PastaDaPessoa, AVerificacaoComSigchldIgnoradoTerminaComOCodigoDaPessoa) {
  PRECISA_DE_ROOT_E_PESSOA();
  const Arvore a = nova_arvore();
  usar_maquina(kCritico);
  com_home(a.home);
  const std::string ids = std::to_string(pessoa_.uid);
  SaidaDoFilho verificacao = principal_num_filho({"kestrune", "--verificar"}, [] {
    ::signal(SIGCHLD, SIG_IGN);
    ::alarm(30);  // a relay that never ends is ended by SIGALRM
    return true;
  });
  EXPECT_EQ(verificacao.codigo, 0);
  EXPECT_EQ(verificacao.erro, "janela como " + ids + " " + ids + " " + ids + "\n");
}

// A key of root's in a session keyring of this process's own (a Kerberos
// ticket cache may be kept there): its description, or nothing where keys
// cannot be had.
std::optional<std::string> chave_do_root() {
  if (::syscall(SYS_keyctl, KEYCTL_JOIN_SESSION_KEYRING, nullptr) < 0) return std::nullopt;
  std::string descricao = "kestrune-chave-do-root-" + std::to_string(::getpid());
  if (::syscall(SYS_add_key, "user", descricao.c_str(), "segredo", 7, KEY_SPEC_SESSION_KEYRING) <
      0) {
    return std::nullopt;
  }
  return descricao;
}

// A stand-in for the desktop's opener in `bin`, on PATH from now on: it
// writes into `quem` what the shell commands `comandos` print.
void abridor_que_escreve(const fs::path& bin, const fs::path& quem, const std::string& comandos) {
  fs::create_directories(bin);
  std::ofstream(bin / "xdg-open") << "#!/bin/sh\n{ " << comandos << " } >'" << quem.string()
                                  << ".tmp'\n/bin/mv '" << quem.string() << ".tmp' '"
                                  << quem.string() << "'\n";
  fs::permissions(bin / "xdg-open", fs::perms::owner_all | fs::perms::others_exec |
                                        fs::perms::others_read | fs::perms::group_exec |
                                        fs::perms::group_read);
  ::setenv("PATH", bin.c_str(), 1);
}

// The stand-in opener, writing the user it runs as and the lines of
// /proc/keys that name `chave`, the keys it may see.
void abridor_que_conta(const fs::path& bin, const fs::path& quem, const std::string& chave) {
  abridor_que_escreve(bin, quem, "/usr/bin/id -u; /bin/grep -c '" + chave + "' /proc/keys;");
}

// What the stand-in opener wrote, once it has; "" when it has not run within
// `esperas` pauses of 50 ms.
std::string o_que_o_abridor_viu(const fs::path& quem, int esperas = 100) {
  for (int i = 0; i < esperas && !fs::exists(quem); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  std::ifstream in(quem);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// What root opens for the person (a report, the reports folder) opens with
// their settings and their rights: their handler runs as them, without
// root's session keyring.
TEST_F(PastaDaPessoa, OAbridorRodaComoAPessoa) {
  PRECISA_DE_ROOT_E_PESSOA();
  const Arvore a = nova_arvore();
  const auto chave = chave_do_root();
  const fs::path quem = a.home / "quem";
  abridor_que_conta(a.raiz / "bin", quem, chave.value_or("nenhuma"));
  usar_maquina(kSaudavel);
  com_home(a.home);
  auto plataforma = saude::plataforma_do_ambiente();
  ASSERT_TRUE(plataforma);
  LancadorDoSistema lancador(plataforma.valor()->sistema());
  auto aberto = lancador.abrir("/tmp");
  ASSERT_TRUE(aberto) << aberto.erro();
  EXPECT_EQ(o_que_o_abridor_viu(quem), std::to_string(pessoa_.uid) + "\n0\n");
  tudo_da_pessoa(a);
  if (!chave) GTEST_SKIP() << "no keyrings here: the keyring was not checked";
}

// The window's process and the handler root's opener starts for the person
// begin as a log-in begins: the window's in the person's home, named as the
// program, with an environment of its own, whatever root's working folder and
// variables; the handler's there too.
TEST_F(PastaDaPessoa, OsProcessosDaPessoaComecamComoNumLogin) {
  PRECISA_DE_ROOT_E_PESSOA();
  const Arvore a = nova_arvore();
  com_home(a.home);
  const passwd* entrada = ::getpwuid(pessoa_.uid);
  ASSERT_NE(entrada, nullptr);
  const std::string nome = entrada->pw_name, shell = entrada->pw_shell;
  // Root's working folder, one only root may enter, and the machine named
  // relative to it.
  const fs::path atual = a.raiz / "do-root", maquina = a.raiz / "maquinas" / "critica.json";
  fs::create_directories(atual);
  fs::permissions(atual, fs::perms::owner_all);
  fs::create_directories(maquina.parent_path());
  std::ofstream(maquina) << kCritico;
  const struct {
    const char* nome;
    std::string do_root;
    std::optional<std::string> na_janela;
  } variaveis[] = {
      {"SEGREDO", "do root", std::nullopt},
      {"SSH_AUTH_SOCK", "/tmp/ssh-do-root/agent.1", std::nullopt},
      {"LD_LIBRARY_PATH", "/opt/do-root/lib", std::nullopt},
      {"TERM", "xterm", std::nullopt},
      {"DISPLAY", ":7", ":7"},
      {"XAUTHORITY", "/tmp/xauth-dela", "/tmp/xauth-dela"},
      {"DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1000/bus", "unix:path=/run/user/1000/bus"},
      {"LC_TIME", "pt_BR.UTF-8", "pt_BR.UTF-8"},
      {"TZ", "America/Sao_Paulo", "America/Sao_Paulo"},
      {"XDG_DATA_DIRS", "/usr/share", "/usr/share"},
      {"KESTRUNE_MAQUINA", "../maquinas/critica.json", maquina},
      {"HOME", a.home, a.home},
      {"USER", "root", nome},
      {"LOGNAME", "root", nome},
      {"SHELL", "/bin/bash", shell},
      {"PATH", "/root/bin:/usr/bin", "/usr/local/bin:/usr/bin:/bin"},
  };
  auto como_root = [&] {
    for (const auto& v : variaveis) ::setenv(v.nome, v.do_root.c_str(), 1);
    ::setenv("KESTRUNE_TESTE_AMBIENTE", "1", 1);
    return ::chdir(atual.c_str()) == 0;
  };
  // How the window's process began, as the stand-in tells it.
  struct Comeco {
    std::string pasta, nome;
    std::map<std::string, std::string> ambiente;
  };
  auto comeco_de = [](const std::string& erro) {
    Comeco c;
    std::istringstream linhas(erro);
    for (std::string l; std::getline(linhas, l);) {
      if (l.starts_with("pasta ")) c.pasta = l.substr(6);
      if (l.starts_with("nome ")) c.nome = l.substr(5);
      if (!l.starts_with("ambiente ")) continue;
      const size_t igual = l.find('=');
      c.ambiente[l.substr(9, igual - 9)] = l.substr(igual + 1);
    }
    return c;
  };

  // The check finds the disk critical and the window opens.
  const SaidaDoFilho janela = principal_num_filho({"kestrune", "--verificar"}, como_root);
  EXPECT_EQ(janela.codigo, 0) << janela.erro;
  EXPECT_EQ(leituras_em(a.historico()), 1u);
  const Comeco c = comeco_de(janela.erro);
  EXPECT_EQ(c.pasta, a.home);
  EXPECT_EQ(c.nome, "kestrune");
  for (const auto& v : variaveis) {
    SCOPED_TRACE(v.nome);
    const auto achada = c.ambiente.find(v.nome);
    EXPECT_EQ(achada == c.ambiente.end() ? std::nullopt : std::optional(achada->second),
              v.na_janela);
  }

  // A home they cannot enter, their folders elsewhere: the root of the file system.
  const fs::path fora = a.raiz / "fora";
  fs::create_directories(fora);
  dar(fora);
  fs::permissions(a.home, fs::perms::none);
  const SaidaDoFilho sem_casa = principal_num_filho({"kestrune"}, [&] {
    ::setenv("APPDATA", fora.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", fora.c_str(), 1);
    return como_root();
  });
  fs::permissions(a.home, fs::perms::owner_all);
  EXPECT_EQ(sem_casa.codigo, 0) << sem_casa.erro;
  EXPECT_EQ(comeco_de(sem_casa.erro).pasta, "/") << sem_casa.erro;

  const fs::path quem = a.home / "quem";
  abridor_que_escreve(a.raiz / "bin", quem,
                      "/bin/pwd -P; printf '%s\\n' \"${SEGREDO-nenhum}\" \"$HOME\" \"$LOGNAME\" "
                      "\"$PATH\" \"$LC_TIME\";");
  const SaidaDoFilho aberto = em_processo_filho([&] {
    const std::string path = std::getenv("PATH");
    if (!como_root()) return 120;
    ::setenv("PATH", path.c_str(), 1);
    auto plataforma = saude::plataforma_do_ambiente();
    if (!plataforma) return 121;
    LancadorDoSistema lancador(plataforma.valor()->sistema());
    auto r = lancador.abrir("/tmp");
    if (!r) std::fputs(r.erro().c_str(), stderr);
    return r ? 0 : 1;
  });
  EXPECT_EQ(aberto.codigo, 0) << aberto.erro;
  EXPECT_EQ(o_que_o_abridor_viu(quem), a.home.string() + "\nnenhum\n" + a.home.string() + "\n" +
                                           nome + "\n/usr/local/bin:/usr/bin:/bin\npt_BR.UTF-8\n");
}

// A folder of root's renamed to the person's .config (root's programs run
// with their HOME leave such folders): root running for them opens nothing
// for them, their handler never runs, and no window opens, as root or as them.
TEST_F(PastaDaPessoa, UmaPastaDoRootComoConfigNaoIniciaNada) {
  PRECISA_DE_ROOT_E_PESSOA();
  const Arvore a = nova_arvore();
  const fs::path do_root = a.home / "cache-do-root";
  fs::create_directories(do_root);
  fs::rename(do_root, a.config());
  const fs::path quem = a.raiz / "quem";
  abridor_que_conta(a.raiz / "bin", quem, "nenhuma");
  usar_maquina(kSaudavel);
  com_home(a.home);
  const auto antes = retrato(a.home);

  SaidaDoFilho relatorios = em_processo_filho([] {
    auto plataforma = saude::plataforma_do_ambiente();
    if (!plataforma) return 120;
    LancadorDoSistema lancador(plataforma.valor()->sistema());
    Aplicacao app(*plataforma.valor(), lancador, Interface{[](auto) {}, [](auto, const auto&) {}},
                  Abertura{false});
    Pedido pedido{"abrir_relatorios", nlohmann::json::object(),
                  [](Resposta r) { std::fputs(r.json.c_str(), stderr); }};
    return despachar_comando(app, pedido) ? 0 : 121;
  });
  EXPECT_EQ(relatorios.codigo, 0);
  EXPECT_EQ(relatorios.erro, "\"Access is denied. (os error 5)\"");
  SaidaDoFilho janela = principal_num_filho({"kestrune"});
  EXPECT_EQ(janela.codigo, 101);
  EXPECT_EQ(janela.erro.find("janela como"), std::string::npos) << janela.erro;
  EXPECT_EQ(o_que_o_abridor_viu(quem, 20), "");
  EXPECT_EQ(retrato(a.home), antes);
}

// Root starts the window for the person from a terminal, as su or a root
// shell does, with a file of its own open: none of the person's processes has
// that terminal (as its controlling terminal, so that nothing can be pushed
// into it, or open, so that nothing typed there can be read), nor root's
// descriptors, nor root's session keyring. What the window prints reaches the
// terminal without control characters.
TEST_F(PastaDaPessoa, OsProcessosDaPessoaNaoLevamNadaDoRoot) {
  PRECISA_DE_ROOT_E_PESSOA();
  const Arvore a = nova_arvore();
  usar_maquina(kSaudavel);
  com_home(a.home);
  const auto chave = chave_do_root();
  const fs::path segredo = a.raiz / "segredo";
  std::ofstream(segredo) << "do root";
  fs::permissions(segredo, fs::perms::owner_read | fs::perms::owner_write);
  const int mestre = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(mestre, 0);
  ASSERT_EQ(::grantpt(mestre), 0);
  ASSERT_EQ(::unlockpt(mestre), 0);
  const fs::path terminal = ::ptsname(mestre);

  ::setenv("KESTRUNE_TESTE_TERMINAL", terminal.c_str(), 1);
  ::setenv("KESTRUNE_TESTE_SEGREDO", segredo.c_str(), 1);
  ::setenv("KESTRUNE_TESTE_CHAVE", chave.value_or("nenhuma").c_str(), 1);
  std::fflush(nullptr);
  const pid_t root = ::fork();
  if (root == 0) {
    ::setsid();
    const int t = ::open(terminal.c_str(), O_RDWR);
    if (t < 0 || ::ioctl(t, TIOCSCTTY, 0) != 0) ::_exit(120);
    ::dup2(t, 0), ::dup2(t, 1), ::dup2(t, 2);
    (void)!::open(segredo.c_str(), O_RDONLY);
    ::_exit(principal_com_casca_falsa({"kestrune"}));
  }
  std::string visto;
  for (;;) {
    pollfd p{mestre, POLLIN, 0};
    if (::poll(&p, 1, 20000) <= 0) break;
    char bloco[512];
    const ssize_t n = ::read(mestre, bloco, sizeof bloco);
    if (n <= 0) break;  // EIO: nobody holds the terminal any more
    visto.append(bloco, static_cast<size_t>(n));
  }
  ::close(mestre);
  for (const char* nome :
       {"KESTRUNE_TESTE_TERMINAL", "KESTRUNE_TESTE_SEGREDO", "KESTRUNE_TESTE_CHAVE"}) {
    ::unsetenv(nome);
  }
  int estado = 0;
  ASSERT_EQ(::waitpid(root, &estado, 0), root);
  EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << estado << " " << visto;
  EXPECT_NE(visto.find("uid " + std::to_string(pessoa_.uid) +
                       " tty 0 terminal 0 segredo 0 dev/tty 0 chave 0"),
            std::string::npos)
      << visto;
  EXPECT_NE(visto.find("]0;titulo[31mfim[0m"), std::string::npos) << visto;
  EXPECT_EQ(visto.find_first_of("\x1b\x07"), std::string::npos) << visto;
  if (!chave) GTEST_SKIP() << "no keyrings here: the keyring was not checked";
}

// A data folder the environment does not name is never the working folder:
// with APPDATA empty and neither XDG_CONFIG_HOME nor HOME, it is in the home
// the user database gives whoever the run is for.
TEST_F(PastaDaPessoa, SemPastaNoAmbienteNuncaAPastaAtual) {
  PRECISA_DE_ROOT_E_PESSOA();
  const Arvore a = nova_arvore();
  usar_maquina(kSaudavel);
  ::setenv("APPDATA", "", 1);
  ::unsetenv("XDG_CONFIG_HOME");
  ::unsetenv("HOME");
  // The person, whose home in the user database is missing: nothing is
  // recorded, and nothing made where they stand.
  const auto antes = retrato(a.home);
  SaidaDoFilho s = principal_num_filho({"kestrune", "--verificar"}, [&] {
    return ::chdir(a.home.c_str()) == 0 && tornar_se_a_pessoa();
  });
  EXPECT_EQ(s.codigo, 0);
  EXPECT_NE(erro_na_saida(s.erro), std::nullopt) << s.erro;
  EXPECT_EQ(retrato(a.home), antes);

  // Root, whose home in the user database is a folder of the test's here.
  const fs::path casa = a.raiz / "casa-do-root", atual = a.raiz / "atual";
  fs::create_directories(casa);
  fs::create_directories(atual);
  s = principal_num_filho({"kestrune", "--verificar"}, [&] {
    const passwd* root = ::getpwuid(0);
    return root && ::chdir(atual.c_str()) == 0 && ::unshare(CLONE_NEWNS) == 0 &&
           ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount(casa.c_str(), root->pw_dir, nullptr, MS_BIND, nullptr) == 0;
  });
  if (s.codigo == 120) GTEST_SKIP() << "no mount namespace here: root's run was not checked";
  EXPECT_EQ(s.codigo, 0);
  EXPECT_EQ(s.erro, "");
  EXPECT_EQ(leituras_em(casa / ".config" / "Talvenor" / "Kestrune" / "historico"), 1u);
  EXPECT_TRUE(fs::is_empty(atual));
}

// The person's .config swapped in a loop with their link to a third person's
// folder, which anyone may write: root running for them by the tools' way
// never works there, nor hands anything over.
TEST_F(PastaDaPessoa, UmaBaseTrocadaNaoLevaRootAOutraPasta) {
  PRECISA_DE_ROOT_E_PESSOA();
  const Arvore a = nova_arvore();
  const fs::path terceiro = a.raiz / "terceiro" / ".config";
  const fs::path historico = terceiro / "Talvenor" / "Kestrune" / "historico";
  fs::create_directories(historico);
  std::ofstream(historico / "disco-x.json") << "{}";
  dar_ao_terceiro(a.raiz / "terceiro");
  for (const auto& [nome, _] : retrato(terceiro)) {
    if (fs::is_directory(terceiro / nome)) fs::permissions(terceiro / nome, fs::perms::all);
  }
  std::ofstream(historico / "de-root") << "de root";
  fs::create_directories(a.config());
  dar(a.config());
  ligar(terceiro, a.home / ".config-trocada");
  const auto antes = retrato(terceiro);

  const pid_t trocador = ::fork();
  if (trocador == 0) {
    if (!tornar_se_a_pessoa()) ::_exit(1);
    const std::string um = a.config(), outro = a.home / ".config-trocada";
    for (;;) ::renameat2(AT_FDCWD, um.c_str(), AT_FDCWD, outro.c_str(), RENAME_EXCHANGE);
  }
  for (int n = 1; n <= 40; ++n) gravar_como_root(a, n);
  ::kill(trocador, SIGKILL);
  ::waitpid(trocador, nullptr, 0);
  EXPECT_EQ(retrato(terceiro), antes);
}

// The person's own process mounts a folder of root's at their historico in a
// user namespace of theirs and links .config to it through /proc/<pid>/root:
// whichever way root runs for them, the mounted folder stays as it was.
TEST_F(PastaDaPessoa, UmaMontagemDaPessoaNaoEntregaNadaDoRoot) {
  PRECISA_DE_ROOT_E_PESSOA();
  for (Via via : {Via::ferramenta, Via::programa}) {
    via_ = via;
    SCOPED_TRACE(via == Via::programa ? "program" : "tool");
    const Arvore a = nova_arvore();
    ASSERT_EQ(verificar_como_pessoa(a, 1), 0);
    const fs::path montado = a.raiz / "montado";
    fs::create_directories(montado / "dentro");
    std::ofstream(montado / "dentro" / "segredo") << "de root";
    fs::permissions(montado / "dentro" / "segredo", fs::perms::owner_read | fs::perms::owner_write);
    const fs::path real = a.home / "config-real";
    fs::rename(a.config(), real);
    const fs::path ponto = real / "Talvenor" / "Kestrune" / "historico";

    int pronto[2], fim[2];
    ASSERT_EQ(::pipe(pronto), 0);
    ASSERT_EQ(::pipe(fim), 0);
    const pid_t dela = ::fork();
    if (dela == 0) {
      ::close(pronto[0]);
      ::close(fim[1]);
      auto escrever = [](const char* arquivo, const std::string& texto) {
        std::ofstream f(arquivo);
        f << texto;
        f.close();
        return !f.fail();
      };
      const std::string mapa_u =
          std::to_string(pessoa_.uid) + " " + std::to_string(pessoa_.uid) + " 1";
      const std::string mapa_g =
          std::to_string(pessoa_.gid) + " " + std::to_string(pessoa_.gid) + " 1";
      const bool montou =
          tornar_se_a_pessoa() && ::prctl(PR_SET_DUMPABLE, 1) == 0 &&
          ::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0 && escrever("/proc/self/setgroups", "deny") &&
          escrever("/proc/self/uid_map", mapa_u) && escrever("/proc/self/gid_map", mapa_g) &&
          ::mount(montado.c_str(), ponto.c_str(), nullptr, MS_BIND, nullptr) == 0;
      (void)!::write(pronto[1], montou ? "1" : "0", 1);
      char c;
      (void)!::read(fim[0], &c, 1);
      ::_exit(0);
    }
    ::close(pronto[1]);
    ::close(fim[0]);
    char montou = '0';
    (void)!::read(pronto[0], &montou, 1);
    ::close(pronto[0]);
    if (montou == '1') {
      ligar("/proc/" + std::to_string(dela) + "/root" + real.string(), a.config());
      const auto antes = retrato(montado);
      gravar_como_root(a, 2);
      EXPECT_EQ(retrato(montado), antes);
    }
    ::close(fim[1]);
    ::waitpid(dela, nullptr, 0);
    if (montou != '1') GTEST_SKIP() << "unprivileged user namespaces are off here";
  }
}

// A message loop that ends hands the process to _exit(0): buffered output is
// flushed, and no destructor of ours runs.
TEST_F(EntradaPrincipal, FimDoLacoTerminaOProcesso) {
  struct LacoQueTermina : AplicacaoDaCasca {
    void executar() override {}
  };
  struct CascaQueTermina : CascaFalsa {
    using CascaFalsa::CascaFalsa;
    saude::Retorno<std::unique_ptr<AplicacaoDaCasca>, std::string> construir(
        std::unique_ptr<Construtor>, contexto::ContextoAplicacao, Nucleo) override {
      return std::unique_ptr<AplicacaoDaCasca>(std::make_unique<LacoQueTermina>());
    }
  };
  struct AvisaAoDestruir {
    ~AvisaAoDestruir() { std::fputs("destruido", stderr); }
  };
  usar_maquina(kSaudavel);
  CascaQueTermina casca(registro_);
  auto rodar_ate_o_fim = [&] {
    static AvisaAoDestruir estatico;
    static char buffer[256];
    std::setvbuf(stderr, buffer, _IOFBF, sizeof buffer);
    std::fputs("pendente", stderr);
    std::string programa = "kestrune";
    char* argv[] = {programa.data()};
    principal(1, argv, {casca, [] { return contexto::montar_contexto({}, {}); }});
    std::exit(7);
  };
  EXPECT_EXIT(rodar_ate_o_fim(), ::testing::ExitedWithCode(0), "^pendente$");
}

TEST_F(EntradaPrincipal, FalhasDoInicio) {
  usar_maquina(kSaudavel);
  {
    CascaFalsa casca(registro_);
    casca.erro_ao_construir = "no display";
    Saida s = rodar({"kestrune"}, casca);
    EXPECT_EQ(s.codigo, 101);
    EXPECT_EQ(s.erro, "erro ao iniciar o Kestrune: no display\n");
  }
  {
    registro_ = {};
    CascaFalsa casca(registro_);
    Saida s = rodar({"kestrune"}, casca,
                    []() -> contexto::ContextoAplicacao { throw std::runtime_error("x"); });
    EXPECT_EQ(s.codigo, 101);
    EXPECT_EQ(s.erro, "the application context failed while being created\n");
    EXPECT_EQ(std::count(registro_.passos.begin(), registro_.passos.end(), "construir"), 0);
  }
  {
    registro_ = {};
    CascaFalsa casca(registro_);
    Saida s = rodar({"kestrune"}, casca, nullptr, sem_thread);
    EXPECT_EQ(s.codigo, 101);
    EXPECT_EQ(s.erro,
              "unable to create thread with 8MiB stack: Not enough memory resources are available "
              "to process this command. (os error 8)\n");
    EXPECT_EQ(std::count(registro_.passos.begin(), registro_.passos.end(), "contexto"), 0);
  }
  {
    registro_ = {};
    usar_maquina("{\"discos\": 3}");
    CascaFalsa casca(registro_);
    Saida s = rodar({"kestrune"}, casca);
    EXPECT_EQ(s.codigo, 101);
    EXPECT_TRUE(s.erro.starts_with("erro ao iniciar o Kestrune: ")) << s.erro;
    EXPECT_TRUE(registro_.passos.empty());
  }
}

}  // namespace
}  // namespace app
