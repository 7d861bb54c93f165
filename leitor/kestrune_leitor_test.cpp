// The built helper: what it links and imports, how the engine starts and ends
// it, and, as root, the whole path for an unprivileged user beside a tool.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <linux/loop.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "caminho_test.hpp"
#include "laco_test.hpp"
#include "leitor_protocolo.hpp"
#include "linux_leitor.hpp"
#include "linux_sysfs.hpp"

namespace {

namespace fs = std::filesystem;
using leitor::NoEmprestado;
using saude::DispositivoDeLaco;
using saude::instalado;
using saude::saida_de;
using saude::linux_::Descritor;

fs::path no_build(const char* nome) {
  std::error_code erro;
  const auto eu = fs::read_symlink("/proc/self/exe", erro);
  return erro ? fs::path() : eu.parent_path().parent_path() / nome;
}

#define LEITOR_OU_PULAR(leitor)                    \
  const auto leitor = no_build("kestrune-leitor"); \
  if (!fs::exists(leitor)) GTEST_SKIP() << "kestrune-leitor is not built beside the tests"

TEST(ProgramaLeitor, NaoLigaGtkNemGlibENaoLeOAmbiente) {
  LEITOR_OU_PULAR(leitor);
  const auto bibliotecas = saida_de({"ldd", leitor.string()});
  ASSERT_TRUE(bibliotecas);
  // Nor anything else beyond the C and C++ runtimes.
  for (const char* nome : {"gtk", "gdk", "glib", "gobject", "gio-", "webkit", "icu", "crypto"}) {
    EXPECT_EQ(bibliotecas->find(nome), std::string::npos) << *bibliotecas;
  }
  const auto importados = saida_de({"nm", "-D", "--undefined-only", leitor.string()});
  if (!importados) GTEST_SKIP() << "nm is not installed";
  std::set<std::string> nomes;
  std::istringstream linhas(*importados);
  for (std::string tipo, nome; linhas >> tipo >> nome;)
    nomes.insert(nome.substr(0, nome.find('@')));
  for (const char* nome :
       {"getenv", "secure_getenv", "__libc_secure_getenv", "environ", "__environ"})
    EXPECT_EQ(nomes.count(nome), 0u) << nome;
  EXPECT_EQ(nomes.count("clearenv"), 1u);
}

TEST(ProgramaLeitor, EIniciadoAoPrimeiroUsoEAcabaComOSoquete) {
  LEITOR_OU_PULAR(leitor);
  {
    auto l = saude::linux_::Leitor::no_programa(leitor);
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1) << "started before it was needed";
    EXPECT_EQ(l->tem_direitos(), saude::linux_::processo_tem_direitos());
    EXPECT_EQ(l->abrir_caminho("/etc/hostname", false).erro(), EINVAL);
    EXPECT_EQ(l->abrir_disco(1'000'000, false).erro(), EINVAL);
  }
  // Gone, and waited for: no child is left.
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

// --- as root: an unprivileged user runs the tool beside a copy of the helper ---

constexpr const char* kUsuario = "kestrune-teste";

// The user, made when missing and removed again if this test made it.
class Usuario {
 public:
  static std::unique_ptr<Usuario> criar() {
    auto u = std::unique_ptr<Usuario>(new Usuario());
    if (!::getpwnam(kUsuario)) {
      if (!saida_de({"useradd", "--system", "--no-create-home", "--shell", "/usr/sbin/nologin",
                     kUsuario})) {
        return nullptr;
      }
      u->criado_ = true;
    }
    return ::getpwnam(kUsuario) ? std::move(u) : nullptr;
  }
  ~Usuario() {
    if (criado_) (void)saida_de({"userdel", kUsuario});
  }

