#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/keyctl.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <thread>
#include <vector>

#include "dono_linux.hpp"
#include "saude/arquivos.hpp"
#include "saude/plataforma.hpp"

namespace saude::arquivos {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

constexpr uint64_t kAgora = 1700000000;
constexpr uid_t kNinguem = 65534;

mode_t modo(const fs::path& caminho) {
  struct stat info {};
  EXPECT_EQ(::lstat(caminho.c_str(), &info), 0) << caminho;
  return info.st_mode & 07777;
}

class Arquivos : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string modelo = (fs::temp_directory_path() / "kestrune-arquivos-XXXXXX").string();
    ASSERT_NE(::mkdtemp(modelo.data()), nullptr);
    pasta_ = modelo;
  }
  void TearDown() override { fs::remove_all(pasta_); }

  Pasta aberta() const {
    auto p = abrir_pasta({pasta_, {}});
    EXPECT_TRUE(p);
    return std::move(p).valor();
  }
  size_t nomes_na_pasta() const {
    return static_cast<size_t>(std::distance(fs::directory_iterator(pasta_), {}));
  }
  // What each name of the folder holds: a file's bytes, a link's target, or a folder.
  std::map<std::string, std::string> conteudo() const {
    std::map<std::string, std::string> itens;
    for (const auto& e : fs::directory_iterator(pasta_)) {
      const fs::path& p = e.path();
      if (fs::is_symlink(p)) {
        itens[p.filename()] = "link " + fs::read_symlink(p).string();
      } else if (fs::is_directory(p)) {
        itens[p.filename()] = "folder";
      } else {
        std::ifstream f(p);
        itens[p.filename()] = std::string(std::istreambuf_iterator<char>(f), {});
      }
    }
    return itens;
  }

  fs::path pasta_;
};

TEST_F(Arquivos, ALockExcludesOtherHoldersUntilReleased) {
  const Pasta pasta = aberta();
  {
    auto primeira = travar(pasta, "x.lock", kAgora, milliseconds(0));
    ASSERT_TRUE(primeira);
    auto segunda = travar(pasta, "x.lock", kAgora, milliseconds(30));
    ASSERT_FALSE(segunda) << "a second holder in this process waits, then gives up";
    EXPECT_EQ(segunda.erro().codigo, 1460u);

    pid_t filho = ::fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) ::_exit(travar(pasta, "x.lock", kAgora, milliseconds(30)) ? 1 : 0);
    int estado = 0;
    ASSERT_EQ(::waitpid(filho, &estado, 0), filho);
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << "another process is kept out";
  }
  EXPECT_TRUE(travar(pasta, "x.lock", kAgora, milliseconds(0)))
      << "the lock is free once its holder is gone";
}

TEST_F(Arquivos, ALockIsOnlyTakenOnARegularFileOfItsOwn) {
  ASSERT_EQ(::mkfifo((pasta_ / "pipe").c_str(), 0600), 0);
  fs::create_symlink(pasta_ / "alvo", pasta_ / "link");
  fs::create_directory(pasta_ / "pasta");
  const Pasta pasta = aberta();
  for (std::string nome : {"pipe", "link", "pasta"}) {
    const fs::file_type tipo = fs::symlink_status(pasta_ / nome).type();
    EXPECT_TRUE(travar(pasta, nome, kAgora, milliseconds(0))) << nome;
    EXPECT_EQ(fs::symlink_status(pasta_ / (nome + ".invalido-1700000000")).type(), tipo) << nome;
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(pasta_ / nome))) << nome;
  }
  EXPECT_FALSE(fs::exists(pasta_ / "alvo")) << "a link is not followed to create its target";
}

TEST_F(Arquivos, AFailedReplacementLeavesNothingBehind) {
  fs::create_directory(pasta_ / "alvo");
  fs::create_directory(pasta_ / "alvo" / "dentro");
  EXPECT_FALSE(substituir(aberta(), "alvo", "bytes")) << "a folder cannot be replaced by a file";
  EXPECT_TRUE(fs::is_directory(pasta_ / "alvo" / "dentro"));
  EXPECT_EQ(nomes_na_pasta(), 1u) << "the temporary file is removed";
}

