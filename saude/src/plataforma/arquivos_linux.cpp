// The file operations of saude/arquivos.hpp on Linux.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "linux_erros.hpp"
#include "saude/arquivos.hpp"
#include "saude/plataforma.hpp"

namespace saude::arquivos {
namespace {

constexpr uint32_t kErroCaminhoNaoEncontrado = 3;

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

}  // namespace

bool nao_existe(ErroSo erro) {
  return erro.codigo == kErroNaoEncontrado || erro.codigo == kErroCaminhoNaoEncontrado;
}

Retorno<std::string, ErroSo> ler_tudo(const std::filesystem::path& caminho) {
  Descritor f(::open(caminho.c_str(), O_RDONLY | O_CLOEXEC));
  if (!f.aberto()) return falha_de_errno();
  std::string bytes;
  struct stat info {};
  if (::fstat(f.fd(), &info) == 0 && info.st_size > 0)
    bytes.reserve(static_cast<size_t>(info.st_size));
  char bloco[64 * 1024];
  for (;;) {
    ssize_t n = ::read(f.fd(), bloco, sizeof bloco);
    if (n == 0) return bytes;
    if (n < 0) {
      if (errno == EINTR) continue;
      return falha_de_errno();
    }
    bytes.append(bloco, static_cast<size_t>(n));
  }
}

Retorno<Vazio, ErroSo> criar_pastas(const std::filesystem::path& pasta) {
  std::error_code erro;
  std::filesystem::create_directories(pasta, erro);
  if (erro) return falha(linux_::erro_do_errno(erro.value()));
  return Vazio{};
}

Retorno<Vazio, ErroSo> gravar_e_sincronizar(const std::filesystem::path& caminho,
                                            std::string_view bytes) {
  Descritor f(::open(caminho.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (!f.aberto()) return falha_de_errno();
  auto escrito = escrever_tudo(f.fd(), bytes);
  if (!escrito) return escrito;
  if (::fsync(f.fd()) != 0) return falha_de_errno();
  return Vazio{};
}

Retorno<Vazio, ErroSo> renomear(const std::filesystem::path& de,
                                const std::filesystem::path& para) {
  if (::rename(de.c_str(), para.c_str()) != 0) return falha_de_errno();
  // The rename is done either way; a folder that cannot be flushed only makes
  // it less durable.
  std::filesystem::path pasta = para.parent_path();
  if (pasta.empty()) pasta = ".";
  Descritor d(::open(pasta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (d.aberto()) ::fsync(d.fd());
  return Vazio{};
}

}  // namespace saude::arquivos
