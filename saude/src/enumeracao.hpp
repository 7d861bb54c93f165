#pragma once
// The machine's physical disks and what identifies each: found by opening
// \\.\PhysicalDrive0 to 31 with access 0 (no rights needed, the medium is not
// touched) and asking each for its storage descriptor, seek penalty and size;
// the drive letters come from the extents of the volumes A: to Z:.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "saude/plataforma.hpp"
#include "saude/registros.hpp"

namespace saude {

// \\.\PhysicalDrive followed by the number in decimal.
std::string caminho_do_disco(uint32_t numero);

// One extent of a lettered volume: the volume `letra` ("C:") lies on `disco`.
struct EntradaDeVolume {
  uint32_t disco = 0;
  std::string letra;
  friend bool operator==(const EntradaDeVolume&, const EntradaDeVolume&) = default;
};

// In letter order, and within a letter in the order of the volume's extents.
std::vector<EntradaDeVolume> mapear_volumes(Dispositivos& dispositivos);

// SYSTEMDRIVE upper-cased, "C:" when unset; an empty value stays empty.
std::string unidade_do_sistema(const Sistema& sistema);

// The disks that answer the descriptor query, system disk first, then by
// number. Never fails: a device that cannot be used is left out.
std::vector<Disco> listar_discos(Plataforma& plataforma);

// The NUL-terminated string at `deslocamento` of a 1024-byte descriptor reply,
// decoded and trimmed; empty for offset 0 or an offset outside the reply.
std::string texto_do_descritor(std::span<const uint8_t> resposta, uint32_t deslocamento);

// STORAGE_BUS_TYPE as our bus kinds; nothing for a file-backed virtual disk,
// which is not listed.
std::optional<Barramento> barramento_do_tipo(uint32_t tipo);

// Vendor and product joined by one space, either left out when empty.
std::string modelo_do_disco(std::string_view fornecedor, std::string_view produto);

// 16 hex digits of SHA-256 over "model|serial", or "model#number" without a serial.
std::string id_do_disco(std::string_view modelo, std::string_view serie, uint32_t numero);

// System disk first, then by number; stable.
void ordenar_discos(std::vector<Disco>& discos);

}  // namespace saude
