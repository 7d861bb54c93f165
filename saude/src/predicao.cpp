/*
 * Asks the device for the storage stack's failure prediction and reads one word of its answer; a
 * failed request yields nothing.
 */
#include "predicao.hpp"

#include <array>

#include "abi_windows.hpp"
#include "bytes.hpp"

namespace saude {

// The output buffer starts zeroed, and any nonzero value in the prediction word counts as a
// predicted failure.
std::optional<bool> predicao_de_falha(Dispositivo& dispositivo) {
  std::array<uint8_t, abi::predicao::kTamanhoSaida> saida{};
  if (!dispositivo.controlar(abi::IOCTL_STORAGE_PREDICT_FAILURE, {}, saida)) return std::nullopt;
  return bytes::u32(saida, abi::predicao::kPreveFalha) != 0;
}

}  // namespace saude
