#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// 32-bit FNV-1a over the bytes of a string. Fixed here (not std::hash) so that a value
// made from a name is the same with every compiler, library and platform.
constexpr uint32_t Fnv1a32(std::string_view s) {
  uint32_t h = 2166136261u;
  for (const char c : s) {
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return h;
}

} // namespace engine