TEST_F(Arquivos, ReadingAcceptsAFileOfExactlyTheBound) {
  std::ofstream(pasta_ / "f") << "12345";
  const Pasta pasta = aberta();
  auto cabe = ler_arquivo_comum(pasta, "f", 5);
  ASSERT_TRUE(cabe && cabe.valor());
  EXPECT_EQ(*cabe.valor(), "12345");
  auto grande = ler_arquivo_comum(pasta, "f", 4);
  ASSERT_TRUE(grande);
  EXPECT_FALSE(grande.valor());
  auto ausente = ler_arquivo_comum(pasta, "nada", 4);
  ASSERT_FALSE(ausente);
  EXPECT_TRUE(nao_existe(ausente.erro()));
}

// A permissive umask must not open the files to others, nor a restrictive one
// shut the program out of its own folders.
TEST_F(Arquivos, WhatTheProgramMakesIsPrivateWhateverTheUmask) {
  for (mode_t mascara : {0000, 0022, 0277}) {
    SCOPED_TRACE(mascara);
    // The base is the person's, made as they make folders; the names below are the program's.
    const fs::path base = pasta_ / ("base-" + std::to_string(mascara));
    fs::create_directories(base);
    const mode_t antes = ::umask(mascara);
    auto pasta = criar_pasta({base, "a/b"}, kAgora);
    bool gravado = pasta && substituir(pasta.valor(), "f", "x");
    bool travado = pasta && travar(pasta.valor(), "f.lock", kAgora, milliseconds(0));
    ::umask(antes);
    ASSERT_TRUE(pasta && gravado && travado);
    EXPECT_EQ(modo(base / "a"), 0700u);
    EXPECT_EQ(modo(base / "a" / "b"), 0700u);
    EXPECT_EQ(modo(base / "a" / "b" / "f"), 0600u);
    EXPECT_EQ(modo(base / "a" / "b" / "f.lock"), 0600u);
  }
}

// Reading (a history shown, a report's history) changes nothing; the next
// writer tightens what an earlier version left open.
TEST_F(Arquivos, WhatAnEarlierVersionLeftOpenIsTightenedOnlyByAWriter) {
  fs::create_directories(pasta_ / "a" / "b");
  std::ofstream(pasta_ / "a" / "b" / "f") << "x";
  std::ofstream(pasta_ / "a" / "b" / "f.lock");
  for (const char* nome : {"a", "a/b"}) ::chmod((pasta_ / nome).c_str(), 0755);
  for (const char* nome : {"a/b/f", "a/b/f.lock"}) ::chmod((pasta_ / nome).c_str(), 0644);
  ::chmod(pasta_.c_str(), 0755);
  auto modos = [&] {
    std::vector<mode_t> m;
    for (const char* nome : {"a", "a/b", "a/b/f", "a/b/f.lock"}) m.push_back(modo(pasta_ / nome));
    return m;
  };

  auto lida = abrir_pasta({pasta_, "a/b"});
  ASSERT_TRUE(lida);
  ASSERT_TRUE(ler_arquivo_comum(lida.valor(), "f", 10));
  EXPECT_EQ(modos(), (std::vector<mode_t>{0755, 0755, 0644, 0644}));

  auto escrita = criar_pasta({pasta_, "a/b"}, kAgora);
  ASSERT_TRUE(escrita);
  ASSERT_TRUE(travar(escrita.valor(), "f.lock", kAgora, milliseconds(0)));
  ASSERT_TRUE(substituir(escrita.valor(), "f", "y"));
  EXPECT_EQ(modos(), (std::vector<mode_t>{0700, 0700, 0600, 0600}));
  EXPECT_EQ(modo(pasta_), 0755u) << "the base is the person's, not the program's";
}

