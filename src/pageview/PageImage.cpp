#include "pageview/PageImage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <utility>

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

// Scales a photo that arrives row by row, from top to bottom, to the shown
// rectangle with bilinear filtering, and writes the part of it inside the
// picture's rectangle (both in page coordinates) into the picture. Each
// picture row needs two neighbouring photo rows, so only the row before the
// one that came last is kept. The photo is at most a little larger than its
// shown size (libjpeg's scaling came first), where a bilinear filter loses
// nothing.
class RowScaler {
 public:
  RowScaler(const PixelRect& shown, const PixelRect& pictureRect, Frame& picture)
      : shown_(shown), pictureRect_(pictureRect), picture_(picture) {}

  void Add(const DecodedRow& row) {
    if (row.y == 0) Begin(row.width);
    previous_.swap(current_);
    current_.assign(row.rgb, row.rgb + static_cast<std::size_t>(row.width) * 3);
    // Every picture row whose lower photo row has come.
    for (; nextRow_ < pictureRect_.height; ++nextRow_) {
      const int64_t sy =
          SourcePosition(pictureRect_.y + nextRow_ - shown_.y, row.height, shown_.height);
      const auto y0 = static_cast<int32_t>(sy >> kFractionBits);
      const int32_t y1 = std::min(y0 + 1, row.height - 1);
      if (y1 > row.y) break;
      const auto fy = static_cast<uint32_t>((sy & (kOne - 1)) >> (kFractionBits - 8));
      WriteRow(y0 == row.y ? current_.data() : previous_.data(), current_.data(), fy,
               picture_.Row(nextRow_));
    }
  }

 private:
  void Begin(int32_t photoWidth) {
    photoWidth_ = photoWidth;
    columns_.resize(static_cast<std::size_t>(pictureRect_.width));
    for (int32_t x = 0; x < pictureRect_.width; ++x)
      columns_[x] = SourcePosition(pictureRect_.x + x - shown_.x, photoWidth, shown_.width);
  }

  void WriteRow(const uint8_t* upper, const uint8_t* lower, uint32_t fy, uint32_t* out) const {
    for (int32_t x = 0; x < pictureRect_.width; ++x) {
      const int64_t sx = columns_[x];
      const auto x0 = static_cast<int32_t>(sx >> kFractionBits);
      const int32_t x1 = std::min(x0 + 1, photoWidth_ - 1);
      const auto fx = static_cast<uint32_t>((sx & (kOne - 1)) >> (kFractionBits - 8));
      uint32_t pixel = 0xFF000000u;
      for (int channel = 0; channel < 3; ++channel) {
        const uint32_t value = Mix(Mix(upper[x0 * 3 + channel], upper[x1 * 3 + channel], fx),
                                   Mix(lower[x0 * 3 + channel], lower[x1 * 3 + channel], fx), fy);
        pixel |= value << (16 - 8 * channel);  // red, green, blue
      }
      out[x] = pixel;
    }
  }

  const PixelRect shown_;
  const PixelRect pictureRect_;
  Frame& picture_;
  int32_t photoWidth_ = 0;
  std::vector<int64_t> columns_;  // the photo position of each picture column
  std::vector<uint8_t> previous_;
  std::vector<uint8_t> current_;
  int32_t nextRow_ = 0;  // the first picture row not written yet
};

PixelRect Intersection(const PixelRect& a, const PixelRect& b) {
  const int32_t left = std::max(a.x, b.x);
  const int32_t top = std::max(a.y, b.y);
  const int32_t right = std::min(a.x + a.width, b.x + b.width);
  const int32_t bottom = std::min(a.y + a.height, b.y + b.height);
  if (right <= left || bottom <= top) return {};
  return {left, top, right - left, bottom - top};
}

}  // namespace

ComposedPage::ComposedPage(int32_t width, int32_t height, uint32_t background)
    : ComposedPage(width, height, background, {}, Frame()) {}

ComposedPage::ComposedPage(int32_t width, int32_t height, uint32_t background,
                           const PixelRect& pictureRect, Frame picture)
    : width_(width > 0 && height > 0 ? width : 0),
      height_(width > 0 && height > 0 ? height : 0),
      background_(background),
      pictureRect_(picture.Empty() ? PixelRect{} : pictureRect),
      picture_(std::move(picture)),
      backgroundRow_(static_cast<std::size_t>(width_), background) {}

ComposedPage::ComposedPage(Frame frame)
    : width_(frame.Width()),
      height_(frame.Height()),
      background_(0xFF000000u),
      pictureRect_{0, 0, frame.Width(), frame.Height()},
      picture_(std::move(frame)),
      backgroundRow_(static_cast<std::size_t>(width_), background_) {}

ComposedPage::Run ComposedPage::RunAt(int32_t x, int32_t y) const {
  const PixelRect& r = pictureRect_;
  if (y < r.y || y >= r.y + r.height || x >= r.x + r.width) return {&backgroundRow_[x], width_};
  if (x < r.x) return {&backgroundRow_[x], r.x};
  return {picture_.Row(y - r.y) + (x - r.x), r.x + r.width};
}

void ComposedPage::CopyRow(int32_t y, int32_t begin, int32_t end, uint32_t* row) const {
  for (int32_t x = begin; x < end;) {
    const Run run = RunAt(x, y);
    const int32_t stop = std::min(run.end, end);
    std::memcpy(row + x, run.pixels, static_cast<std::size_t>(stop - x) * sizeof(uint32_t));
    x = stop;
  }
}

void ComposedPage::CopyRows(const FrameBand& band) const {
  for (int32_t y = band.first; y < band.End(); ++y) CopyRow(y, 0, width_, band.Row(y));
}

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

ComposedPage ComposePageImage(const PageLayout& layout, std::span<const uint8_t> pictureJpeg,
                              int32_t pageWidth, int32_t pageHeight) {
  const ComposedPage background(pageWidth, pageHeight, layout.background);
  if (pictureJpeg.empty() || background.Empty()) return background;
  try {
    const JpegHeader header = ReadJpegHeader(pictureJpeg);
    if (header.width <= 0 || header.height <= 0) return background;
    const PixelRect cell = CellRect(layout, pageWidth, pageHeight);
    const PixelRect shown = ShownPictureRect(layout.fit, cell, header.width, header.height);
    if (shown.width <= 0 || shown.height <= 0 ||
        int64_t{shown.width} * shown.height > kMaxShownPixels)
      return background;
    // A picture larger than its cell is cut off at the cell's edges.
    const PixelRect visible{0, 0, std::min(cell.width, pageWidth),
                            std::min(cell.height, pageHeight)};
    const PixelRect pictureRect = Intersection(shown, visible);
    if (pictureRect.width == 0) return background;
    Frame picture(pictureRect.width, pictureRect.height);
    RowScaler scaler(shown, pictureRect, picture);
    DecodeJpegRows(pictureJpeg, shown.width, shown.height,
                   [&](const DecodedRow& row) { scaler.Add(row); });
    return ComposedPage(pageWidth, pageHeight, layout.background, pictureRect, std::move(picture));
  } catch (const std::exception&) {
    // Bad JPEG data (an AppError) or a picture too large to hold: the page
    // without it.
  }
  return background;
}

}  // namespace brisander
