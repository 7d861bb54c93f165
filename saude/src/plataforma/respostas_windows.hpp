#pragma once
// The Windows replies that only carry data about a device: a disk's storage
// descriptor, seek penalty, geometry, length, failure prediction and NVMe
// health log, and a volume's extents. Every platform lays them out here from
// what it knows of the device, and judges these requests here as Windows does:
// a request whose input or output buffer is not exactly what the engine must
// send is a bad parameter (87), so that a mistake in an encoder shows as an
// error rather than as a wrong reading. The ATA commands (smart, status, ata,
// scsi16, scsi12) are each platform's own business; only the access they need
// is common.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "saude/plataforma.hpp"

namespace saude::respostas {

// ERROR_INVALID_FUNCTION: the driver does not do this for this device.
inline constexpr uint32_t kFuncaoIncorreta = 1;
// ERROR_MORE_DATA: the reply does not fit the output buffer.
inline constexpr uint32_t kMaisDados = 234;

// The access mask a handle needs for the ATA commands.
inline constexpr uint32_t kAcessoDosComandosAta = kAcessoLeitura | kAcessoEscrita;

// One 512-byte block as a drive sends it: a SMART page, IDENTIFY data, the
// NVMe health log.
using Pagina = std::array<uint8_t, 512>;

struct Pedido {
  std::span<const uint8_t> entrada;
  std::span<uint8_t> saida;
};
using Devolvido = Retorno<uint32_t, ErroSo>;  // bytes returned, or the error

// The strings of the storage descriptor; an absent one has offset 0.
struct Descritor {
  std::optional<std::string> fornecedor;
  std::optional<std::string> produto;
  std::optional<std::string> revisao;
  std::optional<std::string> serie;
  bool removivel = false;
  uint32_t barramento = 0;  // STORAGE_BUS_TYPE
};

// What a disk tells of itself in the data replies.
struct DadosDoDisco {
  Descritor descritor;
  std::optional<bool> penalidade_de_busca;  // nothing: the request fails
  int64_t tamanho = 0;                      // may be negative, as a broken driver reports
  std::optional<bool> predicao;             // nothing: the request fails
  std::optional<Pagina> nvme;               // nothing: the request fails
};

// One kind of disk request: the access the handle must include, whether a
// request is well formed, and the reply from what `Disco` knows of the disk.
template <typename Disco>
struct Tratador {
  std::string_view nome;
  uint32_t acesso;
  bool (*bem_formado)(const Pedido&);
  Devolvido (*responder)(const Disco&, const Pedido&);
};

// The handler of a data request by its name (pedidos::nome); nothing for the
// ATA commands and for requests that a disk does not take.
const Tratador<DadosDoDisco>* tratador_de_dados(std::string_view nome);

// The error of a request that a disk takes no handler for: an incorrect
// function for a control code that disks do not take, a bad parameter for a
// known code asking for another property or another SCSI command.
ErroSo erro_sem_tratador(std::string_view nome);

// IOCTL_VOLUME_GET_VOLUME_DISK_EXTENTS, the one request of a volume: one extent
// per entry of `discos`, in order.
bool extents_bem_formado(const Pedido& p);
Devolvido responder_extents(std::span<const uint32_t> discos, const Pedido& p);

// Whether `b` starts with exactly the bytes of `prefixo`.
bool comeca_com(std::span<const uint8_t> b, std::span<const uint8_t> prefixo);

}  // namespace saude::respostas
