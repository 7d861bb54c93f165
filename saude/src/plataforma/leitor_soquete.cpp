/*
 * Sends and receives the helper's frames over a stream socket, where one send or receive may move
 * only part of a frame. enviar loops until every byte is out; receber reads the four-byte prefix,
 * checks its length against kMaiorCorpo, then reads exactly that many body bytes, both reads under
 * one shared deadline. Descriptors passed with SCM_RIGHTS may arrive with any chunk and are
 * gathered as they come.
 */
#include "leitor_soquete.hpp"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "leitor_protocolo.hpp"

namespace saude::leitor {

namespace {

using Relogio = std::chrono::steady_clock;
constexpr size_t kDescritoresPorMensagem = 4;

// Waits until `soquete` has bytes to read, or the time left runs out.
Retorno<Vazio, int> esperar(int soquete, std::optional<Relogio::time_point> prazo) {
  // Without a deadline nothing is polled: recvmsg itself blocks until data comes.
  if (!prazo) return Vazio{};
  for (;;) {
    const auto resta =
        std::chrono::duration_cast<std::chrono::milliseconds>(*prazo - Relogio::now()).count();
    pollfd p{soquete, POLLIN, 0};
    // A deadline already passed gives a timeout of 0, so poll only checks; after EINTR the time
    // left is worked out again.
    const int r = ::poll(&p, 1, static_cast<int>(std::max<int64_t>(resta, 0)));
    if (r > 0) return Vazio{};
    if (r == 0) return falha(ETIMEDOUT);
    if (errno != EINTR) return falha(errno);
  }
}

// Keeps the first descriptor a message carried in `guardado`, closes the others.
void tomar_descritores(msghdr& m, Descritor& guardado) {
  for (cmsghdr* c = CMSG_FIRSTHDR(&m); c; c = CMSG_NXTHDR(&m, c)) {
    if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS) continue;
    // The count of descriptors in one control message is its data length divided by the size of an
    // int.
    const size_t n = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
    for (size_t i = 0; i < n; ++i) {
      int fd;
      std::memcpy(&fd, CMSG_DATA(c) + i * sizeof(int), sizeof(int));
      if (guardado.get() < 0) {
        guardado = Descritor(fd);
      } else {
        ::close(fd);
      }
    }
  }
}

Retorno<Vazio, int> ler_exato(int soquete, std::span<uint8_t> destino, Descritor& descritor,
                              std::optional<Relogio::time_point> prazo) {
  size_t feito = 0;
  while (feito < destino.size()) {
    if (auto e = esperar(soquete, prazo); !e) return e;
    iovec v{destino.data() + feito, destino.size() - feito};
    // Room for four descriptors per recvmsg; MSG_CMSG_CLOEXEC marks the received ones
    // close-on-exec, so a child started later does not inherit them.
    alignas(cmsghdr) std::array<char, CMSG_SPACE(sizeof(int) * kDescritoresPorMensagem)> controle;
    msghdr m{};
    m.msg_iov = &v;
    m.msg_iovlen = 1;
    m.msg_control = controle.data();
    m.msg_controllen = controle.size();
    const ssize_t n = ::recvmsg(soquete, &m, MSG_CMSG_CLOEXEC);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return falha(errno);
    tomar_descritores(m, descritor);
    // Zero bytes means the other end closed before the frame was whole.
    if (n == 0) return falha(EPIPE);
    feito += static_cast<size_t>(n);
  }
  return Vazio{};
}

}  // namespace

Retorno<Vazio, int> enviar(int soquete, std::span<const uint8_t> quadro, int descritor) {
  size_t feito = 0;
  while (feito < quadro.size()) {
    iovec v{const_cast<uint8_t*>(quadro.data()) + feito, quadro.size() - feito};
    alignas(cmsghdr) std::array<char, CMSG_SPACE(sizeof(int))> controle{};
    msghdr m{};
    m.msg_iov = &v;
    m.msg_iovlen = 1;
    // The descriptor goes only with the first sendmsg that succeeds; after EINTR feito is still 0,
    // so the retry carries it again.
    if (descritor >= 0 && feito == 0) {
      m.msg_control = controle.data();
      m.msg_controllen = controle.size();
      cmsghdr* c = CMSG_FIRSTHDR(&m);
      c->cmsg_level = SOL_SOCKET;
      c->cmsg_type = SCM_RIGHTS;
      c->cmsg_len = CMSG_LEN(sizeof(int));
      std::memcpy(CMSG_DATA(c), &descritor, sizeof(int));
    }
    const ssize_t n = ::sendmsg(soquete, &m, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return falha(errno);
    feito += static_cast<size_t>(n);
  }
  return Vazio{};
}

Retorno<Recebido, int> receber(int soquete, std::optional<std::chrono::milliseconds> espera) {
  std::optional<Relogio::time_point> prazo;
  if (espera) prazo = Relogio::now() + *espera;
  Recebido r;
  std::array<uint8_t, kTamanhoDoPrefixo> prefixo{};
  if (auto e = ler_exato(soquete, prefixo, r.descritor, prazo); !e) return falha(e.erro());
  const uint32_t tamanho = tamanho_do_corpo(prefixo);
  // Checked before resize, so the prefix alone can never make this allocate nearly 4 GiB.
  if (tamanho > kMaiorCorpo) return falha(EMSGSIZE);
  r.corpo.resize(tamanho);
  if (auto e = ler_exato(soquete, r.corpo, r.descritor, prazo); !e) return falha(e.erro());
  return r;
}

}  // namespace saude::leitor
