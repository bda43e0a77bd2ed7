#include "pageview/TransitionRenderer.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

#include "pageview/Blend.h"

namespace brisander {

// Rows of a reveal: each family of patterns lists, for one row, the runs
// that show the new page; the variant says which member of the family.
using RowSpansFunction = void (*)(const RevealGeometry& g, int32_t variant,
                                  const RevealReach& reach, int32_t y,
                                  std::vector<PixelSpan>& spans);

// Random orders: the rectangle of one unit (a cell, a row or a column).
using UnitRectFunction = PixelRect (*)(const RevealGeometry& g, int32_t variant, int32_t unit);

struct RevealPatternEntry {
  RowSpansFunction rowSpans;  // nullptr for the random orders
  UnitRectFunction unitRect;  // nullptr for all others
  int32_t variant;
  // The band, square, block or cell size; nullptr for single pixels.
  int32_t (*cellSize)(int32_t width, int32_t height);
  // How many units the reveal counts (diagonals, cells, rows, columns);
  // nullptr for the patterns that follow the progress itself.
  int32_t (*unitCount)(const RevealGeometry& g);
};

namespace {

int32_t CeilDiv(int32_t a, int32_t b) { return (a + b - 1) / b; }

// The part of size that progress has reached, rounded.
int32_t Share(double progress, int32_t size) {
  return std::clamp(static_cast<int32_t>(std::lround(progress * size)), 0, size);
}

// Calls visit(x, count, fromPixels, toPixels) for the pieces of row y in
// [begin, end) within which each page reads from one source.
template <typename Visit>
void ForEachPiece(const ComposedPage& from, const ComposedPage& to, int32_t y, int32_t begin,
                  int32_t end, Visit visit) {
  for (int32_t x = begin; x < end;) {
    const ComposedPage::Run a = from.RunAt(x, y);
    const ComposedPage::Run b = to.RunAt(x, y);
    const int32_t stop = std::min({a.end, b.end, end});
    visit(x, stop - x, a.pixels, b.pixels);
    x = stop;
  }
}

// Adds a run after the last one, cut to the row.
void AddSpan(const RevealGeometry& g, std::vector<PixelSpan>& spans, int32_t begin, int32_t end) {
  begin = std::max(begin, spans.empty() ? 0 : spans.back().end);
  end = std::min(end, g.width);
  if (begin < end) spans.push_back({begin, end});
}

void AddWholeRow(const RevealGeometry& g, std::vector<PixelSpan>& spans) {
  AddSpan(g, spans, 0, g.width);
}

// ---- The families ------------------------------------------------------------

enum { kInward, kOutward };

// The old page's box shrinks to the centre, or the new page's grows from it.
void Boxes(const RevealGeometry& g, int32_t variant, const RevealReach& reach, int32_t y,
           std::vector<PixelSpan>& spans) {
  const int32_t grownWidth = Share(reach.progress, g.width);
  const int32_t grownHeight = Share(reach.progress, g.height);
  const int32_t boxWidth = variant == kInward ? g.width - grownWidth : grownWidth;
  const int32_t boxHeight = variant == kInward ? g.height - grownHeight : grownHeight;
  const int32_t left = (g.width - boxWidth) / 2;
  const int32_t top = (g.height - boxHeight) / 2;
  const bool inBox = y >= top && y < top + boxHeight;
  if (variant == kOutward) {
    if (inBox) AddSpan(g, spans, left, left + boxWidth);
  } else if (inBox) {
    AddSpan(g, spans, 0, left);
    AddSpan(g, spans, left + boxWidth, g.width);
  } else {
    AddWholeRow(g, spans);
  }
}

// A circle around the centre shrinks, or grows to the corners.
void Circles(const RevealGeometry& g, int32_t variant, const RevealReach& reach, int32_t y,
             std::vector<PixelSpan>& spans) {
  const bool growing = variant == kOutward;
  const double radius = (growing ? reach.progress : 1.0 - reach.progress) * g.maxRadius;
  const double dy = y + 0.5 - g.height / 2.0;
  const double chord = radius * radius - dy * dy;
  if (chord <= 0) {
    if (!growing) AddWholeRow(g, spans);
    return;
  }
  const double half = std::min(std::sqrt(chord), g.width / 2.0 + 1.0);
  const auto left = static_cast<int32_t>(std::lround(g.width / 2.0 - half));
  const auto right = static_cast<int32_t>(std::lround(g.width / 2.0 + half));
  if (growing) {
    AddSpan(g, spans, left, right);
  } else {
    AddSpan(g, spans, 0, left);
    AddSpan(g, spans, right, g.width);
  }
}

enum { kUp, kDown, kRight, kLeft };

// The front moves from one edge to the opposite one.
void Wipes(const RevealGeometry& g, int32_t variant, const RevealReach& reach, int32_t y,
           std::vector<PixelSpan>& spans) {
  switch (variant) {
    case kUp:
      if (y >= g.height - Share(reach.progress, g.height)) AddWholeRow(g, spans);
      break;
    case kDown:
      if (y < Share(reach.progress, g.height)) AddWholeRow(g, spans);
      break;
    case kRight:
      AddSpan(g, spans, 0, Share(reach.progress, g.width));
      break;
    default:
      AddSpan(g, spans, g.width - Share(reach.progress, g.width), g.width);
      break;
  }
}

enum { kAcross, kDownwards };

// Every band opens from its left or top edge.
void Blinds(const RevealGeometry& g, int32_t variant, const RevealReach& reach, int32_t y,
            std::vector<PixelSpan>& spans) {
  const int32_t shown = Share(reach.progress, g.cell);
  if (variant == kDownwards) {
    if (y % g.cell < shown) AddWholeRow(g, spans);
    return;
  }
  for (int32_t band = 0; band < g.width; band += g.cell) AddSpan(g, spans, band, band + shown);
}

// Squares fill across or down; every other row (across) or column (down)
// of squares is offset by half a square.
void Checkerboards(const RevealGeometry& g, int32_t variant, const RevealReach& reach, int32_t y,
                   std::vector<PixelSpan>& spans) {
  const int32_t shown = Share(reach.progress, g.cell);
  const int32_t half = g.cell / 2;
  if (variant == kAcross) {
    const int32_t offset = (y / g.cell) % 2 == 1 ? half : 0;
    for (int32_t square = offset > 0 ? offset - g.cell : 0; square < g.width; square += g.cell)
      AddSpan(g, spans, square, square + shown);
    return;
  }
  for (int32_t column = 0; column < g.columns; ++column) {
    const int32_t offset = column % 2 == 1 ? half : 0;
    const int32_t inSquare = ((y - offset) % g.cell + g.cell) % g.cell;
    if (inSquare < shown) AddSpan(g, spans, column * g.cell, (column + 1) * g.cell);
  }
}

enum { kVerticalIn, kVerticalOut, kHorizontalIn, kHorizontalOut };

// Two halves meet in the middle, or open from it.
void Splits(const RevealGeometry& g, int32_t variant, const RevealReach& reach, int32_t y,
            std::vector<PixelSpan>& spans) {
  const bool vertical = variant == kVerticalIn || variant == kVerticalOut;
  const int32_t size = vertical ? g.width : g.height;
  if (variant == kVerticalIn || variant == kHorizontalIn) {
    const int32_t side = Share(reach.progress, (size + 1) / 2);
    if (vertical) {
      AddSpan(g, spans, 0, side);
      AddSpan(g, spans, g.width - side, g.width);
    } else if (y < side || y >= g.height - side) {
      AddWholeRow(g, spans);
    }
    return;
  }
  const int32_t shown = Share(reach.progress, size);
  const int32_t start = (size - shown) / 2;
  if (vertical)
    AddSpan(g, spans, start, start + shown);
  else if (y >= start && y < start + shown)
    AddWholeRow(g, spans);
}

enum { kLeftDown, kLeftUp, kRightDown, kRightUp };

// Block (i, j), counted from the corner the front starts in, shows new once
// the front has passed diagonal i + j: a staircase edge.
void Strips(const RevealGeometry& g, int32_t variant, const RevealReach& reach, int32_t y,
            std::vector<PixelSpan>& spans) {
  const bool fromRight = variant == kLeftDown || variant == kLeftUp;
  const bool fromBottom = variant == kLeftUp || variant == kRightUp;
  const int32_t blockRow = (fromBottom ? g.height - 1 - y : y) / g.cell;
  const int32_t shown = std::clamp((reach.revealed - blockRow) * g.cell, 0, g.width);
  if (fromRight)
    AddSpan(g, spans, g.width - shown, g.width);
  else
    AddSpan(g, spans, 0, shown);
}

enum { kDissolve, kBarsAcross, kBarsDown };

// Cells, rows or columns turn new in a random order.
PixelRect RandomOrders(const RevealGeometry& g, int32_t variant, int32_t unit) {
  switch (variant) {
    case kBarsAcross:
      return {0, unit, g.width, 1};
    case kBarsDown:
      return {unit, 0, 1, g.height};
    default: {
      const int32_t left = unit % g.columns * g.cell;
      const int32_t top = unit / g.columns * g.cell;
      return {left, top, std::min(g.cell, g.width - left), std::min(g.cell, g.height - top)};
    }
  }
}

// ---- Sizes and counts -------------------------------------------------------------

int32_t BlindAcross(int32_t width, int32_t) { return CeilDiv(width, kBlindCount); }
int32_t BlindDown(int32_t, int32_t height) { return CeilDiv(height, kBlindCount); }
int32_t CheckerSquare(int32_t width, int32_t height) {
  return CeilDiv(std::max(width, height), kCheckerSquares);
}
int32_t StripBlock(int32_t width, int32_t height) {
  return CeilDiv(std::max(width, height), kStripBlocks);
}
int32_t DissolveCell(int32_t, int32_t) { return kDissolveCellSize; }

int32_t Diagonals(const RevealGeometry& g) { return g.columns + CeilDiv(g.height, g.cell) - 1; }
int32_t Cells(const RevealGeometry& g) { return g.columns * CeilDiv(g.height, g.cell); }
int32_t Rows(const RevealGeometry& g) { return g.height; }
int32_t Columns(const RevealGeometry& g) { return g.width; }

// Indexed by the pattern number.
constexpr RevealPatternEntry kRevealPatterns[kRevealPatternCount] = {
    {Boxes, nullptr, kInward, nullptr, nullptr},                   // kBoxIn
    {Boxes, nullptr, kOutward, nullptr, nullptr},                  // kBoxOut
    {Circles, nullptr, kInward, nullptr, nullptr},                 // kCircleIn
    {Circles, nullptr, kOutward, nullptr, nullptr},                // kCircleOut
    {Wipes, nullptr, kUp, nullptr, nullptr},                       // kWipeUp
    {Wipes, nullptr, kDown, nullptr, nullptr},                     // kWipeDown
    {Wipes, nullptr, kRight, nullptr, nullptr},                    // kWipeRight
    {Wipes, nullptr, kLeft, nullptr, nullptr},                     // kWipeLeft
    {Blinds, nullptr, kAcross, BlindAcross, nullptr},              // kVerticalBlinds
    {Blinds, nullptr, kDownwards, BlindDown, nullptr},             // kHorizontalBlinds
    {Checkerboards, nullptr, kAcross, CheckerSquare, nullptr},     // kCheckerboardAcross
    {Checkerboards, nullptr, kDownwards, CheckerSquare, nullptr},  // kCheckerboardDown
    {nullptr, RandomOrders, kDissolve, DissolveCell, Cells},       // kRandomDissolve
    {Splits, nullptr, kVerticalIn, nullptr, nullptr},              // kSplitVerticalIn
    {Splits, nullptr, kVerticalOut, nullptr, nullptr},             // kSplitVerticalOut
    {Splits, nullptr, kHorizontalIn, nullptr, nullptr},            // kSplitHorizontalIn
    {Splits, nullptr, kHorizontalOut, nullptr, nullptr},           // kSplitHorizontalOut
    {Strips, nullptr, kLeftDown, StripBlock, Diagonals},           // kStripsLeftDown
    {Strips, nullptr, kLeftUp, StripBlock, Diagonals},             // kStripsLeftUp
    {Strips, nullptr, kRightDown, StripBlock, Diagonals},          // kStripsRightDown
    {Strips, nullptr, kRightUp, StripBlock, Diagonals},            // kStripsRightUp
    {nullptr, RandomOrders, kBarsAcross, nullptr, Rows},           // kRandomBarsHorizontal
    {nullptr, RandomOrders, kBarsDown, nullptr, Columns},          // kRandomBarsVertical
};

// Where two pages of one size differ, row by row from the first differing
// pixel to the last. A blend leaves every other pixel as it is, since mixing
// a colour with itself gives that colour.
ChangedRegion DifferingArea(const ComposedPage& a, const ComposedPage& b) {
  RegionBuilder region(a.Height());
  std::vector<PixelSpan> span(1);
  for (int32_t y = 0; y < a.Height(); ++y) {
    int32_t begin = a.Width();
    int32_t end = 0;
    ForEachPiece(a, b, y, 0, a.Width(),
                 [&](int32_t x, int32_t count, const uint32_t* pixelsA, const uint32_t* pixelsB) {
                   int32_t first = 0;
                   if (begin == a.Width()) {
                     while (first < count && pixelsA[first] == pixelsB[first]) ++first;
                     if (first == count) return;
                     begin = x + first;
                   }
                   int32_t last = count;
                   while (last > first && pixelsA[last - 1] == pixelsB[last - 1]) --last;
                   if (last > first) end = x + last;
                 });
    if (begin >= end) continue;
    span[0] = {begin, end};
    region.AddRow(y, span);
  }
  return region.Finish();
}

// The part of a region that lies in the band's rows.
ChangedRegion RowsOf(const ChangedRegion& region, const FrameBand& band) {
  ChangedRegion part;
  for (const PixelRect& rect : region) {
    const int32_t top = std::max(rect.y, band.first);
    const int32_t bottom = std::min(rect.y + rect.height, band.End());
    if (top < bottom) part.push_back({rect.x, top, rect.width, bottom - top});
  }
  return part;
}

}  // namespace

bool TransitionRenderer::Start(ComposedPage oldPage, const ComposedPage& newPage,
                               const PageTransition& transition, uint64_t seed) {
  Stop();
  if (oldPage.Empty() || oldPage.Width() != newPage.Width() || oldPage.Height() != newPage.Height())
    return false;
  if (transition.kind == TransitionKind::kNone) return false;
  std::mt19937_64 engine(seed);
  int32_t pattern = 0;
  if (transition.kind == TransitionKind::kReveal) {
    pattern = transition.pattern;
    if (pattern == kRandomRevealPattern)
      pattern = std::uniform_int_distribution<int32_t>(0, kRevealPatternCount - 1)(engine);
    if (pattern < 0 || pattern >= kRevealPatternCount) return false;
  }

  kind_ = transition.kind;
  pattern_ = pattern;
  entry_ = kind_ == TransitionKind::kReveal ? &kRevealPatterns[pattern_] : nullptr;
  old_ = std::move(oldPage);
  new_ = &newPage;
  RevealGeometry& g = geometry_;
  g = RevealGeometry{};
  g.width = old_.Width();
  g.height = old_.Height();
  g.maxRadius = std::hypot(g.width / 2.0, g.height / 2.0);
  if (entry_ && entry_->cellSize) g.cell = entry_->cellSize(g.width, g.height);
  g.columns = CeilDiv(g.width, g.cell);
  units_ = entry_ && entry_->unitCount ? entry_->unitCount(g) : 0;
  if (entry_ && entry_->unitRect) {
    order_.resize(static_cast<size_t>(units_));
    std::iota(order_.begin(), order_.end(), 0u);
    std::shuffle(order_.begin(), order_.end(), engine);
  }
  // A row has at most one run per column.
  spans_.reserve(static_cast<size_t>(g.width) + 1);
  earlierSpans_.reserve(static_cast<size_t>(g.width) + 1);
  if (kind_ == TransitionKind::kBlend) blendArea_ = DifferingArea(old_, *new_);
  renderedProgress_ = 0.0;
  active_ = true;
  return true;
}

void TransitionRenderer::Stop() {
  active_ = false;
  kind_ = TransitionKind::kNone;
  entry_ = nullptr;
  old_ = ComposedPage();
  new_ = nullptr;
  order_ = {};
  blendArea_ = {};
}

ChangedRegion TransitionRenderer::RenderFrame(double progress, const FrameView& target,
                                              bool targetHoldsLastFrame) {
  ChangedRegion changed;
  RenderFrame(
      progress,
      BandedTarget{target, [&](const FrameBand&, const ChangedRegion& written) { changed = written; }},
      targetHoldsLastFrame);
  return changed;
}

void TransitionRenderer::RenderFrame(double progress, const BandedTarget& target,
                                     bool targetHoldsLastFrame) {
  if (!active_) return;
  const int32_t width = geometry_.width;
  const int32_t height = geometry_.height;
  progress = std::clamp(std::isnan(progress) ? 0.0 : progress, 0.0, 1.0);
  const bool continues = targetHoldsLastFrame && progress >= renderedProgress_;
  if (continues && progress == renderedProgress_) return;  // the target shows it already
  const bool coarsen = target.WholeFrame(height);
  const RevealReach before = ReachAt(continues ? renderedProgress_ : 0.0);
  const RevealReach now = ReachAt(progress);
  WriteInBands(target, height, [&](const FrameBand& band) {
    ChangedRegion changed{{0, band.first, width, band.view.height}};
    if (progress == 0.0 || progress == 1.0) {
      (progress == 1.0 ? *new_ : old_).CopyRows(band);
    } else if (kind_ == TransitionKind::kBlend) {
      // Any frame of this transition already shows the pixels that never
      // change.
      if (targetHoldsLastFrame) changed = RowsOf(blendArea_, band);
      RenderBlend(progress, changed, band);
    } else if (continues) {
      changed = RenderRevealSince(before, now, band, coarsen);
    } else {
      // The old page, then what has turned new since the start.
      old_.CopyRows(band);
      RenderRevealSince(before, now, band, coarsen);
    }
    return changed;
  });
  renderedProgress_ = progress;
}

RevealReach TransitionRenderer::ReachAt(double progress) const {
  return {progress, Share(progress, units_)};
}

void TransitionRenderer::RenderBlend(double progress, const ChangedRegion& area,
                                     const FrameBand& band) {
  const auto weight = static_cast<uint32_t>(std::lround(progress * 256.0));
  for (const PixelRect& rect : area) {
    for (int32_t y = rect.y; y < rect.y + rect.height; ++y) {
      uint32_t* row = band.Row(y);
      ForEachPiece(
          old_, *new_, y, rect.x, rect.x + rect.width,
          [&](int32_t x, int32_t count, const uint32_t* from, const uint32_t* to) {
            BlendBytes(reinterpret_cast<const uint8_t*>(from), reinterpret_cast<const uint8_t*>(to),
                       reinterpret_cast<uint8_t*>(row + x), static_cast<size_t>(count) * 4, weight);
          });
    }
  }
}

ChangedRegion TransitionRenderer::RenderRevealSince(const RevealReach& before,
                                                    const RevealReach& now, const FrameBand& band,
                                                    bool coarsen) {
  if (entry_->unitRect) return RenderRandomUnitsSince(before, now, band, coarsen);
  RegionBuilder region(geometry_.height, coarsen);
  std::vector<PixelSpan> pieces;
  for (int32_t y = band.first; y < band.End(); ++y) {
    earlierSpans_.clear();
    spans_.clear();
    entry_->rowSpans(geometry_, entry_->variant, before, y, earlierSpans_);
    entry_->rowSpans(geometry_, entry_->variant, now, y, spans_);
    // Copy the runs of now less those of before; both lists are sorted.
    pieces.clear();
    size_t earlier = 0;
    for (const PixelSpan& span : spans_) {
      int32_t x = span.begin;
      while (x < span.end) {
        while (earlier < earlierSpans_.size() && earlierSpans_[earlier].end <= x) ++earlier;
        if (earlier < earlierSpans_.size() && earlierSpans_[earlier].begin <= x) {
          x = earlierSpans_[earlier].end;
          continue;
        }
        const int32_t stop = earlier < earlierSpans_.size()
                                 ? std::min(span.end, earlierSpans_[earlier].begin)
                                 : span.end;
        new_->CopyRow(y, x, stop, band.Row(y));
        pieces.push_back({x, stop});
        x = stop;
      }
    }
    if (!pieces.empty()) region.AddRow(y, pieces);
  }
  return region.Finish();
}

// Copies the units that turned new, one by one.
ChangedRegion TransitionRenderer::RenderRandomUnitsSince(const RevealReach& before,
                                                         const RevealReach& now,
                                                         const FrameBand& band, bool coarsen) {
  const RevealGeometry& g = geometry_;
  RegionBuilder region(g.height, coarsen);
  // Whole columns are gathered and copied row by row, which the cache takes
  // far better than one column after another.
  std::vector<int32_t> columns;
  for (int32_t place = before.revealed; place < now.revealed; ++place) {
    const PixelRect unit =
        entry_->unitRect(g, entry_->variant, static_cast<int32_t>(order_[place]));
    if (unit.width == 1 && unit.height == g.height) {
      region.AddRect({unit.x, band.first, 1, band.view.height});
      columns.push_back(unit.x);
      continue;
    }
    const int32_t top = std::max(unit.y, band.first);
    const int32_t bottom = std::min(unit.y + unit.height, band.End());
    if (top >= bottom) continue;
    region.AddRect({unit.x, top, unit.width, bottom - top});
    for (int32_t y = top; y < bottom; ++y)
      new_->CopyRow(y, unit.x, unit.x + unit.width, band.Row(y));
  }
  for (int32_t y = band.first; y < band.End() && !columns.empty(); ++y) {
    uint32_t* row = band.Row(y);
    for (const int32_t x : columns) row[x] = new_->Pixel(x, y);
  }
  return region.Finish();
}

}  // namespace brisander
