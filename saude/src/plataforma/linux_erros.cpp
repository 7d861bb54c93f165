/*
 * Maps each errno to the Windows error code the engine expects through one switch, and every
 * unlisted value, EIO included, becomes 1117. erro_do_errno wraps the code in an ErroSo, and
 * erro_do_sistema offers the same mapping under the platform-wide name.
 */
#include "linux_erros.hpp"

#include <cerrno>

#include "saude/plataforma.hpp"

namespace saude::linux_ {

namespace {

// These are Windows error numbers, named here so the switch reads like the table in the header.
constexpr uint32_t kFuncaoInvalida = 1;
constexpr uint32_t kArquivoNaoEncontrado = 2;
constexpr uint32_t kCaminhoNaoEncontrado = 3;
constexpr uint32_t kArquivosDemais = 4;
constexpr uint32_t kAcessoNegado = 5;
constexpr uint32_t kSemMemoria = 8;
constexpr uint32_t kNaoPronto = 21;
constexpr uint32_t kNaoSuportado = 50;
constexpr uint32_t kParametroInvalido = 87;
constexpr uint32_t kDiscoCheio = 112;
constexpr uint32_t kPastaNaoVazia = 145;
constexpr uint32_t kOcupado = 170;
constexpr uint32_t kErroDeEs = 1117;
constexpr uint32_t kTempoEsgotado = 1460;

uint32_t codigo_do_errno(int numero) {
  switch (numero) {
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return kAcessoNegado;
    case ENOENT:
    case ENXIO:
    case ENODEV:
      return kArquivoNaoEncontrado;
    case ENOTDIR:
      return kCaminhoNaoEncontrado;
    case EMFILE:
    case ENFILE:
      return kArquivosDemais;
    case ENOMEM:
      return kSemMemoria;
    case ENOMEDIUM:
      return kNaoPronto;
    case EOPNOTSUPP:
      return kNaoSuportado;
    case ENOSPC:
    case EDQUOT:
      return kDiscoCheio;
    case ENOTEMPTY:
      return kPastaNaoVazia;
    case EINVAL:
    case ENAMETOOLONG:
    case EFAULT:
      return kParametroInvalido;
    case EBUSY:
      return kOcupado;
    case ETIMEDOUT:
      return kTempoEsgotado;
    case ENOTTY:
    case ENOSYS:
      return kFuncaoInvalida;
    // EIO has no case of its own: it, and any errno not listed such as EOVERFLOW, ends here as
    // 1117.
    default:
      return kErroDeEs;
  }
}

}  // namespace

ErroSo erro_do_errno(int numero) {
  return {codigo_do_errno(numero)};
}

}  // namespace saude::linux_

namespace saude {

// This is the engine's entry point, and it gives exactly the Linux table's result.
ErroSo erro_do_sistema(int numero) {
  return linux_::erro_do_errno(numero);
}

}  // namespace saude
