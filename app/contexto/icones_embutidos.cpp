// The product mark's PNGs, included byte for byte from settings/icones.
#include "contexto/icone.hpp"

// Each use puts a PNG's bytes into read-only data with .incbin at a 16-byte boundary, places an
// end label right after them, and goes back to the previous section. The two extern declarations
// give C++ the start address and the one-past-end address. KESTRUNE_ICONES is the folder given by
// the build.
#define KESTRUNE_ICONE(lado)                                                         \
  __asm__(".section .rodata\n.balign 16\n.type kestrune_icone_" #lado                \
          ", @object\n"                                                              \
          "kestrune_icone_" #lado ":\n.incbin \"" KESTRUNE_ICONES "/kestrune-" #lado \
          ".png\"\nkestrune_icone_" #lado "_fim:\n.previous\n");                     \
  extern "C" const uint8_t kestrune_icone_##lado[], kestrune_icone_##lado##_fim[];

KESTRUNE_ICONE(16)
KESTRUNE_ICONE(24)
KESTRUNE_ICONE(32)
KESTRUNE_ICONE(48)
KESTRUNE_ICONE(64)
KESTRUNE_ICONE(128)
KESTRUNE_ICONE(256)

namespace app::contexto {

// Each span runs from a start label to its end label, so its size is the file's size; the spans
// are ordered from 16 px to 256 px.
std::vector<std::span<const uint8_t>> pngs_embutidos() {
  return {{kestrune_icone_16, kestrune_icone_16_fim},  {kestrune_icone_24, kestrune_icone_24_fim},
          {kestrune_icone_32, kestrune_icone_32_fim},  {kestrune_icone_48, kestrune_icone_48_fim},
          {kestrune_icone_64, kestrune_icone_64_fim},  {kestrune_icone_128, kestrune_icone_128_fim},
          {kestrune_icone_256, kestrune_icone_256_fim}};
}

}  // namespace app::contexto
