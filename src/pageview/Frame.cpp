/*
 * Makes a frame whose rows lie back to back, and lends its pixels out as a view.
 */
#include "pageview/Frame.h"

namespace brisander {

// A non-positive width or height makes both zero: Frame(5, 0) holds no pixels.
Frame::Frame(int32_t width, int32_t height, uint32_t colour)
    : width_(width > 0 && height > 0 ? width : 0),
      height_(width > 0 && height > 0 ? height : 0),
      pixels_(static_cast<std::size_t>(width_) * height_, colour) {}

FrameView Frame::View() {
  // The stride is width * 4 bytes because rows lie back to back.
  return {reinterpret_cast<uint8_t*>(pixels_.data()), width_, height_,
          static_cast<std::ptrdiff_t>(width_) * 4};
}

}  // namespace brisander
