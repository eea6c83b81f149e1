#pragma once

#include <cstdint>

namespace engine {

// A slot and a generation. The slot's generation grows when what lived there is
// destroyed, so an old handle stops resolving instead of reading reused memory.
// All-zero is "none".
struct HandleId {
  uint32_t slot = 0;
  uint32_t generation = 0;
  friend bool operator==(HandleId, HandleId) = default;
  explicit operator bool() const { return generation != 0; }
};

} // namespace engine
