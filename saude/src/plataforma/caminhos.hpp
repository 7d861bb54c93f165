#pragma once
// The Windows device names the engine opens, read back into what they name.
// Shared by every platform, so that all of them accept exactly the same names.
#include <cstdint>
#include <optional>
#include <string_view>

namespace saude::caminhos {

// \\.\PhysicalDriveN: N, the name compared without case as Windows does; no
// leading zeros.
std::optional<uint32_t> numero_do_disco(std::string_view caminho);

// \\.\C: and the like: the upper-case letter.
std::optional<char> letra_do_volume(std::string_view caminho);

}  // namespace saude::caminhos
