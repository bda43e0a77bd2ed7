/*
 * Collects written rows and rectangles into a list of rectangles. Matching rows stay open and grow
 * downwards until a different row closes them. Finish merges the list into per-band boxes only
 * when it is long and coarsening is on.
 */
#include "pageview/RegionBuilder.h"

#include <algorithm>
#include <climits>

namespace brisander {

void RegionBuilder::AddRow(int32_t y, const std::vector<PixelSpan>& pieces) {
  // Example: pieces {5,9} at row 10 and again at row 11 leave the open rectangle rows 10 to 12. A
  // different row 12 then closes it as {5,10,4,2}.
  if (!openPieces_.empty() && y == openBottom_ && pieces == openPieces_) {
    ++openBottom_;
    return;
  }
  CloseOpenRects();
  openPieces_ = pieces;
  openTop_ = y;
  openBottom_ = y + 1;
}

void RegionBuilder::AddRect(const PixelRect& rect) {
  // Rectangles without area are dropped.
  if (rect.width > 0 && rect.height > 0) rects_.push_back(rect);
}

void RegionBuilder::CloseOpenRects() {
  for (const PixelSpan& piece : openPieces_)
    AddRect({piece.begin, openTop_, piece.end - piece.begin, openBottom_ - openTop_});
  openPieces_.clear();
}

ChangedRegion RegionBuilder::Finish() {
  CloseOpenRects();
  if (!coarsen_ || rects_.size() <= kMaxRects) return std::move(rects_);
  // One bounding box per band; a rectangle across bands is cut at them.
  const int32_t bandHeight = std::max(1, (height_ + kBands - 1) / kBands);
  struct Box {
    int32_t left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;
  };
  std::vector<Box> boxes(static_cast<std::size_t>((height_ + bandHeight - 1) / bandHeight));
  for (const PixelRect& rect : rects_) {
    // A rectangle at y 6 and 5 high, with bands 4 rows high, adds rows 6 to 8 to band 1 and rows 8
    // to 11 to band 2.
    for (int32_t top = rect.y; top < rect.y + rect.height;) {
      const int32_t band = top / bandHeight;
      const int32_t bottom = std::min(rect.y + rect.height, (band + 1) * bandHeight);
      Box& box = boxes[static_cast<std::size_t>(band)];
      box.left = std::min(box.left, rect.x);
      box.right = std::max(box.right, rect.x + rect.width);
      box.top = std::min(box.top, top);
      box.bottom = std::max(box.bottom, bottom);
      top = bottom;
    }
  }
  ChangedRegion coarse;
  // Boxes no rectangle reached keep left above right and are skipped.
  for (const Box& box : boxes)
    if (box.left < box.right)
      coarse.push_back({box.left, box.top, box.right - box.left, box.bottom - box.top});
  rects_.clear();
  return coarse;
}

}  // namespace brisander
