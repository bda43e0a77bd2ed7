#pragma once
// The page view stands in for the browser control and keeps its chrome: a
// 2-pixel frame around the view and a scroll-bar strip on its right and
// bottom, which the slideshow window keeps out of sight by placing the view
// beyond its edges. Both presenters draw it from these facts.

#include <algorithm>
#include <cstdint>

#include "pageview/Frame.h"

namespace brisander {

inline constexpr int32_t kPageViewFrame = 2;
// Colours as 0xRRGGBB.
inline constexpr uint32_t kPageViewFrameColour = 0x808080;
inline constexpr uint32_t kScrollBarStripColour = 0xD4D0C8;

// Where the pages are drawn in a view of width x height whose vertical strip
// is stripWidth wide and horizontal strip stripHeight high.
inline PixelRect PageAreaOf(int32_t width, int32_t height, int32_t stripWidth,
                            int32_t stripHeight) {
  return {kPageViewFrame, kPageViewFrame, std::max(0, width - 2 * kPageViewFrame - stripWidth),
          std::max(0, height - 2 * kPageViewFrame - stripHeight)};
}

}  // namespace brisander
