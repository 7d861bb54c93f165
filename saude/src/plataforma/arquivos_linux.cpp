// The file operations of saude/arquivos.hpp on Linux.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <limits>
#include <mutex>
#include <random>
#include <system_error>
#include <thread>

#include "dono_linux.hpp"
#include "linux_erros.hpp"
#include "saude/arquivos.hpp"
#include "saude/plataforma.hpp"

namespace saude::arquivos {
namespace {

constexpr uint32_t kErroCaminhoNaoEncontrado = 3;
// ERROR_ALREADY_EXISTS
constexpr uint32_t kErroJaExiste = 183;

constexpr mode_t kModoDePasta = 0700;
constexpr mode_t kModoDeArquivo = 0600;

// Another process holds a folder's lock only while it moves one planted item
// aside; longer than this, the holder is stuck or planted.
constexpr std::chrono::seconds kEsperaPelaPasta{10};

std::atomic<int64_t> pausa_de_teste_ms{0};

std::mutex mutex_do_gancho;
std::function<void()> gancho_de_teste;

// Run without the mutex: the test's work may write files of its own.
void chamar_gancho_de_teste() {
  std::function<void()> gancho;
  {
    std::lock_guard trava(mutex_do_gancho);
    gancho = gancho_de_teste;
  }
  if (gancho) gancho();
}

Falha<ErroSo> falha_de_errno() {
  return falha(linux_::erro_do_errno(errno));
}

int fd_de(const Alca& alca) {
  return static_cast<int>(alca.valor());
}

// Whether an item belongs to the person whose rights the thread has.
bool e_do_dono(const struct stat& info) {
  return info.st_uid == uid_em_efeito();
}

// What `nome` holds in the folder, a link unfollowed: nothing (or nothing
// that can be looked at), a `tipo` (S_IFREG, S_IFDIR...) of the person's, or
// anything else: another type, or someone else's, which the program never
// uses and a writer moves aside.
enum class Ocupante { nada, proprio, alheio };

Ocupante ocupante(int pasta, const char* nome, mode_t tipo) {
  struct stat info {};
  if (::fstatat(pasta, nome, &info, AT_SYMLINK_NOFOLLOW) != 0) return Ocupante::nada;
  const bool proprio = (info.st_mode & S_IFMT) == tipo && e_do_dono(info);
  return proprio ? Ocupante::proprio : Ocupante::alheio;
}

// Brings a folder or file of the person's own to `modo`. Someone else's is
// left as its owner made it, and a failure only leaves it as open as it was.
void tornar_privado(int fd, mode_t modo) {
  struct stat info {};
  if (::fstat(fd, &info) == 0 && e_do_dono(info) && (info.st_mode & 07777) != modo) {
    (void)::fchmod(fd, modo);
  }
}

Retorno<Vazio, ErroSo> escrever_tudo(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return falha_de_errno();
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return Vazio{};
}

constexpr std::string_view kHex = "0123456789abcdef";
constexpr size_t kDigitosDoProvisorio = 16;
constexpr std::string_view kFimDoProvisorio = ".tmp";

// "<nome>.<16 random hex digits>.tmp": a name no other writer picks.
std::string nome_provisorio(std::string_view nome) {
  std::random_device aleatorio;
  uint64_t n = (uint64_t{aleatorio()} << 32) | aleatorio();
  std::string provisorio(nome);
  provisorio.push_back('.');
  for (int i = 4 * (kDigitosDoProvisorio - 1); i >= 0; i -= 4)
    provisorio.push_back(kHex[(n >> i) & 0xF]);
  provisorio += kFimDoProvisorio;
  return provisorio;
}

// Whether `nome` is one that nome_provisorio gives for a file whose name ends
// in `fim`.
bool e_provisorio_de(std::string_view nome, std::string_view fim) {
  constexpr size_t kCauda = 1 + kDigitosDoProvisorio + kFimDoProvisorio.size();
  if (nome.size() <= kCauda || !nome.ends_with(kFimDoProvisorio)) return false;
  const std::string_view cauda = nome.substr(nome.size() - kCauda);
  const auto digitos = cauda.substr(1, kDigitosDoProvisorio);
  return cauda[0] == '.' && nome.substr(0, nome.size() - kCauda).ends_with(fim) &&
         std::all_of(digitos.begin(), digitos.end(),
                     [](char c) { return kHex.find(c) != std::string_view::npos; });
}

// Whether the name in `pasta` still holds the file open as `fd`.
bool ainda_nomeado(int pasta, const char* nome, int fd) {
  struct stat aberto {};
  struct stat nomeado {};
  return ::fstat(fd, &aberto) == 0 && ::fstatat(pasta, nome, &nomeado, AT_SYMLINK_NOFOLLOW) == 0 &&
         aberto.st_dev == nomeado.st_dev && aberto.st_ino == nomeado.st_ino;
}

// A new file that nobody else has, created exclusively: never an existing
// file, never through a link. Its writer holds a lock on it until the rename,
// which tells a live writer's temporary from one whose process died
// (remover_provisorios); one removed as such before this locked it is left
// for a fresh one.
Retorno<int, ErroSo> criar_provisorio(int pasta, std::string_view nome, std::string& provisorio) {
  for (int tentativa = 0;; ++tentativa) {
    provisorio = nome_provisorio(nome);
    int fd = ::openat(pasta, provisorio.c_str(),
                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kModoDeArquivo);
    if (fd >= 0) {
      if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ainda_nomeado(pasta, provisorio.c_str(), fd)) {
        tornar_privado(fd, kModoDeArquivo);
        return fd;
      }
      ::close(fd);
      errno = EEXIST;
    }
    if (errno != EEXIST || tentativa == 8) return falha_de_errno();
  }
}

// A temporary file of the person's whose writer died: nobody holds its lock.
// It is removed while this holds the lock, so that a writer that locks it
// later finds its name gone and takes another.
void remover_se_abandonado(int pasta, const char* nome) {
  if (ocupante(pasta, nome, S_IFREG) != Ocupante::proprio) return;
  int fd = ::openat(pasta, nome, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  Alca aberto(fd);
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || !e_do_dono(info)) return;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ainda_nomeado(pasta, nome, fd)) {
    ::unlinkat(pasta, nome, 0);
  }
}

