#pragma once

namespace saude {

// Shown by `sobre` and in the report's footer.
inline constexpr char kVersao[] = "0.1.1";

}  // namespace saude