// A link at the base or at one of the program's names is followed when it is
// the person's own (or root's) and leads to a folder of theirs, as a dotfiles
// folder linked back is; one of anybody else's is moved aside; the person's
// own that leads elsewhere is an error and nothing of theirs is moved or made.
TEST_F(Arquivos, ALinkIsFollowedOnlyWhenItAndItsFolderAreThePersons) {
  const bool root = ::geteuid() == 0;
  constexpr uid_t kOutro = 65534;
  struct Caso {
    const char* nome;
    const char* link;  // below the tree: the base, or its first name
    bool link_alheio;
    bool alvo_alheio;
    bool alvo_existe;
    uint32_t erro;  // 0: followed; kPostoDeLado; else the error of both walks
  };
  constexpr uint32_t kPostoDeLado = 1;
  // The folders of the walk the link's folder holds: "a/b" as the base, "b" as "a".
  auto dentro = [](const Caso& c) { return std::string(c.link) == "base" ? "a/b" : "b"; };
  const Caso casos[] = {
      {"own link at a name, own folder", "base/a", false, false, true, 0},
      {"own link as the base, own folder", "base", false, false, true, 0},
      {"own link leading nowhere", "base/a", false, false, false, 3},
      {"own link to someone else's folder", "base/a", false, true, true, 5},
      {"own link as the base, to someone else's folder", "base", false, true, true, 5},
      {"someone else's link at a name", "base/a", true, false, true, kPostoDeLado},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    if ((c.link_alheio || c.alvo_alheio) && !root) continue;  // only root can give a file away
    fs::remove_all(pasta_);
    fs::create_directories(pasta_ / "base");
    const fs::path alvo = pasta_ / "alvo";
    if (c.alvo_existe) fs::create_directories(alvo / dentro(c));
    if (c.alvo_alheio) {
      ASSERT_EQ(::chown(alvo.c_str(), kOutro, kOutro), 0);
    }
    const fs::path link = pasta_ / c.link;
    if (fs::is_directory(fs::symlink_status(link))) fs::remove(link);
    fs::create_symlink(alvo, link);
    if (c.link_alheio) {
      ASSERT_EQ(::lchown(link.c_str(), kOutro, kOutro), 0);
    }
    const PastaPropria lugar{pasta_ / "base", "a/b"};

    auto lida = abrir_pasta(lugar);
    auto feita = criar_pasta(lugar, kAgora);
    const bool seguido = c.erro == 0;
    EXPECT_EQ(fs::is_symlink(link), c.erro != kPostoDeLado);
    if (seguido || c.erro == kPostoDeLado) {
      ASSERT_TRUE(feita);
      ASSERT_TRUE(substituir(feita.valor(), "f", "x"));
      EXPECT_EQ(fs::exists(alvo / dentro(c) / "f"), seguido);
      EXPECT_EQ(bool(lida), seguido);
    } else {
      ASSERT_FALSE(feita);
      EXPECT_EQ(feita.erro().codigo, c.erro);
      ASSERT_FALSE(lida);
      EXPECT_EQ(lida.erro().codigo, c.erro);
      EXPECT_EQ(fs::exists(alvo) ? std::distance(fs::directory_iterator(alvo), {}) : 0,
                c.alvo_existe ? 1 : 0)
          << "nothing is made where the link leads";
    }
  }
}

// Root acting for someone has their rights on the thread doing the folder
// work only, and only while it does it: the others, and that thread
// afterwards, keep root's (which open the disks).
TEST_F(Arquivos, APersonsIdentityHoldsOnItsThreadAloneAndIsPutBack) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root: only root takes on another's identity";
  const fs::path so_do_root = pasta_ / "so-do-root";
  std::ofstream(so_do_root) << "x";
  ::chmod(so_do_root.c_str(), 0600);
  auto abre = [&] {
    int fd = ::open(so_do_root.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) ::close(fd);
    return fd >= 0;
  };
  const Dono pessoa{kNinguem, kNinguem, {kNinguem}, true, true, {}};
  std::atomic<int> passo{0};
  bool tomada = false;
  bool como_pessoa = true;
  bool depois = false;
  // Nothing is asserted on the other thread: a failure there must not leave
  // this one waiting.
  std::thread outra([&] {
    {
      ComoDono como(pessoa);
      tomada = static_cast<bool>(como);
      como_pessoa = abre();
      passo = 1;
      while (passo != 2) std::this_thread::yield();
    }
    depois = abre();
  });
  while (passo != 1) std::this_thread::yield();
  EXPECT_TRUE(abre()) << "another thread keeps root's rights meanwhile";
  passo = 2;
  outra.join();
  EXPECT_TRUE(tomada);
  EXPECT_FALSE(como_pessoa) << "the person may not open root's file";
  EXPECT_TRUE(depois) << "root's rights come back";
}