// flock has no timeout: poll, backing off from 1 ms to 50 ms.
Retorno<Vazio, ErroSo> esperar_pela_trava(int fd, std::chrono::milliseconds espera) {
  const auto limite = std::chrono::steady_clock::now() + espera;
  std::chrono::milliseconds intervalo{1};
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return falha_de_errno();
    if (std::chrono::steady_clock::now() >= limite) return falha(linux_::erro_do_errno(ETIMEDOUT));
    std::this_thread::sleep_for(intervalo);
    intervalo = std::min(intervalo * 2, std::chrono::milliseconds(50));
  }
  return Vazio{};
}

// The lock is taken on a description of the folder of its own, so that two
// holders in one process exclude each other too.
Retorno<Trava, ErroSo> travar_pasta(int pasta, std::chrono::milliseconds espera) {
  int fd = ::openat(pasta, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return falha_de_errno();
  Trava trava{Alca(fd)};
  auto travado = esperar_pela_trava(fd, espera);
  if (!travado) return falha(travado.erro());
  return trava;
}

Retorno<Vazio, ErroSo> gravar_e_sincronizar(int fd, std::string_view bytes) {
  if (int64_t pausa = pausa_de_teste_ms.load(); pausa > 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(pausa));
  }
  auto escrito = escrever_tudo(fd, bytes);
  if (!escrito) return escrito;
  if (::fsync(fd) != 0) return falha_de_errno();
  return Vazio{};
}

// The first of <antes><fim>, <antes>-2<fim>, <antes>-3<fim>... that `tomar`
// takes, trying at most `limite` names. `tomar` claims a name in one step and
// answers false with errno set when it cannot, EEXIST when the name is taken:
// a name checked first and taken after could be someone else's by then.
template <typename Tomar>
Retorno<std::string, ErroSo> primeiro_nome_livre(const std::string& antes, std::string_view fim,
                                                 uint64_t limite, Tomar tomar) {
  for (uint64_t n = 1; n <= limite; ++n) {
    std::string nome = n == 1 ? antes : antes + "-" + std::to_string(n);
    nome += fim;
    if (tomar(nome)) return nome;
    if (errno != EEXIST) return falha_de_errno();
  }
  return falha(ErroSo{kErroJaExiste});
}

constexpr uint64_t kNomesDeLado = 100;