 private:
  Usuario() = default;
  bool criado_ = false;
};

// A folder everyone can read, on a filesystem that honours file capabilities.
std::optional<fs::path> pasta_para_programas() {
  for (const fs::path& base : {fs::temp_directory_path(), fs::path("/var/tmp")}) {
    struct statvfs info {};
    if (::statvfs(base.c_str(), &info) != 0 || (info.f_flag & ST_NOSUID)) continue;
    std::string modelo = (base / "kestrune-programas-XXXXXX").string();
    if (!::mkdtemp(modelo.data())) continue;
    fs::permissions(modelo, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    return fs::path(modelo);
  }
  return std::nullopt;
}

std::string texto_de(const fs::path& arquivo) {
  std::ifstream f(arquivo);
  return std::string((std::istreambuf_iterator<char>(f)), {});
}

// The result of a surface test without its timings.
nlohmann::json sem_tempos(const std::string& saida) {
  auto j = nlohmann::json::parse(saida, nullptr, false);
  if (!j.is_object()) return saida;
  for (const char* chave : {"segundos", "velocidade_media", "lentos", "muito_lentos"})
    j.erase(chave);
  return j;
}

// What each disk's reading says, from `examinar`.
std::vector<std::string> leituras(const std::string& saida) {
  std::vector<std::string> r;
  const auto j = nlohmann::json::parse(saida, nullptr, false);
  if (!j.is_array()) return {saida};
  for (const auto& exame : j) r.push_back(exame["leitura"].dump());
  return r;
}

class ComoUsuario : public testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to make a user and give capabilities";
    for (const char* ferramenta : {"setcap", "strace", "setpriv", "useradd"}) {
      if (!instalado(ferramenta)) GTEST_SKIP() << ferramenta << " is not installed";
    }
    if (!fs::exists(no_build("kestrune-leitor")) || !fs::exists(no_build("kestrune-motor")))
      GTEST_SKIP() << "kestrune-leitor and kestrune-motor are not built beside the tests";
    OPENAT2_OU_PULAR();
    // One run at a time owns the user: ctest runs tests in parallel, and other checkouts may
    // run theirs. The lock file stays, so it lives where the system keeps lock files.
    trava_ = Descritor(::open("/run/lock/kestrune-teste.lock", O_CREAT | O_RDWR | O_CLOEXEC, 0600));
    if (trava_.get() < 0 || ::flock(trava_.get(), LOCK_EX) != 0) GTEST_SKIP() << "no lock file";
    usuario_ = Usuario::criar();
    if (!usuario_) GTEST_SKIP() << "useradd could not make the user " << kUsuario;
    const passwd* conta = ::getpwnam(kUsuario);
    ASSERT_TRUE(conta);
    uid_ = conta->pw_uid;
    gid_ = conta->pw_gid;
    // The user's own image behind a loop device whose node root made, 0600.
    laco_ = DispositivoDeLaco::criar(16 << 20);
    if (!laco_) GTEST_SKIP() << "no free loop device (losetup)";
    ASSERT_TRUE(laco_->dar_a(uid_, gid_));
    no_ = std::make_unique<NoEmprestado>(laco_->dispositivo());
    ASSERT_TRUE(no_->dar(0, 0, 0600));
    auto pasta = pasta_para_programas();
    if (!pasta) GTEST_SKIP() << "every temporary folder is mounted nosuid";
    pasta_ = *pasta;
    for (const char* nome : {"kestrune-leitor", "kestrune-motor"}) {
      fs::copy_file(no_build(nome), pasta_ / nome);
    }
    if (!saida_de({"setcap", "cap_sys_rawio,cap_sys_admin,cap_dac_read_search+ep",
                   (pasta_ / "kestrune-leitor").string()})) {
      GTEST_SKIP() << "setcap does not work on " << pasta_;
    }
  }
  void TearDown() override {
    std::error_code erro;
    if (!pasta_.empty()) fs::remove_all(pasta_, erro);
  }

