#pragma once
// Pictures in memory the way the screen takes them: 32-bit pixels
// 0xAARRGGBB, which lie in memory as B, G, R, A: Qt's RGB32 images and
// 32-bit Windows DIB sections alike. Rows run from top to bottom, one
// stride apart; a bottom-up DIB is a view of its last row with a negative
// stride.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace brisander {

struct PixelRect {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;

  bool operator==(const PixelRect&) const = default;
};

// The parts of a frame that were written, in no particular order and
// without overlaps.
using ChangedRegion = std::vector<PixelRect>;

// Pixels that belong to someone else: a backing store's image, a DIB.
struct FrameView {
  uint8_t* top = nullptr;  // the first byte of the top row
  int32_t width = 0;
  int32_t height = 0;
  std::ptrdiff_t stride = 0;  // bytes from one row to the next

  uint32_t* Row(int32_t y) const { return reinterpret_cast<uint32_t*>(top + y * stride); }
};

// A frame that owns its pixels; rows lie back to back.
class Frame {
 public:
  Frame() = default;
  // Filled with `colour`.
  Frame(int32_t width, int32_t height, uint32_t colour = 0xFF000000u);

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  bool Empty() const { return pixels_.empty(); }
  uint32_t* Row(int32_t y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  const uint32_t* Row(int32_t y) const {
    return pixels_.data() + static_cast<std::size_t>(y) * width_;
  }
  uint32_t Pixel(int32_t x, int32_t y) const { return Row(y)[x]; }
  FrameView View();

  bool operator==(const Frame&) const = default;

 private:
  int32_t width_ = 0;
  int32_t height_ = 0;
  std::vector<uint32_t> pixels_;
};

}  // namespace brisander