// Someone else's folder, lock or history at the program's names (one an
// earlier version left as root, or one moved there) is neither read nor
// used: a reader finds nothing, a writer moves it aside as it is and makes its
// own. Root working for itself has someone else's items made by root.
TEST_F(Arquivos, SomeoneElsesItemsAtTheProgramsNamesAreSetAsideAsTheyAre) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root: only root can give a file away";
  fs::create_directories(pasta_ / "base" / "a" / "b");
  std::ofstream(pasta_ / "base" / "a" / "b" / "f") << "de outro";
  for (const char* nome : {"a", "a/b", "a/b/f"}) {
    ASSERT_EQ(::lchown((pasta_ / "base" / nome).c_str(), kNinguem, kNinguem), 0);
  }
  ::chmod((pasta_ / "base" / "a").c_str(), 0700);
  const PastaPropria lugar{pasta_ / "base", "a"};

  auto lida = abrir_pasta(lugar);
  ASSERT_FALSE(lida);
  EXPECT_EQ(lida.erro().codigo, 3u);
  auto feita = criar_pasta(lugar, kAgora);
  ASSERT_TRUE(feita);
  const fs::path de_lado = pasta_ / "base" / "a.invalido-1700000000";
  EXPECT_EQ(modo(de_lado), 0700u);
  EXPECT_EQ(fs::status(de_lado / "b" / "f").type(), fs::file_type::regular);
  EXPECT_EQ(nomes_na_pasta(), 1u);

  // In a folder of its own: someone else's file is refused unread, and their
  // lock is moved aside for a lock of its own.
  const fs::path a = pasta_ / "base" / "a";
  std::ofstream(a / "g") << "de outro";
  std::ofstream(a / "g.lock");
  for (const char* nome : {"g", "g.lock"}) {
    ASSERT_EQ(::lchown((a / nome).c_str(), kNinguem, kNinguem), 0);
  }
  auto lido = ler_arquivo_comum(feita.valor(), "g", 100);
  ASSERT_TRUE(lido);
  EXPECT_FALSE(lido.valor()) << "someone else's file is not read";
  ASSERT_TRUE(travar(feita.valor(), "g.lock", kAgora, milliseconds(0)));
  struct stat info {};
  ASSERT_EQ(::lstat((a / "g.lock.invalido-1700000000").c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, kNinguem);
  ASSERT_EQ(::lstat((a / "g.lock").c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 0u);
}

// The session keyring of the calling process; negative where keys cannot be had.
long chaveiro_da_sessao() {
  return ::syscall(SYS_keyctl, KEYCTL_GET_KEYRING_ID, KEY_SPEC_SESSION_KEYRING, 1);
}

// Becoming the person, in a child about to start a program for them, is for
// good: every id of the process theirs, checked, root's out of reach and
// root's session keyring left behind.
TEST_F(Arquivos, BecomingThePersonIsForGood) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root: only root becomes someone else";
  const fs::path so_do_root = pasta_ / "so-do-root";
  std::ofstream(so_do_root) << "x";
  ::chmod(so_do_root.c_str(), 0600);
  const Dono pessoa{kNinguem, kNinguem, {kNinguem}, true, true, {}};
  const long chaves_do_root = chaveiro_da_sessao();
  const pid_t filho = ::fork();
  if (filho == 0) {
    const bool feito = tornar_se_no_filho(pessoa);
    uid_t r = 0, e = 0, g = 0;
    ::getresuid(&r, &e, &g);
    const bool sem_root = ::setuid(0) != 0 && ::open(so_do_root.c_str(), O_RDONLY) < 0 &&
                          (chaves_do_root < 0 || chaveiro_da_sessao() != chaves_do_root);
    ::_exit(feito && r == kNinguem && e == kNinguem && g == kNinguem && sem_root ? 0 : 1);
  }
  int estado = 0;
  ASSERT_EQ(::waitpid(filho, &estado, 0), filho);
  EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
}

