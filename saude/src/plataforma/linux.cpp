#include "linux.hpp"

#include <fcntl.h>
#include <linux/fs.h>
#include <linux/nvme_ioctl.h>
#include <scsi/sg.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "caminhos.hpp"
#include "linux_dispositivo.hpp"
#include "linux_erros.hpp"
#include "saude/utf8.hpp"

namespace saude {

namespace {

std::optional<std::string> variavel_do_processo(std::string_view nome) {
  const char* v = std::getenv(std::string(nome).c_str());
  if (!v) return std::nullopt;
  std::string s(v);
  if (utf8::decodificar(s) != s) return std::nullopt;
  return s;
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
  return "Unknown error.";
}

// Root, or a program given the two capabilities the health commands need
// (setcap cap_sys_rawio,cap_sys_admin+ep), as /proc/self/status reports them.
bool administrador_linux() {
  if (geteuid() == 0) return true;
  std::ifstream status("/proc/self/status");
  const std::string texto(std::istreambuf_iterator<char>(status), {});
  return linux_::tem_capacidades_de_administrador(texto);
}

std::chrono::nanoseconds relogio(clockid_t qual) {
  timespec t{};
  clock_gettime(qual, &t);
  return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

// "pt_BR.UTF-8@euro" → "pt-BR"; nothing for "C", "POSIX" and empty names.
std::optional<std::string> etiqueta_do_locale(std::string_view locale) {
  locale = locale.substr(0, locale.find_first_of(".@"));
  if (locale.empty() || locale == "C" || locale == "POSIX") return std::nullopt;
  std::string etiqueta(locale);
  std::replace(etiqueta.begin(), etiqueta.end(), '_', '-');
  return etiqueta;
}

class SistemaLinux : public Sistema {
 public:
  std::optional<std::string> variavel(std::string_view nome) const override {
    return variavel_do_processo(nome);
  }
  bool administrador() const override { return administrador_linux(); }
  uint64_t agora_filetime() const override {
    const auto desde_1970 = relogio(CLOCK_REALTIME).count() / 100;
    return kFiletimeDe1970 + static_cast<uint64_t>(std::max<int64_t>(desde_1970, 0));
  }
  std::chrono::nanoseconds monotonico() const override { return relogio(CLOCK_MONOTONIC); }
  std::string mensagem_do_erro(uint32_t codigo) const override { return mensagem_windows(codigo); }
  std::vector<std::string> idiomas_preferidos() const override {
    return idiomas_do_ambiente(variavel_do_processo);
  }
};

// An open block device: the file descriptor and the commands it takes.
class CanalDoDescritor : public linux_::Canal {
 public:
  explicit CanalDoDescritor(int fd) : fd_(fd) {}
  ~CanalDoDescritor() override { ::close(fd_); }
  CanalDoDescritor(const CanalDoDescritor&) = delete;
  CanalDoDescritor& operator=(const CanalDoDescritor&) = delete;

  Retorno<linux_::RespostaSgio, int> scsi(std::span<const uint8_t> cdb, std::span<uint8_t> dados,
                                          std::span<uint8_t> sense) override {
    constexpr unsigned kDriverSense = 0x08;  // the driver only says that sense data came back
    sg_io_hdr_t io{};
    io.interface_id = 'S';
    io.cmdp = const_cast<uint8_t*>(cdb.data());
    io.cmd_len = static_cast<unsigned char>(cdb.size());
    io.dxfer_direction = dados.empty() ? SG_DXFER_NONE : SG_DXFER_FROM_DEV;
    io.dxferp = dados.data();
    io.dxfer_len = static_cast<unsigned>(dados.size());
    io.sbp = sense.data();
    io.mx_sb_len = static_cast<unsigned char>(sense.size());
    io.timeout = kMilissegundosDeEspera;
    if (::ioctl(fd_, SG_IO, &io) < 0) return falha(errno);
    return linux_::RespostaSgio{io.status, io.sb_len_wr,
                                io.host_status == 0 && (io.driver_status & ~kDriverSense) == 0};
  }

  Retorno<Vazio, int> log_nvme(uint8_t pagina, std::span<uint8_t> dados) override {
    constexpr uint8_t kObterPaginaDeLog = 0x02;
    constexpr uint32_t kTodosOsNamespaces = 0xFFFFFFFF;
    nvme_admin_cmd c{};
    c.opcode = kObterPaginaDeLog;
    c.nsid = kTodosOsNamespaces;
    c.addr = reinterpret_cast<uintptr_t>(dados.data());
    c.data_len = static_cast<uint32_t>(dados.size());
    // NUMDL, the number of 32-bit words less one, above the log identifier.
    c.cdw10 = static_cast<uint32_t>((dados.size() / 4 - 1) << 16) | pagina;
    c.timeout_ms = kMilissegundosDeEspera;
    const int r = ::ioctl(fd_, NVME_IOCTL_ADMIN_CMD, &c);
    if (r < 0) return falha(errno);
    if (r > 0) return falha(EIO);  // the controller's own error status
    return Vazio{};
  }

  Retorno<uint64_t, int> tamanho() override {
    uint64_t bytes = 0;
    if (::ioctl(fd_, BLKGETSIZE64, &bytes) < 0) return falha(errno);
    return bytes;
  }

  Retorno<size_t, int> ler(uint64_t posicao, std::span<uint8_t> destino) override {
    for (;;) {
      const ssize_t n = ::pread(fd_, destino.data(), destino.size(), static_cast<off_t>(posicao));
      if (n >= 0) return static_cast<size_t>(n);
      if (errno != EINTR) return falha(errno);
    }
  }

 private:
  static constexpr unsigned kMilissegundosDeEspera = 10'000;
  int fd_;
};

// The sysfs name of the block device behind an open descriptor.
std::optional<std::string> nome_no_sysfs(const linux_::Fontes& fontes, const struct stat& info) {
  const auto numero =
      std::to_string(major(info.st_rdev)) + ":" + std::to_string(minor(info.st_rdev));
  std::error_code erro;
  const auto real = std::filesystem::canonical(fontes.sys / "dev" / "block" / numero, erro);
  if (erro) return std::nullopt;
  return real.filename().string();
}

class DispositivosLinux : public Dispositivos {
 public:
  explicit DispositivosLinux(linux_::Fontes fontes) : fontes_(std::move(fontes)) {}

  Retorno<std::unique_ptr<Dispositivo>, ErroSo> abrir(std::string_view caminho, uint32_t acesso,
                                                      bool sem_buffer) override {
    if ((acesso & ~(kAcessoLeitura | kAcessoEscrita)) != 0) return falha(ErroSo{kErroParametro});
    if (auto n = caminhos::numero_do_disco(caminho)) return abrir_disco(*n, acesso, sem_buffer);
    if (auto letra = caminhos::letra_do_volume(caminho)) return abrir_volume(*letra);
    if (caminho.starts_with("/")) return abrir_caminho(std::string(caminho), acesso, sem_buffer);
    return falha(ErroSo{kErroNaoEncontrado});
  }

 private:
  // Access 0 asks only what sysfs knows: no device is opened.
  Retorno<std::unique_ptr<Dispositivo>, ErroSo> abrir_disco(uint32_t n, uint32_t acesso,
                                                            bool sem_buffer) {
    const auto nomes = linux_::nomes_dos_discos(fontes_);
    if (n >= nomes.size()) return falha(ErroSo{kErroNaoEncontrado});
    auto descricao = linux_::descrever_disco(fontes_, nomes[n]);
    if (!descricao) return falha(ErroSo{kErroNaoEncontrado});
    if (acesso == 0) return linux_::disco_linux(std::move(descricao), acesso, nullptr);
    auto canal =
        abrir_dispositivo("/dev/" + nomes[n], acesso, sem_buffer, descricao->aceita_comandos);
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
    auto canal = abrir_dispositivo(caminho, acesso, sem_buffer, true);
    if (!canal) return falha(canal.erro());
    std::optional<linux_::DescricaoDoDisco> descricao;
    struct stat info {};
    if (::stat(caminho.c_str(), &info) == 0) {
      if (auto nome = nome_no_sysfs(fontes_, info))
        descricao = linux_::descrever_disco(fontes_, *nome);
    }
    return linux_::disco_linux(std::move(descricao), acesso, std::move(canal).valor());
  }

  // Read-only whatever the access asked for: closing a block device that was
  // open for writing makes udev probe the whole disk again. Read and write
  // access is what the health commands ask for: like on Windows they need an
  // administrator, and a disk whose driver takes no commands is not opened for
  // them at all (its handle answers that it has no such function).
  static Retorno<std::unique_ptr<linux_::Canal>, ErroSo> abrir_dispositivo(
      const std::string& caminho, uint32_t acesso, bool sem_buffer, bool aceita_comandos) {
    const bool para_comandos = (acesso & kAcessoEscrita) != 0;
    if (para_comandos && !administrador_linux()) return falha(ErroSo{kErroAcessoNegado});
    if (para_comandos && !aceita_comandos) return std::unique_ptr<linux_::Canal>();
    const int fd =
        ::open(caminho.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (sem_buffer ? O_DIRECT : 0));
    if (fd < 0) return falha(linux_::erro_do_errno(errno));
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISBLK(info.st_mode)) {
      ::close(fd);
      return falha(ErroSo{kErroParametro});
    }
    return std::unique_ptr<linux_::Canal>(std::make_unique<CanalDoDescritor>(fd));
  }

  linux_::Fontes fontes_;
};

class PlataformaLinux : public Plataforma {
 public:
  explicit PlataformaLinux(linux_::Fontes fontes) : dispositivos_(std::move(fontes)) {}
  Dispositivos& dispositivos() override { return dispositivos_; }
  Sistema& sistema() override { return sistema_; }

 private:
  DispositivosLinux dispositivos_;
  SistemaLinux sistema_;
};

}  // namespace

std::vector<std::string> idiomas_do_ambiente(const LerVariavel& variavel) {
  std::vector<std::string> idiomas;
  auto juntar = [&](std::string_view locale) {
    auto e = etiqueta_do_locale(locale);
    if (e && std::find(idiomas.begin(), idiomas.end(), *e) == idiomas.end()) idiomas.push_back(*e);
  };
  if (auto lista = variavel("LANGUAGE")) {
    std::string_view resto = *lista;
    while (!resto.empty()) {
      const auto fim = std::min(resto.find(':'), resto.size());
      juntar(resto.substr(0, fim));
      resto.remove_prefix(std::min(fim + 1, resto.size()));
    }
  }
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
  return std::make_unique<SistemaLinux>();
}
std::unique_ptr<Plataforma> plataforma_linux() {
  return plataforma_linux(linux_::Fontes{});
}
std::unique_ptr<Plataforma> plataforma_linux(linux_::Fontes fontes) {
  return std::make_unique<PlataformaLinux>(std::move(fontes));
}

}  // namespace saude
