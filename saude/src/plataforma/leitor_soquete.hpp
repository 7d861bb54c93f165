#pragma once
// Frames of the reader helper's protocol (leitor_protocolo.hpp) over a Unix
// stream socket, with a descriptor passed alongside where one is sent.
#include <chrono>
#include <optional>
#include <span>
#include <vector>

#include "linux_canal.hpp"
#include "saude/retorno.hpp"

namespace saude::leitor {

using linux_::Descritor;

// Sends one whole frame, with `descritor` alongside unless it is -1. Never
// raises SIGPIPE: an end that is gone gives EPIPE. Failures are errno values.
Retorno<Vazio, int> enviar(int soquete, std::span<const uint8_t> quadro, int descritor = -1);

struct Recebido {
  std::vector<uint8_t> corpo;  // the frame without its length prefix
  Descritor descritor;         // the one passed alongside, if any
};
// Receives one whole frame, waiting at most `espera` for all of it (without
// limit when absent). The other end closing gives EPIPE, the wait running out
// ETIMEDOUT, a frame longer than the protocol allows EMSGSIZE. Descriptors
// beyond the first are closed at once.
Retorno<Recebido, int> receber(int soquete, std::optional<std::chrono::milliseconds> espera);

}  // namespace saude::leitor
