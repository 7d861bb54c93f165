#pragma once
// The one place where bytes are decoded and encoded: little-endian integers of
// every width the device replies use, 16-bit ATA words, 48-bit raw values and
// 128-bit counters. Reads past the end of the buffer give 0, writes past it are
// dropped, so a short reply can never be read out of bounds.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "saude/registros.hpp"

namespace saude::bytes {

// Unsigned little-endian number of `largura` bytes (1 to 16) at `pos`.
inline u128 le(std::span<const uint8_t> b, size_t pos, size_t largura) {
  u128 v = 0;
  for (size_t i = largura; i-- > 0;) {
    v <<= 8;
    if (pos + i < b.size()) v |= b[pos + i];
  }
  return v;
}

inline uint8_t u8(std::span<const uint8_t> b, size_t pos) {
  return static_cast<uint8_t>(le(b, pos, 1));
}
inline uint16_t u16(std::span<const uint8_t> b, size_t pos) {
  return static_cast<uint16_t>(le(b, pos, 2));
}
inline uint32_t u32(std::span<const uint8_t> b, size_t pos) {
  return static_cast<uint32_t>(le(b, pos, 4));
}
inline uint64_t u48(std::span<const uint8_t> b, size_t pos) {
  return static_cast<uint64_t>(le(b, pos, 6));
}
inline uint64_t u64(std::span<const uint8_t> b, size_t pos) {
  return static_cast<uint64_t>(le(b, pos, 8));
}
inline int64_t i64(std::span<const uint8_t> b, size_t pos) {
  return static_cast<int64_t>(u64(b, pos));
}
inline u128 u128_(std::span<const uint8_t> b, size_t pos) {
  return le(b, pos, 16);
}

// ATA word k of a 512-byte IDENTIFY or SMART page (little-endian).
inline uint16_t palavra(std::span<const uint8_t> b, size_t k) {
  return u16(b, 2 * k);
}

inline void por_le(std::span<uint8_t> b, size_t pos, size_t largura, u128 v) {
  for (size_t i = 0; i < largura; ++i, v >>= 8) {
    if (pos + i < b.size()) b[pos + i] = static_cast<uint8_t>(v & 0xFF);
  }
}
inline void por_u8(std::span<uint8_t> b, size_t pos, uint8_t v) {
  por_le(b, pos, 1, v);
}
inline void por_u16(std::span<uint8_t> b, size_t pos, uint16_t v) {
  por_le(b, pos, 2, v);
}
inline void por_u32(std::span<uint8_t> b, size_t pos, uint32_t v) {
  por_le(b, pos, 4, v);
}
inline void por_u64(std::span<uint8_t> b, size_t pos, uint64_t v) {
  por_le(b, pos, 8, v);
}
inline void por_u128(std::span<uint8_t> b, size_t pos, u128 v) {
  por_le(b, pos, 16, v);
}

// The bytes of `v` from `pos` on, as many as fit.
inline void por_bytes(std::span<uint8_t> b, size_t pos, std::span<const uint8_t> v) {
  if (pos >= b.size()) return;
  std::copy_n(v.begin(), std::min(v.size(), b.size() - pos),
              b.begin() + static_cast<ptrdiff_t>(pos));
}

}  // namespace saude::bytes