Retorno<Vazio, ErroSo> por_de_lado_em(int pasta, const std::string& nome, uint64_t agora) {
  auto posto = primeiro_nome_livre(
      nome + ".invalido-" + std::to_string(agora), "", kNomesDeLado, [&](const std::string& lado) {
        return ::renameat2(pasta, nome.c_str(), pasta, lado.c_str(), RENAME_NOREPLACE) == 0;
      });
  if (!posto) return falha(posto.erro());
  // A change of name that survives a power cut; one that does not is only less durable.
  ::fsync(pasta);
  return Vazio{};
}

// Two processes may find the same planted item at once, and the second must
// not move aside what the first has just made in its place: the move is done
// under a lock on the folder, and only while the name still holds something
// other than a `tipo` of the person's. What the program makes there is always
// one.
Retorno<Vazio, ErroSo> afastar_se_nao_for(int pasta, const std::string& nome, mode_t tipo,
                                          uint64_t agora, std::chrono::milliseconds espera) {
  if (ocupante(pasta, nome.c_str(), tipo) != Ocupante::alheio) return Vazio{};
  auto da_pasta = travar_pasta(pasta, espera);
  if (!da_pasta) return falha(da_pasta.erro());
  if (ocupante(pasta, nome.c_str(), tipo) != Ocupante::alheio) return Vazio{};
  return por_de_lado_em(pasta, nome, agora);
}

// What a walk finds at one of its names: an open folder, or why not. A maker
// puts a folder of its own where the name is missing or `substituivel` (a
// file, a pipe, someone else's link or folder), moving aside what is there.
struct Achado {
  int fd = -1;
  int erro = 0;
  bool substituivel = false;
};

Achado falhou(int erro) {
  return {-1, erro, false};
}

// A folder the person owns, else refused as the person's setup that leads elsewhere.
Achado so_do_dono(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !e_do_dono(info)) {
    ::close(fd);
    return falhou(EACCES);
  }
  return {fd, 0, false};
}

