#pragma once
// What kestrune-leitor does: it answers the engine's device requests on one
// socket (the protocol of leitor_protocolo.hpp) until the other end closes it.
// It opens disks read-only, by their number in the enumeration or, for the
// tools' --caminho, by path (por_caminho.hpp says which), and sends them
// nothing but the four ATA commands of the engine's list, with command blocks
// it builds itself, the NVMe health-log read and the length query. Any other
// request, and any of these in another form, answers EINVAL without touching
// a device.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "linux_canal.hpp"
#include "por_caminho.hpp"
#include "saude/retorno.hpp"

namespace leitor {

// An open disk: its commands, and the descriptor the engine gets to read the
// disk with itself (owned by `canal`).
struct DiscoAberto {
  std::unique_ptr<saude::linux_::Canal> canal;
  int descritor = -1;
};

// The disks the helper may open. Failures are errno values.
class Discos {
 public:
  virtual ~Discos() = default;
  // The N-th disk of the enumeration; EINVAL past the last one.
  virtual saude::Retorno<DiscoAberto, int> abrir_disco(uint32_t numero, bool sem_buffer) = 0;
  virtual saude::Retorno<DiscoAberto, int> abrir_caminho(const std::string& caminho,
                                                         bool sem_buffer) = 0;
};

// This machine's disks, found through sysfs, for `chamador` (none when
// unknown: then no loop device is opened).
std::unique_ptr<Discos> discos_do_sistema(std::optional<Chamador> chamador);

// Whether this process holds CAP_SYS_RAWIO and CAP_SYS_ADMIN (or is root), as
// the greeting reports it.
bool tem_capacidades();

// Serves the requests on `soquete` until it closes or a request cannot be
// answered. A caller of another protocol version gets the greeting only.
void servir(int soquete, Discos& discos, bool capacidades);

}  // namespace leitor