// The environment and the user database of a run, for whom it is for.
class SistemaDeCasa : public Sistema {
 public:
  std::optional<std::string> home, casa;
  std::optional<std::string> variavel(std::string_view nome) const override {
    return nome == "HOME" ? home : std::nullopt;
  }
  bool administrador() const override { return true; }
  uint64_t agora_filetime() const override { return 0; }
  std::chrono::nanoseconds monotonico() const override { return {}; }
  std::string mensagem_do_erro(uint32_t) const override { return ""; }
  std::vector<std::string> idiomas_preferidos() const override { return {}; }
  std::optional<std::string> pasta_do_usuario() const override { return casa; }
};

// A root run is for the owner of its home folder, followed as the system
// follows it: else, when HOME is unset, empty, relative or no folder, of the
// running user's home in the user database. Root's own run when that is
// root's, whoever owns what is around it.
TEST_F(Arquivos, ARootRunIsForTheOwnerOfItsHome) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root: only root runs for someone else";
  const std::string dela = pasta_ / "dela", do_root = pasta_ / "do-root";
  fs::create_directories(dela + "/dentro-do-root");
  ASSERT_EQ(::chown(dela.c_str(), kNinguem, kNinguem), 0);
  fs::create_directories(do_root);
  fs::create_symlink(dela, pasta_ / "link");
  std::ofstream(pasta_ / "arquivo") << "x";
  const struct {
    const char* nome;
    std::optional<std::string> home, casa;
    uid_t uid;
  } casos[] = {
      {"their home", dela, do_root, kNinguem},
      {"their home through root's link", pasta_ / "link", do_root, kNinguem},
      {"root's home", do_root, dela, 0},
      {"a folder of root's in their home", dela + "/dentro-do-root", dela, 0},
      {"HOME unset", std::nullopt, dela, kNinguem},
      {"HOME empty", "", dela, kNinguem},
      {"HOME relative", "dela", do_root, 0},
      {"HOME missing", pasta_ / "nada", dela, kNinguem},
      {"HOME a file", pasta_ / "arquivo", dela, kNinguem},
      {"no home at all", std::nullopt, std::nullopt, 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    SistemaDeCasa sistema;
    sistema.home = c.home;
    sistema.casa = c.casa;
    const Dono dono = dono_da_execucao(sistema);
    EXPECT_EQ(dono.uid, c.uid);
    EXPECT_EQ(dono.por_outro, c.uid != 0);
    EXPECT_TRUE(dono.com_root) << "the base is checked in every root run";
  }
}

// The temporary file of a writer that died is removed; one whose writer is at
// work is not, and that writer still puts its file in place.
TEST_F(Arquivos, OnlyTheTemporariesOfDeadWritersAreRemoved) {
  const Pasta pasta = aberta();
  for (const char* nome :
       {"a.html.0123456789abcdef.tmp", "a.html.tmp", "a.json.0123456789abcdef.tmp"}) {
    std::ofstream(pasta_ / nome) << "x";
  }
  pausar_antes_de_escrever(milliseconds(300));
  bool escrito = false;
  std::thread escritor([&] { escrito = bool(substituir(pasta, "b.html", "inteiro")); });
  while (nomes_na_pasta() < 4) std::this_thread::yield();
  remover_provisorios(pasta, ".html");
  escritor.join();
  pausar_antes_de_escrever(milliseconds(0));
  EXPECT_TRUE(escrito);
  std::vector<std::string> nomes;
  for (const auto& e : fs::directory_iterator(pasta_)) nomes.push_back(e.path().filename());
  std::sort(nomes.begin(), nomes.end());
  EXPECT_EQ(nomes,
            (std::vector<std::string>{"a.html.tmp", "a.json.0123456789abcdef.tmp", "b.html"}));
  std::ifstream in(pasta_ / "b.html");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "inteiro");
}