// A link of the person's own, or of root's, is followed to a folder the
// person owns: a dotfiles folder linked back is theirs. One of anybody else's
// was planted and is never followed. The owner of the folder reached is what
// counts, so a link swapped meanwhile leads nowhere else.
Achado seguir_link(int pasta, const char* nome) {
  struct stat link {};
  if (::fstatat(pasta, nome, &link, AT_SYMLINK_NOFOLLOW) != 0) return {-1, errno, errno == ENOENT};
  if (!S_ISLNK(link.st_mode) || (!e_do_dono(link) && link.st_uid != 0)) {
    return {-1, ENOTDIR, true};
  }
  int fd = ::openat(pasta, nome, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A link of theirs that leads nowhere is not a missing folder to make afresh.
  if (fd < 0) return falhou(errno == ENOENT ? ENOTDIR : errno);
  return so_do_dono(fd);
}

// The folder at one of the program's names, opened as the person: a folder of
// theirs, or one their link leads to. In a private folder, one of anybody
// else's (an earlier version's, left as root, or one moved there) is not the
// program's to use: it is replaced, as a planted file is.
Achado abrir_propria(int pasta, const std::string& nome, bool privada) {
  int fd = ::openat(pasta, nome.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0) {
    if (!privada) return {fd, 0, false};
    Achado achado = so_do_dono(fd);
    return achado.fd >= 0 ? achado : Achado{-1, ENOTDIR, true};
  }
  // A link there fails as ENOTDIR or ELOOP, as does a file.
  if (errno == ELOOP || errno == ENOTDIR) return seguir_link(pasta, nome.c_str());
  // Someone else's folder may shut the person out: it is replaced all the same.
  const int erro = errno;
  const bool alheia =
      privada && erro == EACCES && ocupante(pasta, nome.c_str(), S_IFDIR) == Ocupante::alheio;
  return {-1, alheia ? ENOTDIR : erro, erro == ENOENT || alheia};
}

// The base as a name to look at unfollowed: "/dados/" names the folder a
// link at /dados leads to, "/dados" the link itself.
std::filesystem::path sem_barra_final(const std::filesystem::path& base) {
  return base.has_filename() || base == base.root_path() ? base : base.parent_path();
}

// The base is the person's to set: whatever it holds is never moved aside,
// and a link there is followed as at the program's own names. The folder
// judged is the one opened: a name swapped meanwhile for a link fails the
// unfollowed open and is then judged as a link. A run with root's rights
// works only in a base of the person's, root's own run in one of root's.
Achado abrir_base(const std::filesystem::path& base, const Dono& dono) {
  const std::filesystem::path nome = sem_barra_final(base);
  int fd = ::open(nome.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0) return dono.com_root ? so_do_dono(fd) : Achado{fd, 0, false};
  if (errno != ELOOP && errno != ENOTDIR) return falhou(errno);
  Achado achado = seguir_link(AT_FDCWD, nome.c_str());
  if (!achado.substituivel || achado.erro == ENOENT) return achado;
  // Someone else's link answers as a folder that is not theirs; a file as what it is.
  struct stat info {};
  const bool link = ::lstat(nome.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
  return falhou(link ? EACCES : ENOTDIR);
}

// A few rounds, for another process that makes or moves the same folder meanwhile.
constexpr int kTentativasDePasta = 3;

Retorno<Alca, ErroSo> criar_propria(int pasta, const std::string& nome, bool privada,
                                    uint64_t agora) {
  for (int tentativa = 1;; ++tentativa) {
    Achado achado = abrir_propria(pasta, nome, privada);
    if (achado.fd >= 0) {
      if (privada) tornar_privado(achado.fd, kModoDePasta);
      return Alca(achado.fd);
    }
    // In a folder shared with others what is there is nobody's to move aside:
    // only a missing one is made.
    const bool refazer = achado.substituivel && (privada || achado.erro == ENOENT);
    if (tentativa == kTentativasDePasta || !refazer) {
      return falha(linux_::erro_do_errno(achado.erro));
    }
    if (privada) {
      auto afastado = afastar_se_nao_for(pasta, nome, S_IFDIR, agora, kEsperaPelaPasta);
      if (!afastado) return falha(afastado.erro());
    }
    // The umask may take bits away from a private folder: tornar_privado gives them back.
    if (::mkdirat(pasta, nome.c_str(), privada ? kModoDePasta : 0777) != 0 && errno != EEXIST) {
      return falha_de_errno();
    }
  }
}

Falha<ErroSo> sem_identidade() {
  return falha(linux_::erro_do_errno(EPERM));
}

Retorno<Vazio, ErroSo> criar_pastas(const std::filesystem::path& pasta) {
  std::error_code erro;
  if (!pasta.empty()) std::filesystem::create_directories(pasta, erro);
  if (erro) return falha(linux_::erro_do_errno(erro.value()));
  return Vazio{};
}

// From the base, one name at a time by `passo`, all of it with the person's
// rights; a maker first makes the base by its path, as any folder.
template <typename Passo>
Retorno<Pasta, ErroSo> percorrer(const PastaPropria& lugar, bool criar_base, Passo passo) {
  auto dono = pessoa_da_execucao();
  ComoDono como(*dono);
  if (!como) return sem_identidade();
  if (lugar.base.empty()) return falha(ErroSo{kErroCaminhoNaoEncontrado});
  if (criar_base) {
    auto base = criar_pastas(lugar.base);
    if (!base) return falha(base.erro());
  }
  Achado base = abrir_base(lugar.base, *dono);
  if (base.fd < 0) return falha(linux_::erro_do_errno(base.erro));
  Alca atual(base.fd);
  for (const auto& nome : lugar.propria) {
    auto proxima = passo(fd_de(atual), nome.string());
    if (!proxima) return falha(proxima.erro());
    atual = std::move(proxima).valor();
  }
  return Pasta{std::move(atual), std::move(dono)};
}

// Calls `f` with each name in the folder but "." and "..". A folder that
// cannot be listed has none.
template <typename F>
void para_cada_nome(int pasta, F f) {
  int fd = ::openat(pasta, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  DIR* lista = ::fdopendir(fd);
  if (lista == nullptr) {
    ::close(fd);
    return;
  }
  while (const dirent* e = ::readdir(lista)) {
    const std::string_view nome = e->d_name;
    if (nome != "." && nome != "..") f(e->d_name);
  }
  ::closedir(lista);
}

// Gives the file `de` the name `para` only if nothing holds that name, in one
// step: a rename that replaces nothing or, where the file system refuses such
// a rename (EINVAL: some network and user-space ones), a second link, which
// fails just as well on a taken name, and then the first name removed.
bool dar_nome_livre(int pasta, const std::string& de, const std::string& para) {
  if (::renameat2(pasta, de.c_str(), pasta, para.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  if (::linkat(pasta, de.c_str(), pasta, para.c_str(), 0) != 0) return false;
  // A temporary name left here goes at the next clean-up: the file is in place all the same.
  ::unlinkat(pasta, de.c_str(), 0);
  return true;
}

// Writes `bytes` to a new temporary file beside `nome`, flushes it, and hands
// its name to `por`, which puts it in place and answers the name it took. The
// temporary file stays open, and so locked, until then: another writer's
// remover_provisorios must not take a finished file for a dead writer's.
template <typename Por>
Retorno<std::string, ErroSo> gravar_e_por(const Pasta& pasta, std::string_view nome,
                                          std::string_view bytes, Por por) {
  ComoDono como(*pasta.dono);
  if (!como) return sem_identidade();
  const int p = fd_de(pasta.alca);
  std::string provisorio;
  auto criado = criar_provisorio(p, nome, provisorio);
  if (!criado) return falha(criado.erro());
  const Alca travado(criado.valor());
  auto posto = [&]() -> Retorno<std::string, ErroSo> {
    auto gravado = gravar_e_sincronizar(criado.valor(), bytes);
    if (!gravado) return falha(gravado.erro());
    chamar_gancho_de_teste();
    return por(p, provisorio);
  }();
  if (!posto) {
    ::unlinkat(p, provisorio.c_str(), 0);
    return posto;
  }
  // The new name survives a power cut; a folder that cannot be flushed only
  // makes the change less durable.
  ::fsync(p);
  return posto;
}

}  // namespace

Alca::~Alca() {
  if (valor_ >= 0) ::close(static_cast<int>(valor_));
}

Retorno<Pasta, ErroSo> abrir_pasta(const PastaPropria& lugar) {
  return percorrer(lugar, false, [&](int pasta, const std::string& nome) -> Retorno<Alca, ErroSo> {
    Achado achado = abrir_propria(pasta, nome, lugar.privada);
    if (achado.fd < 0) return falha(linux_::erro_do_errno(achado.erro));
    return Alca(achado.fd);
  });
}

Retorno<Pasta, ErroSo> criar_pasta(const PastaPropria& lugar, uint64_t agora) {
  return percorrer(lugar, true, [&](int pasta, const std::string& nome) {
    return criar_propria(pasta, nome, lugar.privada, agora);
  });
}

Retorno<Vazio, ErroSo> conferir_base(const std::filesystem::path& base) {
  if (!pessoa_da_execucao()->com_root) return Vazio{};
  auto aberta = abrir_pasta({base, {}});
  if (!aberta && !nao_existe(aberta.erro())) return falha(aberta.erro());
  return Vazio{};
}

Retorno<std::filesystem::path, ErroSo> caminho_real(const Pasta& pasta) {
  std::error_code erro;
  auto caminho =
      std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd_de(pasta.alca)), erro);
  if (erro) return falha(linux_::erro_do_errno(erro.value()));
  return caminho;
}

bool nao_existe(ErroSo erro) {
  return erro.codigo == kErroNaoEncontrado || erro.codigo == kErroCaminhoNaoEncontrado;
}

Retorno<std::optional<std::string>, ErroSo> ler_arquivo_comum(const Pasta& pasta,
                                                              std::string_view nome,
                                                              size_t limite) {
  ComoDono como(*pasta.dono);
  if (!como) return sem_identidade();
  const std::optional<std::string> recusado;
  const std::string n(nome);
  // Only a file of the person's is read: a socket would fail to open, a folder
  // whose permissions shut us out too, and someone else's is not theirs to read.
  if (ocupante(fd_de(pasta.alca), n.c_str(), S_IFREG) == Ocupante::alheio) return recusado;
  int fd = ::openat(fd_de(pasta.alca), n.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ELOOP) return recusado;  // a link put there since
    return falha_de_errno();
  }
  Alca f(fd);
  struct stat info {};
  if (::fstat(fd, &info) != 0) return falha_de_errno();
  if (!S_ISREG(info.st_mode) || !e_do_dono(info) || static_cast<uint64_t>(info.st_size) > limite) {
    return recusado;
  }
  std::string bytes;
  bytes.reserve(static_cast<size_t>(info.st_size));
  char bloco[64 * 1024];
  for (;;) {
    // One byte past the limit tells a file that grew since fstat.
    ssize_t lidos = ::read(fd, bloco, std::min(sizeof bloco, limite + 1 - bytes.size()));
    if (lidos == 0) return std::optional<std::string>(std::move(bytes));
    if (lidos < 0) {
      if (errno == EINTR) continue;
      return falha_de_errno();
    }
    bytes.append(bloco, static_cast<size_t>(lidos));
    if (bytes.size() > limite) return recusado;
  }
}

Retorno<Vazio, ErroSo> substituir(const Pasta& pasta, std::string_view nome,
                                  std::string_view bytes) {
  const std::string n(nome);
  auto posto =
      gravar_e_por(pasta, nome, bytes,
                   [&](int p, const std::string& provisorio) -> Retorno<std::string, ErroSo> {
                     if (::renameat(p, provisorio.c_str(), p, n.c_str()) != 0) {
                       return falha_de_errno();
                     }
                     return n;
                   });
  if (!posto) return falha(posto.erro());
  return Vazio{};
}

Retorno<std::string, ErroSo> gravar_novo(const Pasta& pasta, std::string_view nome,
                                         std::string_view bytes) {
  const std::string fim = std::filesystem::path(nome).extension().string();
  const std::string antes(nome.substr(0, nome.size() - fim.size()));
  return gravar_e_por(pasta, nome, bytes, [&](int p, const std::string& provisorio) {
    return primeiro_nome_livre(
        antes, fim, std::numeric_limits<uint64_t>::max(),
        [&](const std::string& alvo) { return dar_nome_livre(p, provisorio, alvo); });
  });
}

bool existe(const Pasta& pasta, std::string_view nome) {
  ComoDono como(*pasta.dono);
  struct stat info {};
  return como &&
         ::fstatat(fd_de(pasta.alca), std::string(nome).c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

Retorno<Vazio, ErroSo> remover(const Pasta& pasta, std::string_view nome) {
  ComoDono como(*pasta.dono);
  if (!como) return sem_identidade();
  if (::unlinkat(fd_de(pasta.alca), std::string(nome).c_str(), 0) != 0 && errno != ENOENT) {
    return falha_de_errno();
  }
  return Vazio{};
}

Retorno<Vazio, ErroSo> por_de_lado(const Pasta& pasta, std::string_view nome, uint64_t agora) {
  ComoDono como(*pasta.dono);
  if (!como) return sem_identidade();
  return por_de_lado_em(fd_de(pasta.alca), std::string(nome), agora);
}

void remover_provisorios(const Pasta& pasta, std::string_view fim) {
  ComoDono como(*pasta.dono);
  if (!como) return;
  const int p = fd_de(pasta.alca);
  para_cada_nome(p, [&](const char* achado) {
    if (e_provisorio_de(achado, fim)) remover_se_abandonado(p, achado);
  });
}

Retorno<Trava, ErroSo> travar(const Pasta& pasta, std::string_view nome, uint64_t agora,
                              std::chrono::milliseconds espera) {
  ComoDono como(*pasta.dono);
  if (!como) return sem_identidade();
  const int p = fd_de(pasta.alca);
  const std::string n(nome);
  auto afastado = afastar_se_nao_for(p, n, S_IFREG, agora, espera);
  if (!afastado) return falha(afastado.erro());
  int fd = ::openat(p, n.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                    kModoDeArquivo);
  if (fd < 0) return falha_de_errno();
  Trava trava{Alca(fd)};
  struct stat info {};
  if (::fstat(fd, &info) != 0) return falha_de_errno();
  if (!S_ISREG(info.st_mode)) return falha(linux_::erro_do_errno(EINVAL));
  tornar_privado(fd, kModoDeArquivo);
  auto travado = esperar_pela_trava(fd, espera);
  if (!travado) return falha(travado.erro());
  return trava;
}

void pausar_antes_de_escrever(std::chrono::milliseconds pausa) {
  pausa_de_teste_ms.store(pausa.count());
}

void antes_de_por_no_lugar(std::function<void()> gancho) {
  std::lock_guard trava(mutex_do_gancho);
  gancho_de_teste = std::move(gancho);
}

}  // namespace saude::arquivos
