/*
 * Builds the Linux platform: a Sistema answering from the environment, the clocks and the user
 * database, and a Dispositivos turning Windows-style device names into Linux devices. Both share
 * one linux_::Leitor, the helper that opens disks for a process without rights of its own. An open
 * goes through abrir, then abrir_disco, abrir_volume or abrir_caminho, then abrir_canal, which
 * either opens the device itself or asks the helper. Error codes are Windows ones throughout, and
 * mensagem_windows gives their Windows wording.
 */
#include "linux.hpp"

#include <pwd.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "caminhos.hpp"
#include "linux_dispositivo.hpp"
#include "linux_erros.hpp"
#include "linux_leitor.hpp"
#include "saude/utf8.hpp"

namespace saude {

namespace {

// A value that utf8::decodificar would change, being not valid UTF-8, counts as unset.
std::optional<std::string> variavel_do_processo(std::string_view nome) {
  const char* v = std::getenv(std::string(nome).c_str());
  if (!v) return std::nullopt;
  std::string s(v);
  if (utf8::decodificar(s) != s) return std::nullopt;
  return s;
}

// The running user's home in the user database, when it is valid UTF-8.
std::optional<std::string> casa_do_usuario() {
  // One fixed 16 KiB buffer for the entry's strings; an entry needing more makes the call fail and
  // counts as no home.
  std::vector<char> espaco(16384);
  passwd entrada{};
  passwd* achada = nullptr;
  // Looks up the real user id, so a set-user-ID program still finds the home of whoever ran it.
  if (::getpwuid_r(::getuid(), &entrada, espaco.data(), espaco.size(), &achada) != 0 || !achada ||
      !entrada.pw_dir || *entrada.pw_dir == '\0') {
    return std::nullopt;
  }
  std::string casa(entrada.pw_dir);
  if (utf8::decodificar(casa) != casa) return std::nullopt;
  return casa;
}

// The Windows wording of the codes that the Linux devices report (linux_erros.hpp).
std::string mensagem_windows(uint32_t codigo) {
  switch (codigo) {
    case 1:
      return "Incorrect function.";
    case kErroNaoEncontrado:
      return "The system cannot find the file specified.";
    case 3:
      return "The system cannot find the path specified.";
    case 4:
      return "The system cannot open the file.";
    case kErroAcessoNegado:
      return "Access is denied.";
    case 8:
      return "Not enough memory resources are available to process this command.";
    case 21:
      return "The device is not ready.";
    case 23:
      return "Data error (cyclic redundancy check).";
    case 31:
      return "A device attached to the system is not functioning.";
    case 50:
      return "The request is not supported.";
    case kErroParametro:
      return "The parameter is incorrect.";
    case 112:
      return "There is not enough space on the disk.";
    case 145:
      return "The directory is not empty.";
    case 170:
      return "The requested resource is in use.";
    case 234:
      return "More data is available.";
    case kErroDispositivoIo:
      return "The request could not be performed because of an I/O device error.";
    case 1460:
      return "This operation returned because the timeout period expired.";
  }
  // Any code not listed gets this generic text.
  return "Unknown error.";
}

std::chrono::nanoseconds relogio(clockid_t qual) {
  timespec t{};
  clock_gettime(qual, &t);
  return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

// "pt_BR.UTF-8@euro" → "pt-BR"; nothing for "C", "POSIX" and empty names.
std::optional<std::string> etiqueta_do_locale(std::string_view locale) {
  // Cuts at the first '.' or '@', so "C.UTF-8" becomes "C" and gives nothing.
  locale = locale.substr(0, locale.find_first_of(".@"));
  if (locale.empty() || locale == "C" || locale == "POSIX") return std::nullopt;
  std::string etiqueta(locale);
  std::replace(etiqueta.begin(), etiqueta.end(), '_', '-');
  return etiqueta;
}

class SistemaLinux : public Sistema {
 public:
  explicit SistemaLinux(std::shared_ptr<linux_::Leitor> leitor) : leitor_(std::move(leitor)) {}
  std::optional<std::string> variavel(std::string_view nome) const override {
    return variavel_do_processo(nome);
  }
  // Root, or a program given the two capabilities the health commands need, or
  // one whose reader helper holds them.
  bool administrador() const override {
    return linux_::processo_tem_direitos() || leitor_->tem_direitos();
  }
  uint64_t agora_filetime() const override {
    // FILETIME counts 100-nanosecond steps, so nanoseconds since 1970 are divided by 100 and added
    // to the 1970 offset: one second after 1970 adds 10,000,000. A clock before 1970 is clamped to
    // the 1970 value.
    const auto desde_1970 = relogio(CLOCK_REALTIME).count() / 100;
    return kFiletimeDe1970 + static_cast<uint64_t>(std::max<int64_t>(desde_1970, 0));
  }
  std::chrono::nanoseconds monotonico() const override { return relogio(CLOCK_MONOTONIC); }
  std::string mensagem_do_erro(uint32_t codigo) const override { return mensagem_windows(codigo); }
  std::vector<std::string> idiomas_preferidos() const override {
    return idiomas_do_ambiente(variavel_do_processo);
  }
  std::optional<std::string> pasta_do_usuario() const override { return casa_do_usuario(); }

 private:
  std::shared_ptr<linux_::Leitor> leitor_;
};

class DispositivosLinux : public Dispositivos {
 public:
  DispositivosLinux(linux_::Fontes fontes, std::shared_ptr<linux_::Leitor> leitor)
      : fontes_(std::move(fontes)), leitor_(std::move(leitor)) {}

  Retorno<std::unique_ptr<Dispositivo>, ErroSo> abrir(std::string_view caminho, uint32_t acesso,
                                                      bool sem_buffer) override {
    // An access bit other than read or write is a bad parameter before the name is even looked at.
    if ((acesso & ~(kAcessoLeitura | kAcessoEscrita)) != 0) return falha(ErroSo{kErroParametro});
    // The name is tried as a disk number, then a volume letter, then an absolute path; anything
    // else is not found.
    if (auto n = caminhos::numero_do_disco(caminho)) return abrir_disco(*n, acesso, sem_buffer);
    if (auto letra = caminhos::letra_do_volume(caminho)) return abrir_volume(*letra);
    if (caminho.starts_with("/")) return abrir_caminho(std::string(caminho), acesso, sem_buffer);
    return falha(ErroSo{kErroNaoEncontrado});
  }

 private:
  // What a device open names: a numbered disk (with its sysfs name) or a path.
  struct Alvo {
    std::optional<uint32_t> numero;
    std::string caminho;
    std::optional<std::string> nome;
  };

  // Access 0 asks only what sysfs knows: no device is opened.
  Retorno<std::unique_ptr<Dispositivo>, ErroSo> abrir_disco(uint32_t n, uint32_t acesso,
                                                            bool sem_buffer) {
    const auto nomes = linux_::nomes_dos_discos(fontes_);
    // A disk's number is its place in nomes_dos_discos at this call.
    if (n >= nomes.size()) return falha(ErroSo{kErroNaoEncontrado});
    auto descricao = linux_::descrever_disco(fontes_, nomes[n]);
    if (!descricao) return falha(ErroSo{kErroNaoEncontrado});
    // With no channel the disk can still describe itself from sysfs.
    if (acesso == 0) return linux_::disco_linux(std::move(descricao), acesso, nullptr);
    auto canal = abrir_canal({n, "/dev/" + nomes[n], nomes[n]}, acesso, sem_buffer,
                             descricao->aceita_comandos);
    if (!canal) return falha(canal.erro());
    return linux_::disco_linux(std::move(descricao), acesso, std::move(canal).valor());
  }

  Retorno<std::unique_ptr<Dispositivo>, ErroSo> abrir_volume(char letra) {
    for (auto& v : linux_::mapear_volumes(fontes_, linux_::nomes_dos_discos(fontes_))) {
      if (v.letra == letra) return linux_::volume_linux(std::move(v));
    }
    return falha(ErroSo{kErroNaoEncontrado});
  }

  // A block device named by its path, such as a loop device, which is never one
  // of the numbered disks.
  Retorno<std::unique_ptr<Dispositivo>, ErroSo> abrir_caminho(const std::string& caminho,
                                                              uint32_t acesso, bool sem_buffer) {
    // The device is opened before it is described, so a path that cannot be opened fails with the
    // open's error; aceita_comandos is passed as true because there is no description yet to say
    // otherwise.
    auto canal = abrir_canal({std::nullopt, caminho, std::nullopt}, acesso, sem_buffer, true);
    if (!canal) return falha(canal.erro());
    std::optional<linux_::DescricaoDoDisco> descricao;
    struct stat info {};
    // A device that stat or sysfs does not know is still returned, only with no description.
    if (::stat(caminho.c_str(), &info) == 0) {
      if (auto nome = linux_::nome_no_sysfs(fontes_, info.st_rdev))
        descricao = linux_::descrever_disco(fontes_, *nome);
    }
    return linux_::disco_linux(std::move(descricao), acesso, std::move(canal).valor());
  }

  // Read-only whatever the access asked for: closing a block device that was
  // open for writing makes udev probe the whole disk again. Read and write
  // access is what the health commands ask for: like on Windows they need an
  // administrator, and a disk whose driver takes no commands is not opened for
  // them at all (its handle answers that it has no such function). Root and a
  // program holding the capabilities open the device themselves; any other
  // process has the reader helper open it.
  Retorno<std::unique_ptr<linux_::Canal>, ErroSo> abrir_canal(const Alvo& alvo, uint32_t acesso,
                                                              bool sem_buffer,
                                                              bool aceita_comandos) {
    const bool para_comandos = (acesso & kAcessoEscrita) != 0;
    const bool direto = linux_::processo_tem_direitos();
    // The rights check comes first, so a caller without rights is refused even for a disk that
    // takes no commands.
    if (para_comandos && !direto && !leitor_->tem_direitos()) {
      return falha(ErroSo{kErroAcessoNegado});
    }
    // Success with a null channel: no device is opened, and the disk is built without one.
    if (para_comandos && !aceita_comandos) return std::unique_ptr<linux_::Canal>();
    auto canal = direto ? abrir_direto(alvo, sem_buffer) : abrir_pelo_leitor(alvo, sem_buffer);
    // Open failures arrive as errno values and become Windows codes here.
    if (!canal) return falha(linux_::erro_do_errno(canal.erro()));
    return std::move(canal).valor();
  }

  Retorno<std::unique_ptr<linux_::Canal>, int> abrir_direto(const Alvo& alvo, bool sem_buffer) {
    auto fd = linux_::abrir_bloco(fontes_, alvo.caminho, sem_buffer, alvo.nome);
    if (!fd) return falha(fd.erro());
    return linux_::canal_do_descritor(fd.valor());
  }

  Retorno<std::unique_ptr<linux_::Canal>, int> abrir_pelo_leitor(const Alvo& alvo,
                                                                 bool sem_buffer) {
    // A numbered disk is asked of the helper by its number, not by its /dev path.
    return alvo.numero ? leitor_->abrir_disco(*alvo.numero, sem_buffer)
                       : leitor_->abrir_caminho(alvo.caminho, sem_buffer);
  }

  linux_::Fontes fontes_;
  std::shared_ptr<linux_::Leitor> leitor_;
};

class PlataformaLinux : public Plataforma {
 public:
  PlataformaLinux(linux_::Fontes fontes, std::shared_ptr<linux_::Leitor> leitor)
      : dispositivos_(std::move(fontes), leitor), sistema_(leitor) {}
  Dispositivos& dispositivos() override { return dispositivos_; }
  Sistema& sistema() override { return sistema_; }

 private:
  DispositivosLinux dispositivos_;
  SistemaLinux sistema_;
};

}  // namespace

std::vector<std::string> idiomas_do_ambiente(const LerVariavel& variavel) {
  std::vector<std::string> idiomas;
  // Adds a locale's tag only once, keeping the order in which tags first appear.
  auto juntar = [&](std::string_view locale) {
    auto e = etiqueta_do_locale(locale);
    if (e && std::find(idiomas.begin(), idiomas.end(), *e) == idiomas.end()) idiomas.push_back(*e);
  };
  if (auto lista = variavel("LANGUAGE")) {
    std::string_view resto = *lista;
    while (!resto.empty()) {
      // find gives npos for the last entry, which min turns into the end; empty entries, as in
      // "a::b", give no tag.
      const auto fim = std::min(resto.find(':'), resto.size());
      juntar(resto.substr(0, fim));
      resto.remove_prefix(std::min(fim + 1, resto.size()));
    }
  }
  // Only the first of these that is set and non-empty is used, so LC_ALL=C ends the search with
  // nothing added even when LANG names a language. With LANGUAGE="pt_BR:en", LC_ALL and
  // LC_MESSAGES unset and LANG="pt_BR.UTF-8", the result is pt-BR, en, the second pt-BR being
  // dropped.
  for (auto nome : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    auto v = variavel(nome);
    if (v && !v->empty()) {
      juntar(*v);
      break;
    }
  }
  return idiomas;
}

std::unique_ptr<Sistema> sistema_linux() {
  return std::make_unique<SistemaLinux>(
      linux_::Leitor::no_programa(linux_::leitor_ao_lado_do_programa()));
}
std::unique_ptr<Plataforma> plataforma_linux() {
  return plataforma_linux(linux_::Fontes{});
}
std::unique_ptr<Plataforma> plataforma_linux(linux_::Fontes fontes) {
  return std::make_unique<PlataformaLinux>(
      std::move(fontes), linux_::Leitor::no_programa(linux_::leitor_ao_lado_do_programa()));
}

}  // namespace saude
