#pragma once
// The maker's web addresses: the host name printed at the foot of every report,
// and the only pages the program will open in the user's browser.
#include <string_view>

namespace saude {

inline constexpr std::string_view kEnderecoDoFabricante = "talvenor.example";

// The product, the backup product and the file-recovery product.
inline constexpr std::string_view kEnderecosPermitidos[] = {
    "https://kestrune.talvenor.example",
    "https://ferrowick.talvenor.example",
    "https://quillary.talvenor.example",
};

}  // namespace saude
