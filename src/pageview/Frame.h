#pragma once
// Pictures in memory the way the screen takes them: 32-bit pixels
// 0xAARRGGBB, which lie in memory as B, G, R, A: Qt's RGB32 images and
// 32-bit Windows DIB sections alike. Rows run from top to bottom, one
// stride apart; a bottom-up DIB is a view of its last row with a negative
// stride.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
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

// Rows [first, first + view.height) of a frame, held in `view`, whose row 0
// is row `first`.
struct FrameBand {
  FrameView view;
  int32_t first = 0;

  int32_t End() const { return first + view.height; }
  uint32_t* Row(int32_t y) const { return view.Row(y - first); }
};

// Where a frame is written a band of rows at a time, all through one
// buffer of the frame's width: after each band, `written` hears which rows
// the buffer held and what was written into them (in frame coordinates,
// only pixels written), and sends that on before the next band takes the
// buffer. A buffer of the frame's height is the whole frame in one band;
// only then may the parts written be reported coarser than they are, since
// the buffer keeps the rest of the frame.
struct BandedTarget {
  FrameView buffer;
  std::function<void(const FrameBand& band, const ChangedRegion& written)> written;

  bool WholeFrame(int32_t frameHeight) const { return buffer.height >= frameHeight; }
};

// Writes a frame of `height` rows band by band: draw(band) writes into the
// band and returns what it wrote, which the target hears of unless empty.
template <typename Draw>
void WriteInBands(const BandedTarget& target, int32_t height, Draw draw) {
  for (int32_t first = 0; first < height; first += target.buffer.height) {
    const FrameBand band{{target.buffer.top, target.buffer.width,
                          std::min(target.buffer.height, height - first), target.buffer.stride},
                         first};
    const ChangedRegion written = draw(band);
    if (!written.empty()) target.written(band, written);
  }
}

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