  // The copied tool, run as the user (under strace when `log` is given).
  std::string motor(const std::vector<std::string>& argumentos, const fs::path& log = {}) {
    const std::vector<std::string> como =
        log.empty()
            ? std::vector<std::string>{"setpriv", std::string("--reuid=") + kUsuario,
                                       std::string("--regid=") + kUsuario, "--clear-groups"}
            : std::vector<std::string>{"strace", "-f",        "-u",
                                       kUsuario, "-e",        "trace=execve,open,openat,openat2",
                                       "-o",     log.string()};
    return rodar(como, argumentos);
  }
  std::string motor_como_root(const std::vector<std::string>& argumentos) {
    return rodar({}, argumentos);
  }
  // Its output, whatever its exit status, started by `como` from the root folder.
  std::string rodar(const std::vector<std::string>& como,
                    const std::vector<std::string>& argumentos) {
    std::vector<std::string> comando = {"env", "--chdir=/", "-u", "KESTRUNE_MAQUINA",
                                        "KESTRUNE_IDIOMA=en"};
    comando.insert(comando.end(), como.begin(), como.end());
    comando.push_back((pasta_ / "kestrune-motor").string());
    comando.insert(comando.end(), argumentos.begin(), argumentos.end());
    return saude::executar(comando).saida;
  }

  Descritor trava_;
  std::unique_ptr<Usuario> usuario_;
  uid_t uid_ = 0;
  gid_t gid_ = 0;
  std::unique_ptr<DispositivoDeLaco> laco_;
  std::unique_ptr<NoEmprestado> no_;
  fs::path pasta_;
};

std::vector<std::string> superficie(const std::string& caminho) {
  return {"superficie", "--caminho", caminho, "--modo", "completo"};
}

// The pids that ran the helper, and the devices each pid opened, from an strace log.
struct Aberturas {
  std::set<std::string> leitores;
  std::vector<std::pair<std::string, std::string>> dispositivos;  // pid, line
};
Aberturas aberturas(const std::string& log) {
  Aberturas a;
  std::istringstream linhas(log);
  for (std::string linha; std::getline(linhas, linha);) {
    const std::string pid = linha.substr(0, linha.find(' '));
    if (linha.find("execve(") != std::string::npos &&
        linha.find("/kestrune-leitor\"") != std::string::npos) {
      a.leitores.insert(pid);
    }
    // The helper looks paths up from its descriptor of /dev, with openat2.
    const bool em_dev =
        linha.find("\"/dev/") != std::string::npos || linha.find(" openat2(") != std::string::npos;
    if (linha.find("open") != std::string::npos && em_dev) a.dispositivos.emplace_back(pid, linha);
  }
  return a;
}

// The node given to the user, who could now read the device without the helper.
TEST_F(ComoUsuario, SuperficiePeloLeitorIgualAoRootSoOLeitorAbreDispositivos) {
  ASSERT_TRUE(no_->dar(uid_, gid_, 0600));
  const auto superficie_do_laco = superficie(laco_->dispositivo());
  const auto como_root = sem_tempos(motor_como_root(superficie_do_laco));
  ASSERT_TRUE(como_root.contains("mapa")) << como_root;
  EXPECT_EQ(sem_tempos(motor(superficie_do_laco)), como_root);
  EXPECT_EQ(leituras(motor({"examinar"})), leituras(motor_como_root({"examinar"})));

  const fs::path log = pasta_ / "strace.log";
  const auto rastreado = sem_tempos(motor(superficie_do_laco, log));
  const std::string texto = texto_de(log);
  // The kernel gives a traced program its file capabilities only when the tracer
  // may trace anyone (CAP_SYS_PTRACE), which some containers take away.
  if (texto.empty() || rastreado.contains("erro"))
    GTEST_SKIP() << "strace cannot trace the helper with its capabilities here: " << rastreado;
  EXPECT_EQ(rastreado, como_root);
  EXPECT_EQ(saude::aberturas_para_escrita(texto), std::vector<std::string>{});
  const auto a = aberturas(texto);
  ASSERT_EQ(a.leitores.size(), 1u) << texto;
  const std::string nome_do_laco = "\"" + fs::path(laco_->dispositivo()).filename().string() + "\"";
  bool abriu_o_laco = false;
  for (const auto& [pid, linha] : a.dispositivos) {
    EXPECT_EQ(a.leitores.count(pid), 1u) << linha;
    abriu_o_laco = abriu_o_laco || (linha.find(" openat2(") != std::string::npos &&
                                    linha.find(nome_do_laco) != std::string::npos);
  }
  EXPECT_TRUE(abriu_o_laco) << texto;
}

