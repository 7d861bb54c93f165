#pragma once
// What a device request is, read back from its control code and input bytes:
// the trace names every request with it and the simulated machine answers by
// it. Naming is lenient (a malformed request still gets its name); judging
// whether the request is well formed is the machine's business.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace saude::pedidos {

// descritor, penalidade_de_busca, nvme, extents, geometria, comprimento,
// predicao, smart, status, ata, scsi16, scsi12; "consulta" for a property query
// of another kind, "scsi" for another SCSI command, "desconhecido" otherwise.
std::string_view nome(uint32_t codigo, std::span<const uint8_t> entrada);

// The eight ATA registers of a request, in IDEREGS order.
struct Tarefa {
  uint8_t recursos = 0;
  uint8_t contagem = 0;
  uint8_t setor = 0;
  uint8_t cilindro_baixo = 0;
  uint8_t cilindro_alto = 0;
  uint8_t drive_cabeca = 0;
  uint8_t comando = 0;
  friend bool operator==(const Tarefa&, const Tarefa&) = default;
};

// The registers a smart, status, ata, scsi16 or scsi12 request carries;
// nothing for other requests and for buffers too short to hold them.
std::optional<Tarefa> tarefa(uint32_t codigo, std::span<const uint8_t> entrada);

// The other way: `tarefa` written as IDEREGS at `pos` (the reserved eighth
// register left as it is).
void por_registros(std::span<uint8_t> b, size_t pos, const Tarefa& tarefa);

enum class ComandoAta { dados, limites, identify, status };
inline constexpr uint8_t kDriveCabeca = 0xA0;
// The command whose task file this is exactly, device/head register included.
std::optional<ComandoAta> comando(const Tarefa& tarefa);
std::string_view nome_de(ComandoAta c);

// The SAT ATA PASS-THROUGH command block (16 or 12 bytes, the rest 0) that
// carries `tarefa` as a PIO data-in command.
std::array<uint8_t, 16> cdb_sat(const Tarefa& tarefa, uint8_t tamanho);

}  // namespace saude::pedidos
