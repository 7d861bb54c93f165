// The file operations of saude/arquivos.hpp on Linux.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <random>
#include <system_error>
#include <thread>

#include "linux_erros.hpp"
#include "saude/arquivos.hpp"
#include "saude/plataforma.hpp"

namespace saude::arquivos {
namespace {

constexpr uint32_t kErroCaminhoNaoEncontrado = 3;

std::atomic<int64_t> pausa_de_teste_ms{0};

Falha<ErroSo> falha_de_errno() {
  return falha(linux_::erro_do_errno(errno));
}

class Descritor {
 public:
  explicit Descritor(int fd) : fd_(fd) {}
  ~Descritor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descritor(const Descritor&) = delete;
  Descritor& operator=(const Descritor&) = delete;
  int fd() const { return fd_; }
  bool aberto() const { return fd_ >= 0; }

 private:
  int fd_;
};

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

// The folder holding `caminho` is flushed so that a name just changed in it
// survives a power cut. A folder that cannot be flushed only makes the change
// less durable, so failures are ignored.
void sincronizar_pasta_de(const std::filesystem::path& caminho) {
  std::filesystem::path pasta = caminho.parent_path();
  if (pasta.empty()) pasta = ".";
  Descritor d(::open(pasta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (d.aberto()) ::fsync(d.fd());
}

constexpr std::string_view kHex = "0123456789abcdef";
constexpr size_t kDigitosDoProvisorio = 16;
constexpr std::string_view kFimDoProvisorio = ".tmp";

// "<caminho>.<16 random hex digits>.tmp": a name no other writer picks.
std::filesystem::path nome_provisorio(const std::filesystem::path& caminho) {
  std::random_device aleatorio;
  uint64_t n = (uint64_t{aleatorio()} << 32) | aleatorio();
  std::string sufixo = ".";
  for (int i = 4 * (kDigitosDoProvisorio - 1); i >= 0; i -= 4)
    sufixo.push_back(kHex[(n >> i) & 0xF]);
  sufixo += kFimDoProvisorio;
  std::filesystem::path p = caminho;
  p += sufixo;
  return p;
}

// Whether `nome` is one that nome_provisorio gives for the file named `base`.
bool e_provisorio_de(std::string_view nome, std::string_view base) {
  if (!nome.starts_with(base)) return false;
  nome.remove_prefix(base.size());
  if (nome.size() != 1 + kDigitosDoProvisorio + kFimDoProvisorio.size() || nome[0] != '.' ||
      !nome.ends_with(kFimDoProvisorio)) {
    return false;
  }
  const auto digitos = nome.substr(1, kDigitosDoProvisorio);
  return std::all_of(digitos.begin(), digitos.end(),
                     [](char c) { return kHex.find(c) != std::string_view::npos; });
}

// A new file that nobody else has, created exclusively: never an existing
// file, never through a link.
Retorno<int, ErroSo> criar_provisorio(const std::filesystem::path& caminho,
                                      std::filesystem::path& provisorio) {
  for (int tentativa = 0;; ++tentativa) {
    provisorio = nome_provisorio(caminho);
    int fd = ::open(provisorio.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST || tentativa == 8) return falha_de_errno();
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

Retorno<Vazio, ErroSo> gravar_e_sincronizar(int fd, std::string_view bytes) {
  if (int64_t pausa = pausa_de_teste_ms.load(); pausa > 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(pausa));
  }
  auto escrito = escrever_tudo(fd, bytes);
  if (!escrito) return escrito;
  if (::fsync(fd) != 0) return falha_de_errno();
  return Vazio{};
}

}  // namespace

bool nao_existe(ErroSo erro) {
  return erro.codigo == kErroNaoEncontrado || erro.codigo == kErroCaminhoNaoEncontrado;
}

bool outra_coisa_que_arquivo(const std::filesystem::path& caminho) {
  struct stat info {};
  return ::lstat(caminho.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
}

Retorno<std::optional<std::string>, ErroSo> ler_arquivo_comum(const std::filesystem::path& caminho,
                                                              size_t limite) {
  const std::optional<std::string> recusado;
  // A socket would fail to open, a folder whose permissions shut us out too.
  if (outra_coisa_que_arquivo(caminho)) return recusado;
  Descritor f(::open(caminho.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!f.aberto()) {
    if (errno == ELOOP) return recusado;  // a link put there since
    return falha_de_errno();
  }
  struct stat info {};
  if (::fstat(f.fd(), &info) != 0) return falha_de_errno();
  if (!S_ISREG(info.st_mode) || static_cast<uint64_t>(info.st_size) > limite) return recusado;
  std::string bytes;
  bytes.reserve(static_cast<size_t>(info.st_size));
  char bloco[64 * 1024];
  for (;;) {
    // One byte past the limit tells a file that grew since fstat.
    ssize_t n = ::read(f.fd(), bloco, std::min(sizeof bloco, limite + 1 - bytes.size()));
    if (n == 0) return std::optional<std::string>(std::move(bytes));
    if (n < 0) {
      if (errno == EINTR) continue;
      return falha_de_errno();
    }
    bytes.append(bloco, static_cast<size_t>(n));
    if (bytes.size() > limite) return recusado;
  }
}

Retorno<Vazio, ErroSo> criar_pastas(const std::filesystem::path& pasta) {
  std::error_code erro;
  std::filesystem::create_directories(pasta, erro);
  if (erro) return falha(linux_::erro_do_errno(erro.value()));
  return Vazio{};
}

Retorno<Vazio, ErroSo> substituir(const std::filesystem::path& caminho, std::string_view bytes) {
  std::filesystem::path provisorio;
  auto criado = criar_provisorio(caminho, provisorio);
  if (!criado) return falha(criado.erro());
  Retorno<Vazio, ErroSo> feito = Vazio{};
  {
    Descritor f(criado.valor());
    feito = gravar_e_sincronizar(f.fd(), bytes);
  }
  if (feito && ::rename(provisorio.c_str(), caminho.c_str()) != 0) feito = falha_de_errno();
  if (!feito) {
    ::unlink(provisorio.c_str());
    return feito;
  }
  sincronizar_pasta_de(caminho);
  return Vazio{};
}

Retorno<bool, ErroSo> renomear_sem_substituir(const std::filesystem::path& de,
                                              const std::filesystem::path& para) {
  if (::renameat2(AT_FDCWD, de.c_str(), AT_FDCWD, para.c_str(), RENAME_NOREPLACE) != 0) {
    if (errno == EEXIST) return false;
    return falha_de_errno();
  }
  sincronizar_pasta_de(para);
  return true;
}

void remover_provisorios(const std::filesystem::path& caminho) {
  const std::string base = caminho.filename().string();
  std::error_code erro;
  std::filesystem::directory_iterator it(
      caminho.parent_path().empty() ? "." : caminho.parent_path(), erro);
  for (; !erro && it != std::filesystem::directory_iterator(); it.increment(erro)) {
    std::error_code sem_tipo;
    if (e_provisorio_de(it->path().filename().string(), base) &&
        it->symlink_status(sem_tipo).type() == std::filesystem::file_type::regular) {
      ::unlink(it->path().c_str());
    }
  }
}

Trava& Trava::operator=(Trava&& outra) noexcept {
  std::swap(alca_, outra.alca_);
  return *this;
}

Trava::~Trava() {
  if (alca_ >= 0) ::close(static_cast<int>(alca_));
}

Retorno<Trava, ErroSo> travar(const std::filesystem::path& caminho,
                              std::chrono::milliseconds espera) {
  int fd = ::open(caminho.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return falha_de_errno();
  Trava trava(fd);
  struct stat info {};
  if (::fstat(fd, &info) != 0) return falha_de_errno();
  if (!S_ISREG(info.st_mode)) return falha(linux_::erro_do_errno(EINVAL));
  auto travado = esperar_pela_trava(fd, espera);
  if (!travado) return falha(travado.erro());
  return trava;
}

Retorno<Trava, ErroSo> travar_pasta(const std::filesystem::path& pasta,
                                    std::chrono::milliseconds espera) {
  int fd = ::open(pasta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return falha_de_errno();
  Trava trava(fd);
  auto travado = esperar_pela_trava(fd, espera);
  if (!travado) return falha(travado.erro());
  return trava;
}

void pausar_antes_de_escrever(std::chrono::milliseconds pausa) {
  pausa_de_teste_ms.store(pausa.count());
}

}  // namespace saude::arquivos
