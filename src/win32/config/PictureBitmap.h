#pragma once
// The dialog's pictures as bitmaps for drawing: JPEG data decoded with
// libjpeg, bitmap files (the logo) as they are.

#include <cstdint>
#include <span>

#include "base/WinHolders.h"

namespace brisander {

// A DIB section with the picture at full size, in colour. JPEG data that
// libjpeg cannot read raises "JPEG-Fehler #%d"; a damaged bitmap file
// gives no bitmap.
UniqueBitmap CreatePictureBitmap(std::span<const uint8_t> bytes);

}  // namespace brisander
