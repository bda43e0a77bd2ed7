#pragma once
// The system's own wording of a Win32 error code or HRESULT. Windows only.

#include <cstdint>
#include <string>

namespace brisander {

// The text without its trailing line break; empty when the system has no
// text for the code, so that the caller words a fallback of its own.
std::string SystemErrorText(uint32_t code);

}  // namespace brisander