// The exit status of `f` run in a child process; -1 when it did not end by itself.
int no_filho(const std::function<int()>& f) {
  const pid_t filho = ::fork();
  if (filho == 0) ::_exit(f());
  int estado = 0;
  if (filho < 0 || ::waitpid(filho, &estado, 0) != filho || !WIFEXITED(estado)) return -1;
  return WEXITSTATUS(estado);
}

// Sets the writers' hook for one test, and takes it away whatever the test's outcome.
struct Gancho {
  explicit Gancho(std::function<void()> f) { antes_de_por_no_lugar(std::move(f)); }
  ~Gancho() { antes_de_por_no_lugar({}); }
};

// Another process's clean-up of dead writers' temporaries may run just as a
// writer has finished its file and not put it in place yet: the writer still
// holds its temporary then, and its file gets there.
TEST_F(Arquivos, AWriterHoldsItsTemporaryUntilItIsInPlace) {
  const Pasta pasta = aberta();
  Gancho limpeza([&] {
    const auto provisorios =
        std::ranges::count_if(fs::directory_iterator(pasta_),
                              [](const auto& e) { return e.path().extension() == ".tmp"; });
    ASSERT_EQ(provisorios, 1) << "the writer's finished temporary is there";
    EXPECT_EQ(no_filho([&] {
                remover_provisorios(pasta, ".html");
                return 0;
              }),
              0);
  });
  ASSERT_TRUE(substituir(pasta, "a.html", "inteiro"));
  auto novo = gravar_novo(pasta, "b.html", "inteiro");
  ASSERT_TRUE(novo);
  EXPECT_EQ(novo.valor(), "b.html");
  EXPECT_EQ(conteudo(),
            (std::map<std::string, std::string>{{"a.html", "inteiro"}, {"b.html", "inteiro"}}));
}

