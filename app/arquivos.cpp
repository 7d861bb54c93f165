/*
 * Creates folders and writes whole files for the command layer, turning each system failure into
 * the error text from texto_do_erro.
 */
#include "arquivos.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "erro_so.hpp"

namespace app {

using saude::falha;
using saude::Vazio;

saude::Retorno<Vazio, std::string> criar_pastas(const std::filesystem::path& pasta) {
  std::error_code erro;
  std::filesystem::create_directories(pasta, erro);
  if (erro) return falha(texto_do_erro(erro));
  return Vazio{};
}

saude::Retorno<Vazio, std::string> gravar_arquivo(const std::filesystem::path& caminho,
                                                  std::string_view bytes) {
  // O_TRUNC drops any old content; mode 0644 applies only when the file is created.
  int fd = ::open(caminho.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return falha(texto_do_erro(errno));
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Saved before close, which may overwrite errno.
      int codigo = errno;
      ::close(fd);
      return falha(texto_do_erro(codigo));
    }
    // write may take fewer bytes than asked; the loop sends the rest.
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  // A failing close is reported, since a write error can surface there.
  if (::close(fd) != 0) return falha(texto_do_erro(errno));
  return Vazio{};
}

}  // namespace app
