#include "pageview/PageImage.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "resources/JpegDecoder.h"
#include "resources/Pictures.h"

namespace brisander {
namespace {

// A picture larger than this on the page is not drawn: it could only come
// from a broken page, and the screen shows a small part of it anyway.
constexpr int64_t kMaxShownPixels = int64_t{1} << 26;

// Positions in 16.16 fixed point.
constexpr int32_t kFractionBits = 16;
constexpr int64_t kOne = int64_t{1} << kFractionBits;

// The source position, in fixed point, whose pixel centre maps to the centre
// of target pixel `index`, kept inside the source.
int64_t SourcePosition(int32_t index, int32_t sourceSize, int32_t targetSize) {
  const int64_t position = ((2 * int64_t{index} + 1) * sourceSize * kOne / targetSize - kOne) / 2;
  return std::clamp<int64_t>(position, 0, (int64_t{sourceSize} - 1) * kOne);
}

uint32_t Mix(uint32_t a, uint32_t b, uint32_t weight) {  // weight of b in 0..256
  return (a * (256 - weight) + b * weight + 128) >> 8;
}

// Scales the decoded photo to `shown` with bilinear filtering and writes the
// part inside `clip` (both in page coordinates) into the page. The decoded
// photo is at most a little larger than the shown size (libjpeg's scaling
// came first), where a bilinear filter loses nothing.
void DrawScaled(const RgbImage& photo, const PixelRect& shown, const PixelRect& clip,
                Frame& page) {
  const int32_t left = std::max(shown.x, clip.x);
  const int32_t top = std::max(shown.y, clip.y);
  const int32_t right = std::min(shown.x + shown.width, clip.x + clip.width);
  const int32_t bottom = std::min(shown.y + shown.height, clip.y + clip.height);
  const auto sourceRow = [&](int32_t y) {
    return photo.pixels.data() + static_cast<std::size_t>(y) * photo.width * 3;
  };
  std::vector<int64_t> columns(static_cast<std::size_t>(std::max(0, right - left)));
  for (int32_t x = left; x < right; ++x)
    columns[x - left] = SourcePosition(x - shown.x, photo.width, shown.width);
  for (int32_t y = top; y < bottom; ++y) {
    const int64_t sy = SourcePosition(y - shown.y, photo.height, shown.height);
    const auto y0 = static_cast<int32_t>(sy >> kFractionBits);
    const int32_t y1 = std::min(y0 + 1, photo.height - 1);
    const auto fy = static_cast<uint32_t>((sy & (kOne - 1)) >> (kFractionBits - 8));
    const uint8_t* upper = sourceRow(y0);
    const uint8_t* lower = sourceRow(y1);
    uint32_t* out = page.Row(y);
    for (int32_t x = left; x < right; ++x) {
      const int64_t sx = columns[x - left];
      const auto x0 = static_cast<int32_t>(sx >> kFractionBits);
      const int32_t x1 = std::min(x0 + 1, photo.width - 1);
      const auto fx = static_cast<uint32_t>((sx & (kOne - 1)) >> (kFractionBits - 8));
      uint32_t pixel = 0xFF000000u;
      for (int channel = 0; channel < 3; ++channel) {
        const uint32_t value =
            Mix(Mix(upper[x0 * 3 + channel], upper[x1 * 3 + channel], fx),
                Mix(lower[x0 * 3 + channel], lower[x1 * 3 + channel], fx), fy);
        pixel |= value << (16 - 8 * channel);  // red, green, blue
      }
      out[x] = pixel;
    }
  }
}

}  // namespace

PixelRect CellRect(const PageLayout& layout, int32_t pageWidth, int32_t pageHeight) {
  return {0, 0, layout.cellWidth >= 0 ? layout.cellWidth : pageWidth,
          layout.cellHeight >= 0 ? layout.cellHeight : pageHeight};
}

PixelRect ShownPictureRect(PictureFit fit, const PixelRect& cell, int32_t photoWidth,
                           int32_t photoHeight) {
  int64_t width = photoWidth;
  int64_t height = photoHeight;
  switch (fit) {
    case PictureFit::kWidth:
      width = cell.width;
      height = std::llround(double(photoHeight) * cell.width / photoWidth);
      break;
    case PictureFit::kHeight:
      width = std::llround(double(photoWidth) * cell.height / photoHeight);
      height = cell.height;
      break;
    case PictureFit::kNone:
      break;
  }
  width = std::clamp<int64_t>(width, 0, kMaxPageDimension);
  height = std::clamp<int64_t>(height, 0, kMaxPageDimension);
  // The cell centres the picture; one larger than the cell starts at its
  // top left and is cut off at the cell's edges.
  return {cell.x + static_cast<int32_t>(std::max<int64_t>(0, (cell.width - width) / 2)),
          cell.y + static_cast<int32_t>(std::max<int64_t>(0, (cell.height - height) / 2)),
          static_cast<int32_t>(width), static_cast<int32_t>(height)};
}

Frame ComposePageImage(const PageLayout& layout, std::span<const uint8_t> pictureJpeg,
                       int32_t pageWidth, int32_t pageHeight) {
  Frame page(pageWidth, pageHeight, layout.background);
  if (pictureJpeg.empty() || page.Empty()) return page;
  try {
    const JpegHeader header = ReadJpegHeader(pictureJpeg);
    if (header.width <= 0 || header.height <= 0) return page;
    const PixelRect cell = CellRect(layout, pageWidth, pageHeight);
    const PixelRect shown = ShownPictureRect(layout.fit, cell, header.width, header.height);
    if (shown.width <= 0 || shown.height <= 0 ||
        int64_t{shown.width} * shown.height > kMaxShownPixels)
      return page;
    const RgbImage photo = DecodeJpeg(pictureJpeg, shown.width, shown.height);
    if (photo.width <= 0 || photo.height <= 0) return page;
    const PixelRect visible{0, 0, std::min(cell.width, pageWidth), std::min(cell.height, pageHeight)};
    DrawScaled(photo, shown, visible, page);
  } catch (const std::exception&) {
    // Bad JPEG data (an AppError) or a picture too large to hold: the page
    // without it.
  }
  return page;
}

}  // namespace brisander
