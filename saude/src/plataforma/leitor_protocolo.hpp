#pragma once
// The messages between the engine and kestrune-leitor, the small helper that
// alone holds the rights to the disks. Every message is a frame: the length of
// what follows as a 32-bit little-endian number, a type byte, then the fields in
// order, little-endian, strings and byte runs after their 16-bit length.
//
// The caller speaks first, with its version (`Ola`); the helper answers with its
// own and whether it holds the capabilities, and serves only a caller of its
// version. Then each request gets one answer, except `Fechar`, which gets none:
// the request's own answer, or `Falhou` with an errno value (EINVAL for a
// request refused without touching any device). The answer to an open carries
// the opened descriptor alongside (SCM_RIGHTS).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "pedidos.hpp"

namespace saude::leitor {

inline constexpr uint32_t kVersao = 1;
// No frame is longer: the largest answer is a 512-byte block and its sense data.
inline constexpr uint32_t kMaiorCorpo = 8192;
inline constexpr size_t kTamanhoDoPrefixo = 4;

// --- requests ---

struct Ola {
  uint32_t versao = kVersao;
};
// The N-th disk of the enumeration (\\.\PhysicalDriveN), read-only.
struct AbrirDisco {
  uint32_t numero = 0;
  bool sem_buffer = false;
};
// A whole-disk block device by path (the tools' --caminho), read-only.
struct AbrirCaminho {
  std::string caminho;
  bool sem_buffer = false;
};
// One of the four ATA commands on an open disk: which one, with its registers.
struct Ata {
  uint32_t disco = 0;
  uint8_t comando = 0;  // pedidos::ComandoAta
  pedidos::Tarefa tarefa;
  uint8_t tamanho_do_cdb = 16;
  uint16_t tamanho_dos_dados = 0;
  uint8_t tamanho_do_sense = 0;
};
struct LogNvme {
  uint32_t disco = 0;
  uint8_t pagina = 0;
  uint16_t tamanho = 0;
};
struct Tamanho {
  uint32_t disco = 0;
};
struct Fechar {
  uint32_t disco = 0;
};
using Pedido = std::variant<Ola, AbrirDisco, AbrirCaminho, Ata, LogNvme, Tamanho, Fechar>;

// --- answers ---

struct OlaDeVolta {
  uint32_t versao = kVersao;
  bool capacidades = false;  // CAP_SYS_RAWIO and CAP_SYS_ADMIN in effect
};
struct Aberto {
  uint32_t disco = 0;
};
struct AtaFeita {
  uint8_t status_scsi = 0;
  uint8_t bytes_de_sense = 0;
  bool entregue = false;
  std::vector<uint8_t> sense;
  std::vector<uint8_t> dados;
};
struct LogFeito {
  std::vector<uint8_t> dados;
};
struct TamanhoFeito {
  uint64_t bytes = 0;
};
struct Falhou {
  int32_t erro = 0;
};
using Resposta = std::variant<OlaDeVolta, Aberto, AtaFeita, LogFeito, TamanhoFeito, Falhou>;

// The whole frame, length prefix included.
std::vector<uint8_t> quadro(const Pedido& pedido);
std::vector<uint8_t> quadro(const Resposta& resposta);

// The length a frame's prefix announces.
uint32_t tamanho_do_corpo(std::span<const uint8_t, kTamanhoDoPrefixo> prefixo);

// A frame's body, read back; nothing when it is not exactly one message.
std::optional<Pedido> ler_pedido(std::span<const uint8_t> corpo);
std::optional<Resposta> ler_resposta(std::span<const uint8_t> corpo);

}  // namespace saude::leitor