// Root made the loop devices and their nodes (0600) over the user's own
// images, one of them in a folder closed to the user: the user could open
// neither device, so the helper opens neither. For its lookups the helper's
// rights reach that folder too, which must tell the user nothing.
TEST_F(ComoUsuario, NoDoRootRecusadoSobreImagemDoUsuarioEForaDeDevNadaSeRevela) {
  const fs::path fechada = pasta_ / "fechada";
  fs::create_directory(fechada);
  fs::permissions(fechada, fs::perms::owner_all);
  auto fechado = DispositivoDeLaco::criar(1 << 20, fechada.string());
  if (!fechado) GTEST_SKIP() << "no free loop device (losetup)";
  ASSERT_TRUE(fechado->dar_a(uid_, gid_));
  NoEmprestado no(fechado->dispositivo());
  ASSERT_TRUE(no.dar(0, 0, 0600));
  // A character device, refused before any rule about loop devices.
  const std::string recusado = motor(superficie("/dev/null"));
  EXPECT_EQ(nlohmann::json::parse(recusado, nullptr, false).value("erro", ""), "abrir") << recusado;
  for (const auto* laco : {laco_.get(), fechado.get()}) {
    ASSERT_TRUE(sem_tempos(motor_como_root(superficie(laco->dispositivo()))).contains("mapa"));
    EXPECT_EQ(motor(superficie(laco->dispositivo())), recusado) << laco->dispositivo();
  }

  const std::string existe = motor(superficie(fechado->arquivo()));
  EXPECT_NE(existe.find("\"abrir\""), std::string::npos) << existe;
  EXPECT_EQ(motor(superficie((fechada / "nada").string())), existe);
}

// What a process of the user did with what the helper handed over for a path.
struct Tentativa {
  int aberto = -1;   // the helper's answer: 0 with a descriptor, else its errno
  int sozinho = -1;  // the user's own open of that node: 0 or its errno
  int soltar = -1;   // LOOP_CLR_FD on the descriptor, tried after LOOP_CHANGE_FD
};

Tentativa tentar(saude::linux_::Leitor& leitor, const std::string& caminho, int outro_arquivo) {
  auto troca = leitor.trocar(saude::leitor::AbrirCaminho{caminho, false});
  if (!troca) return {troca.erro()};
  if (const auto* f = std::get_if<saude::leitor::Falhou>(&troca.valor().resposta)) return {f->erro};
  const int fd = troca.valor().descritor.get();
  if (fd < 0) return {EIO};
  Tentativa t{0};
  const Descritor sozinho(::open(caminho.c_str(), O_RDONLY | O_CLOEXEC));
  t.sozinho = sozinho.get() >= 0 ? 0 : errno;
  ::ioctl(fd, LOOP_CHANGE_FD, outro_arquivo);
  t.soltar = ::ioctl(fd, LOOP_CLR_FD, 0) == 0 ? 0 : errno;
  return t;
}

// In a child process that becomes the user (the user's ids, no other group),
// as the tool's process would be: the helper copy at `programa` opens each
// path, and whatever it hands over is turned on its loop device with
// `outro_arquivo`.
template <size_t N>
std::optional<std::array<Tentativa, N>> como_o_usuario(const fs::path& programa, uid_t uid,
                                                       gid_t gid,
                                                       const std::array<std::string, N>& caminhos,
                                                       const fs::path& outro_arquivo) {
  int cano[2];
  if (::pipe2(cano, O_CLOEXEC) != 0) return std::nullopt;
  Descritor leitura(cano[0]), escrita(cano[1]);
  const pid_t filho = ::fork();
  if (filho == 0) {
    std::array<Tentativa, N> feito{};
    const bool usuario = ::setgroups(0, nullptr) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0;
    if (usuario) {
      auto leitor = saude::linux_::Leitor::no_programa(programa);
      const Descritor arquivo(::open(outro_arquivo.c_str(), O_WRONLY | O_CLOEXEC));
      for (size_t i = 0; i < N; ++i) feito[i] = tentar(*leitor, caminhos[i], arquivo.get());
    }  // the helper ends with its socket, and is waited for
    ::_exit(usuario && ::write(escrita.get(), &feito, sizeof feito) == sizeof feito ? 0 : 1);
  }
  escrita = Descritor();
  std::array<Tentativa, N> feito{};
  const bool lido = filho > 0 && ::read(leitura.get(), &feito, sizeof feito) == sizeof feito;
  if (filho > 0) ::waitpid(filho, nullptr, 0);
  if (!lido) return std::nullopt;
  return feito;
}

