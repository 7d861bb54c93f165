#pragma once
// How a simulated disk answers each request: whether the request is well
// formed (exactly as the engine must lay it out, so that a mistake in an
// encoder shows as error 87 rather than as a wrong reading), which access the
// handle needs, and the reply in the Windows layout.
#include <cstdint>
#include <span>
#include <string_view>

#include "maquina.hpp"
#include "saude/plataforma.hpp"

namespace saude::simulada {

// ERROR_INVALID_FUNCTION: the driver does not do this for this disk.
inline constexpr uint32_t kFuncaoIncorreta = 1;
// ERROR_MORE_DATA: the reply does not fit the output buffer.
inline constexpr uint32_t kMaisDados = 234;

struct Pedido {
  std::span<const uint8_t> entrada;
  std::span<uint8_t> saida;
};
using Devolvido = Retorno<uint32_t, ErroSo>;  // bytes returned, or the error

struct Tratador {
  std::string_view nome;
  uint32_t acesso;  // the access mask the handle must include
  bool (*bem_formado)(const Pedido&);
  Devolvido (*responder)(const Disco&, const Pedido&);
};

// The handler of a disk request by its name (pedidos::nome); nothing for a
// request that a disk does not take.
const Tratador* tratador_de_disco(std::string_view nome);

// IOCTL_VOLUME_GET_VOLUME_DISK_EXTENTS, the one request of a volume.
bool extents_bem_formado(const Pedido& p);
Devolvido responder_extents(const Volume& volume, const Pedido& p);

}  // namespace saude::simulada
