#pragma once
// The default window icon: the product mark at the sizes the window may ask
// for, as RGBA pixels.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace app::contexto {

// 4 bytes a pixel, red, green, blue, alpha; rows top-down, without padding.
struct Icone {
  uint32_t largura = 0;
  uint32_t altura = 0;
  std::vector<uint8_t> rgba;
};

// A PNG image decoded to RGBA; nothing when it does not decode.
std::optional<Icone> decodificar_png(std::span<const uint8_t> png);

// Every image decoded, or none at all when any fails: the window then has no
// icon of ours.
std::vector<Icone> icones_da_janela(std::span<const std::span<const uint8_t>> pngs);

// The product mark's PNGs carried in the program: 16, 24, 32, 48, 64, 128 and 256 px.
std::vector<std::span<const uint8_t>> pngs_embutidos();

}  // namespace app::contexto
