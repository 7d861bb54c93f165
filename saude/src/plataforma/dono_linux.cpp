// Who a run is for, and root working with that person's rights.
#include "dono_linux.hpp"

#include <grp.h>
#include <linux/keyctl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace saude::arquivos {
namespace {

// Who this process's run is for, once decided, and with whose rights it was
// decided: a forked child that has since changed its user decides anew.
std::mutex decisao_trava;
std::shared_ptr<const Dono> decisao;
uid_t decidida_como = 0;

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

// The entry of `uid` in the user database, its strings in `espaco`; null
// when it has none.
const passwd* entrada_de(uid_t uid, passwd& entrada, std::vector<char>& espaco) {
  espaco.resize(16384);
  passwd* achada = nullptr;
  if (::getpwuid_r(uid, &entrada, espaco.data(), espaco.size(), &achada) != 0) return nullptr;
  return achada;
}

// The owner of the home `casa`, whose folder `info` describes.
Dono pessoa(const std::string& casa, const struct stat& info) {
  Dono dono{info.st_uid, info.st_gid != 0 ? info.st_gid : kNogroup, {}, true, true, {casa, {}, {}}};
  std::vector<char> espaco;
  passwd entrada{};
  if (!entrada_de(info.st_uid, entrada, espaco)) return dono;
  dono.gid = entrada.pw_gid;
  dono.chegada.nome = entrada.pw_name;
  dono.chegada.shell = entrada.pw_shell;
  int n = 32;
  do {
    dono.grupos.resize(static_cast<size_t>(n));
  } while (::getgrouplist(entrada.pw_name, entrada.pw_gid, dono.grupos.data(), &n) < 0);
  dono.grupos.resize(static_cast<size_t>(n));
  return dono;
}

// A new session keyring, the person's, in place of the one inherited from
// root (a Kerberos ticket cache may live there), as a log-in's is. Where keys
// cannot be reached at all (a kernel without them, or a filter that refuses
// the call), there is nothing of root's to reach either. Async-signal-safe.
bool chaves_proprias() {
  if (::syscall(SYS_keyctl, KEYCTL_JOIN_SESSION_KEYRING, nullptr) >= 0) return true;
  const int erro = errno;
  return (erro == ENOSYS || erro == EPERM) &&
         ::syscall(SYS_keyctl, KEYCTL_GET_KEYRING_ID, KEY_SPEC_SESSION_KEYRING, 0) < 0;
}

// The calls that change who a process is, raw, for the one thread of a child
// between fork and exec, where another thread may have held the C library's
// own locks at the fork.
long definir_grupo(gid_t g) {
  return ::syscall(SYS_setresgid, g, g, g);
}
long definir_usuario(uid_t u) {
  return ::syscall(SYS_setresuid, u, u, u);
}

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

// The home folder that decides whom a root run is for: HOME, else the user
// database's, whichever is a folder, with what stat found there.
struct CasaVista {
  std::string caminho;
  struct stat info;
};

std::optional<CasaVista> casa_que_decide(const Sistema& sistema) {
  for (const auto& casa : {variavel_de_pasta(sistema, "HOME"), sistema.pasta_do_usuario()}) {
    struct stat info {};
    if (casa && casa->starts_with('/') && ::stat(casa->c_str(), &info) == 0 &&
        S_ISDIR(info.st_mode)) {
      return CasaVista{*casa, info};
    }
  }
  return std::nullopt;
}

}  // namespace

Dono dono_da_execucao(const Sistema& sistema) {
  if (::geteuid() != 0) return Dono{::geteuid(), ::getegid(), {}, false, false, {}};
  const auto casa = casa_que_decide(sistema);
  if (casa && casa->info.st_uid != 0) return pessoa(casa->caminho, casa->info);
  return Dono{0, 0, {}, false, true, {}};
}

std::shared_ptr<const Dono> pessoa_da_execucao() {
  std::lock_guard<std::mutex> trava(decisao_trava);
  if (!decisao || decidida_como != ::geteuid()) {
    decidida_como = ::geteuid();
    decisao = std::make_shared<const Dono>(dono_da_execucao(*sistema_do_processo()));
  }
  return decisao;
}

std::shared_ptr<const Dono> outra_pessoa() {
  auto pessoa = pessoa_da_execucao();
  return pessoa->por_outro ? pessoa : nullptr;
}

// The groups first and the user last, while root may still change them; then
// root's user must be out of reach.
bool tornar_se_no_filho(const Dono& pessoa) noexcept {
  if (!definir_grupos(pessoa.grupos) || definir_grupo(pessoa.gid) != 0 ||
      definir_usuario(pessoa.uid) != 0) {
    return false;
  }
  return so_a_pessoa(pessoa) && definir_usuario(0) != 0 && chaves_proprias();
}

ComoDono::ComoDono(const Dono& dono) {
  if (!dono.por_outro) return;
  fsuid_ = static_cast<uid_t>(fsuid(kSoPerguntar));
  fsgid_ = static_cast<gid_t>(fsgid(kSoPerguntar));
  grupos_ = grupos_atuais();
  trocada_ = true;
  tomada_ = definir_grupos(dono.grupos);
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
