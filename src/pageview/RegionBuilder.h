#pragma once
// Gathers the rectangles a frame wrote, for the presenter to send on. Runs
// of equal pieces in successive rows become one rectangle each. Past a
// limit the list is coarsened to one bounding box per band of rows, since a
// screen takes a few large copies faster than thousands of small ones.

#include <cstdint>
#include <vector>

#include "pageview/Frame.h"

namespace brisander {

// A run of pixels in a row, from begin up to end.
struct PixelSpan {
  int32_t begin;
  int32_t end;
  bool operator==(const PixelSpan&) const = default;
};

class RegionBuilder {
 public:
  static constexpr std::size_t kMaxRects = 256;
  static constexpr int32_t kBands = 32;

  // Without `coarsen` the list is never coarsened: it holds just the
  // pixels added.
  explicit RegionBuilder(int32_t frameHeight, bool coarsen = true)
      : height_(frameHeight), coarsen_(coarsen) {}

  // Rows come top to bottom, each row's pieces sorted and apart.
  void AddRow(int32_t y, const std::vector<PixelSpan>& pieces);
  // Any rectangle, in any order, apart from the others.
  void AddRect(const PixelRect& rect);
  ChangedRegion Finish();

 private:
  void CloseOpenRects();

  int32_t height_;
  bool coarsen_;
  ChangedRegion rects_;
  // The rectangles that still grow downwards, with the pieces of their row.
  std::vector<PixelSpan> openPieces_;
  int32_t openTop_ = 0;
  int32_t openBottom_ = 0;
};

}  // namespace brisander
