// Whose folder it is, and root working there with that person's rights.
#include "dono_linux.hpp"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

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

// The base itself, unfollowed, else the nearest folder above it that exists.
std::optional<struct stat> dono_no_disco(const std::filesystem::path& base) {
  struct stat info {};
  std::filesystem::path p = sem_barra_final(base);
  if (::lstat(p.c_str(), &info) == 0) return info;
  while (p.has_relative_path()) {
    p = p.parent_path();
    if (::stat(p.empty() ? "." : p.c_str(), &info) == 0) return info;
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
  definir_grupos(grupos_);
}

uid_t uid_em_efeito() {
  return static_cast<uid_t>(fsuid(kSoPerguntar));
}

}  // namespace saude::arquivos
