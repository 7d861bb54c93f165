// Whose folder it is, and root working there with that person's rights.
#include "dono_linux.hpp"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "linux_erros.hpp"

namespace saude::arquivos {
namespace {

// -1 is no id: the calls then change nothing and answer the current one.
constexpr long kSoPerguntar = -1;
constexpr gid_t kNogroup = 65534;

// Raw system calls, on this thread alone: the C library's wrappers of
// setgroups and the like change every thread of the process.
long fsuid(long uid) {
  return ::syscall(SYS_setfsuid, uid);
}
long fsgid(long gid) {
  return ::syscall(SYS_setfsgid, gid);
}
bool definir_grupos(const std::vector<gid_t>& grupos) {
  return ::syscall(SYS_setgroups, grupos.size(), grupos.data()) == 0;
}

std::vector<gid_t> grupos_atuais() {
  long n = ::syscall(SYS_getgroups, 0, nullptr);
  std::vector<gid_t> grupos(n > 0 ? static_cast<size_t>(n) : 0);
  if (n > 0) n = ::syscall(SYS_getgroups, grupos.size(), grupos.data());
  grupos.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return grupos;
}

// The base itself, unfollowed, when it is a folder or a link, else the
// nearest folder above it that exists. A file tells nothing: a hard link there
// could be anyone's.
std::optional<struct stat> dono_no_disco(const std::filesystem::path& base) {
  struct stat info {};
  std::filesystem::path p = sem_barra_final(base);
  if (::lstat(p.c_str(), &info) == 0 && (S_ISDIR(info.st_mode) || S_ISLNK(info.st_mode))) {
    return info;
  }
  while (p.has_relative_path()) {
    p = p.parent_path();
    if (::stat(p.empty() ? "." : p.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return info;
  }
  return std::nullopt;
}

Dono pessoa(uid_t uid, gid_t grupo_do_item) {
  Dono dono{uid, grupo_do_item != 0 ? grupo_do_item : kNogroup, {}, true};
  std::vector<char> espaco(16384);
  passwd entrada{};
  passwd* achada = nullptr;
  if (::getpwuid_r(uid, &entrada, espaco.data(), espaco.size(), &achada) != 0 || !achada) {
    return dono;
  }
  dono.gid = entrada.pw_gid;
  int n = 32;
  std::vector<gid_t> grupos;
  do {
    grupos.resize(static_cast<size_t>(n));
  } while (::getgrouplist(entrada.pw_name, entrada.pw_gid, grupos.data(), &n) < 0);
  grupos.resize(static_cast<size_t>(n));
  dono.grupos.assign(grupos.begin(), grupos.end());
  return dono;
}

// The calls that change who a process is: through the C library, which makes
// every thread of the process that person, or raw, for the one thread of a
// child between fork and exec, where another thread may have held the
// library's own locks at the fork.
struct PelaBiblioteca {
  static int grupos(const std::vector<gid_t>& g) { return ::setgroups(g.size(), g.data()); }
  static int grupo(gid_t g) { return ::setresgid(g, g, g); }
  static int usuario(uid_t u) { return ::setresuid(u, u, u); }
};
struct Direta {
  static long grupos(const std::vector<gid_t>& g) { return definir_grupos(g) ? 0 : -1; }
  static long grupo(gid_t g) { return ::syscall(SYS_setresgid, g, g, g); }
  static long usuario(uid_t u) { return ::syscall(SYS_setresuid, u, u, u); }
};

// Whether the calling thread is the person through and through: each of its
// user and group ids theirs, as many groups as theirs, and root's user out of
// reach. Async-signal-safe.
bool so_a_pessoa(const Dono& p) {
  uid_t real = 0, efetivo = 0, guardado = 0;
  gid_t g_real = 0, g_efetivo = 0, g_guardado = 0;
  if (::syscall(SYS_getresuid, &real, &efetivo, &guardado) != 0 ||
      ::syscall(SYS_getresgid, &g_real, &g_efetivo, &g_guardado) != 0) {
    return false;
  }
  return real == p.uid && efetivo == p.uid && guardado == p.uid && fsuid(kSoPerguntar) == p.uid &&
         g_real == p.gid && g_efetivo == p.gid && g_guardado == p.gid &&
         fsgid(kSoPerguntar) == p.gid &&
         ::syscall(SYS_getgroups, 0, nullptr) == static_cast<long>(p.grupos.size());
}

// Becomes the person for good: the groups first and the user last, while
// root may still change them; then root's user must be out of reach.
template <typename Chamadas>
bool assumir(const Dono& p) {
  if (Chamadas::grupos(p.grupos) != 0 || Chamadas::grupo(p.gid) != 0 ||
      Chamadas::usuario(p.uid) != 0) {
    return false;
  }
  return so_a_pessoa(p) && Chamadas::usuario(0) != 0;
}

}  // namespace

std::filesystem::path sem_barra_final(const std::filesystem::path& base) {
  if (base.empty()) return ".";
  return base.has_filename() || base == base.root_path() ? base : base.parent_path();
}

Dono dono_da_base(const std::filesystem::path& base) {
  if (::geteuid() != 0) return Dono{::geteuid(), ::getegid(), {}, false};
  auto info = dono_no_disco(base);
  if (!info || info->st_uid == 0) return Dono{};
  return pessoa(info->st_uid, info->st_gid);
}

std::shared_ptr<const Dono> outra_pessoa(const std::filesystem::path& base) {
  Dono dono = dono_da_base(base);
  if (!dono.por_outro) return nullptr;
  return std::make_shared<const Dono>(std::move(dono));
}

Retorno<Vazio, ErroSo> tornar_se(const Dono& pessoa) {
  errno = 0;
  if (assumir<PelaBiblioteca>(pessoa)) return Vazio{};
  return falha(linux_::erro_do_errno(errno != 0 ? errno : EPERM));
}

bool tornar_se_no_filho(const Dono& pessoa) noexcept {
  return assumir<Direta>(pessoa);
}

ComoDono::ComoDono(const Dono& dono) {
  if (!dono.por_outro) return;
  fsuid_ = static_cast<uid_t>(fsuid(kSoPerguntar));
  fsgid_ = static_cast<gid_t>(fsgid(kSoPerguntar));
  grupos_ = grupos_atuais();
  trocada_ = true;
  const std::vector<gid_t> grupos(dono.grupos.begin(), dono.grupos.end());
  tomada_ = definir_grupos(grupos);
  fsgid(dono.gid);
  fsuid(dono.uid);
  tomada_ = tomada_ && fsgid(kSoPerguntar) == dono.gid && fsuid(kSoPerguntar) == dono.uid;
}

ComoDono::~ComoDono() {
  if (!trocada_) return;
  fsuid(fsuid_);
  fsgid(fsgid_);
  const bool de_volta =
      definir_grupos(grupos_) && fsuid(kSoPerguntar) == fsuid_ && fsgid(kSoPerguntar) == fsgid_;
  if (de_volta) return;
  constexpr std::string_view kMensagem =
      "kestrune: a thread could not take back its own rights after working in a person's "
      "folder; stopping\n";
  (void)!::write(STDERR_FILENO, kMensagem.data(), kMensagem.size());
  std::abort();
}

uid_t uid_em_efeito() {
  return static_cast<uid_t>(fsuid(kSoPerguntar));
}

}  // namespace saude::arquivos