// Whether the loop device at `dispositivo` still reads the file `arquivo`.
bool ainda_le(const std::string& dispositivo, const std::string& arquivo) {
  const Descritor fd(::open(dispositivo.c_str(), O_RDONLY | O_CLOEXEC));
  loop_info64 estado{};
  struct stat info {};
  return fd.get() >= 0 && ::ioctl(fd.get(), LOOP_GET_STATUS64, &estado) == 0 &&
         ::stat(arquivo.c_str(), &info) == 0 && estado.lo_device == info.st_dev &&
         estado.lo_inode == info.st_ino;
}

// Whoever holds a loop device's descriptor may point the device at another
// file or detach it. The user asks for root's node over the user's own image,
// and for a node that is the user's own; with whatever comes back, the user
// tries to point the device at a file of root's that the user may only
// write, and to detach it. Only the user's own node is handed over, so root's
// device keeps its image.
TEST_F(ComoUsuario, DescritorDoLeitorNuncaTrocaNemDesligaUmLacoQueOUsuarioNaoAbriria) {
  auto proprio = DispositivoDeLaco::criar(16 << 20);
  if (!proprio) GTEST_SKIP() << "no free loop device (losetup)";
  NoEmprestado no(proprio->dispositivo());
  ASSERT_TRUE(no.dar(uid_, gid_, 0600));
  const fs::path do_root = pasta_ / "do-root";
  std::ofstream(do_root) << std::string(16 << 20, 'r');
  fs::permissions(do_root,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_write);

  const auto feito = como_o_usuario<2>(pasta_ / "kestrune-leitor", uid_, gid_,
                                       {laco_->dispositivo(), proprio->dispositivo()}, do_root);
  ASSERT_TRUE(feito) << "the user's process reported nothing";
  const auto& [no_do_root, no_proprio] = *feito;
  EXPECT_EQ(no_do_root.aberto, EINVAL) << "root's node";
  EXPECT_EQ(no_proprio.aberto, 0) << "the user's node";
  EXPECT_EQ(no_proprio.soltar, 0) << "a descriptor detaches the device it is open on";
  for (const auto& t : *feito) {
    EXPECT_TRUE(t.aberto != 0 || t.sozinho == 0) << "handed over a node the user could not open";
  }
  EXPECT_TRUE(ainda_le(laco_->dispositivo(), laco_->arquivo()));
}

TEST_F(ComoUsuario, SemCapacidadesNoLeitorErroAoAbrirESemDireitos) {
  ASSERT_TRUE(saida_de({"setcap", "-r", (pasta_ / "kestrune-leitor").string()}));
  const auto r = nlohmann::json::parse(motor(superficie(laco_->dispositivo())), nullptr, false);
  EXPECT_EQ(r.value("erro", ""), "abrir") << r;

  // The no-rights reason, in whichever language the tool speaks.
  std::set<std::string> sem_direitos;
  for (const auto& idioma : fs::directory_iterator(KESTRUNE_RAIZ "/locales")) {
    sem_direitos.insert(
        motor_como_root({"frase", idioma.path().filename().string(), "motivo-admin"}));
  }
  sem_direitos.erase("");
  ASSERT_FALSE(sem_direitos.empty());
  const auto exames = nlohmann::json::parse(motor({"examinar"}), nullptr, false);
  ASSERT_TRUE(exames.is_array()) << exames;
  if (exames.empty()) GTEST_SKIP() << "this machine lists no disk to examine";
  for (const auto& exame : exames) {
    EXPECT_EQ(sem_direitos.count(exame["leitura"].value("sem_dados", "")), 1u) << exame;
  }
}

}  // namespace
