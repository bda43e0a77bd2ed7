#pragma once
// The blend of two frames' bytes: out = (from * (256 - weight) + to * weight)
// >> 8, for weight 0 (all `from`) to 256 (all `to`). Wide vector forms are
// chosen by what the processor has, at run time: the 32-bit Windows build
// cannot count on SSE2. Every form gives the plain loop's bytes exactly.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace brisander {

using BlendFunction = void (*)(const uint8_t* from, const uint8_t* to, uint8_t* out,
                               std::size_t count, uint32_t weight);

// The fastest form this processor runs.
void BlendBytes(const uint8_t* from, const uint8_t* to, uint8_t* out, std::size_t count,
                uint32_t weight);

struct BlendForm {
  const char* name;
  BlendFunction function;
};

// Every form this processor runs, the plain loop first.
std::vector<BlendForm> AvailableBlendForms();

}  // namespace brisander