// A new file never takes the place of what is at its name, nor writes through
// it: it takes the first free name with -2, -3... before its extension.
TEST_F(Arquivos, ANewFileTakesTheFirstFreeName) {
  const struct {
    const char* caso;
    const char* nome;
    std::function<void(const fs::path&)> antes;
    const char* escrito;
  } casos[] = {
      {"free", "r.html", [](const fs::path&) {}, "r.html"},
      {"a file there", "r.html", [](const fs::path& p) { std::ofstream(p / "r.html") << "velho"; },
       "r-2.html"},
      {"the name and -2 taken", "r.html",
       [](const fs::path& p) {
         std::ofstream(p / "r.html") << "velho";
         std::ofstream(p / "r-2.html") << "velho 2";
       },
       "r-3.html"},
      {"a link to a file", "r.html",
       [](const fs::path& p) {
         std::ofstream(p / "alvo") << "alvo";
         fs::create_symlink(p / "alvo", p / "r.html");
       },
       "r-2.html"},
      {"a link leading nowhere", "r.html",
       [](const fs::path& p) { fs::create_symlink(p / "nada", p / "r.html"); }, "r-2.html"},
      {"a folder", "r.html", [](const fs::path& p) { fs::create_directory(p / "r.html"); },
       "r-2.html"},
      {"no extension", "r", [](const fs::path& p) { std::ofstream(p / "r") << "velho"; }, "r-2"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    fs::remove_all(pasta_);
    fs::create_directory(pasta_);
    c.antes(pasta_);
    auto esperado = conteudo();
    esperado[c.escrito] = "novo";
    auto escrito = gravar_novo(aberta(), c.nome, "novo");
    ASSERT_TRUE(escrito);
    EXPECT_EQ(escrito.valor(), c.escrito);
    EXPECT_EQ(conteudo(), esperado) << "nothing else is touched, no temporary is left";
  }
}

// A writer that has finished its file and not named it yet may find its name
// taken meanwhile by another process's writer: it takes the next, and the
// other's file stays as it was written.
TEST_F(Arquivos, ANameTakenWhileAWriterFinishesIsNotReplaced) {
  const Pasta pasta = aberta();
  bool primeiro = true;
  Gancho outro([&] {
    if (!std::exchange(primeiro, false)) return;
    EXPECT_EQ(no_filho([&] {
                auto escrito = gravar_novo(pasta, "r.html", "do outro");
                return escrito && escrito.valor() == "r.html" ? 0 : 1;
              }),
              0);
  });
  auto escrito = gravar_novo(pasta, "r.html", "deste");
  ASSERT_TRUE(escrito);
  EXPECT_EQ(escrito.valor(), "r-2.html");
  EXPECT_EQ(conteudo(),
            (std::map<std::string, std::string>{{"r.html", "do outro"}, {"r-2.html", "deste"}}));
}

// Writers of one name, each in a process of its own, all with their files
// written and released at once to name them: every one answers a name of its
// own, where its own bytes are.
TEST_F(Arquivos, NewFilesNamedAtOnceEachKeepTheirOwnName) {
  const Pasta pasta = aberta();
  constexpr int kEscritores = 8;
  auto nome = [](int n) { return n == 1 ? "r.html" : "r-" + std::to_string(n) + ".html"; };
  int prontos[2];
  int largada[2];
  ASSERT_EQ(::pipe(prontos), 0);
  ASSERT_EQ(::pipe(largada), 0);
  std::vector<pid_t> filhos;
  for (int i = 0; i < kEscritores; ++i) {
    const pid_t filho = ::fork();
    if (filho == 0) {
      ::close(prontos[0]);
      ::close(largada[1]);
      Gancho juntos([&] {
        char c = 0;
        (void)::write(prontos[1], &c, 1);
        (void)::read(largada[0], &c, 1);
      });
      auto escrito = gravar_novo(pasta, "r.html", "escritor " + std::to_string(i));
      for (int n = 1; escrito && n <= kEscritores; ++n) {
        if (escrito.valor() == nome(n)) ::_exit(n);
      }
      ::_exit(0);
    }
    filhos.push_back(filho);
  }
  ::close(prontos[1]);
  ::close(largada[0]);
  char c;
  for (int i = 0; i < kEscritores && ::read(prontos[0], &c, 1) == 1; ++i) {
  }
  ::close(largada[1]);  // the end of the pipe releases them all
  ::close(prontos[0]);
  std::map<std::string, std::string> respondidos;
  for (int i = 0; i < kEscritores; ++i) {
    int estado = 0;
    ASSERT_EQ(::waitpid(filhos[i], &estado, 0), filhos[i]);
    ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) != 0) << "writer " << i;
    respondidos[nome(WEXITSTATUS(estado))] = "escritor " + std::to_string(i);
  }
  EXPECT_EQ(conteudo(), respondidos);
}

// In this process from now on, a rename that replaces nothing is refused as
// some file systems refuse it (EINVAL). False when that could not be set.
bool recusar_renomear_sem_substituir() {
  sock_filter filtro[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_renameat2, 0, 3),
      // The flags are the fifth argument; RENAME_NOREPLACE is in their low word.
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[4])),
      BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, RENAME_NOREPLACE, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EINVAL),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  sock_fprog programa{static_cast<unsigned short>(std::size(filtro)), filtro};
  if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
      ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &programa) != 0) {
    return false;
  }
  return ::renameat2(AT_FDCWD, "/nada-a", AT_FDCWD, "/nada-b", RENAME_NOREPLACE) != 0 &&
         errno == EINVAL;
}

// There a new file's name is claimed by a second link instead, which a taken
// name refuses just as well, and the temporary name then removed.
TEST_F(Arquivos, WhereTheFileSystemRefusesSuchARenameANewFileStillReplacesNothing) {
  std::ofstream(pasta_ / "r.html") << "velho";
  const Pasta pasta = aberta();
  const int estado = no_filho([&] {
    if (!recusar_renomear_sem_substituir()) return 2;
    auto escrito = gravar_novo(pasta, "r.html", "novo");
    return escrito && escrito.valor() == "r-2.html" ? 0 : 1;
  });
  if (estado == 2) GTEST_SKIP() << "this system lets no filter of system calls be set";
  EXPECT_EQ(estado, 0);
  EXPECT_EQ(conteudo(),
            (std::map<std::string, std::string>{{"r.html", "velho"}, {"r-2.html", "novo"}}));
}

}  // namespace
}  // namespace saude::arquivos
