#pragma once
// Composes the frames of a page transition from the old and the new page
// image. Everything that depends only on the pattern and the size (random
// orders, band sizes) is prepared in Start; RenderFrame allocates only the
// list of what it changed. As a reveal only ever adds to the new page's
// region, a frame that follows an earlier one in a target that still holds
// it copies only what turned new in between, and reports just that. A
// blend there mixes only where the two pages differ.

#include <cstdint>
#include <vector>

#include "pageview/Frame.h"
#include "pageview/PageImage.h"
#include "pageview/PageParser.h"
#include "pageview/RegionBuilder.h"

namespace brisander {

// The reveal patterns, numbered as in the page's transition element.
enum RevealPattern : int32_t {
  kBoxIn,
  kBoxOut,
  kCircleIn,
  kCircleOut,
  kWipeUp,
  kWipeDown,
  kWipeRight,
  kWipeLeft,
  kVerticalBlinds,
  kHorizontalBlinds,
  kCheckerboardAcross,
  kCheckerboardDown,
  kRandomDissolve,
  kSplitVerticalIn,
  kSplitVerticalOut,
  kSplitHorizontalIn,
  kSplitHorizontalOut,
  kStripsLeftDown,
  kStripsLeftUp,
  kStripsRightDown,
  kStripsRightUp,
  kRandomBarsHorizontal,
  kRandomBarsVertical,
  kRevealPatternCount
};

// The sizes of the patterns' parts.
inline constexpr int32_t kBlindCount = 10;       // bands across the view
inline constexpr int32_t kCheckerSquares = 12;   // squares along the longer side
inline constexpr int32_t kStripBlocks = 48;      // blocks along the longer side
inline constexpr int32_t kDissolveCellSize = 4;  // pixels

// What the shape of a reveal depends on, prepared when it starts.
struct RevealGeometry {
  int32_t width = 0;
  int32_t height = 0;
  int32_t cell = 1;     // band, square, block or cell size
  int32_t columns = 0;  // cells across the view
  double maxRadius = 0.0;
};

// How far a reveal has got at one progress value.
struct RevealReach {
  double progress;
  int32_t revealed;  // rows, columns, cells or diagonals that show new
};

struct RevealPatternEntry;

class TransitionRenderer {
 public:
  // Prepares a transition from `oldPage` to `newPage`, which have the same
  // size; the renderer keeps the old page and reads the new one where it
  // lies, so that must stay unchanged until Stop. False for a cut: no
  // transition, a reveal number outside 0..23, or pages that do not match.
  // Reveal 23 picks one of the 23 patterns from the seed, which also orders
  // the random patterns.
  bool Start(ComposedPage oldPage, const ComposedPage& newPage, const PageTransition& transition,
             uint64_t seed);
  // Writes the frame at progress 0 (all old) to 1 (all new) into target,
  // which has the pages' size, and returns the part written. Any progress
  // may follow any other; the result depends on the progress only. With
  // `targetHoldsLastFrame` the target still holds the frame this renderer
  // wrote last (or the old page, before the first), and a reveal writes
  // only what turned new since, a blend only where the pages differ.
  ChangedRegion RenderFrame(double progress, const FrameView& target, bool targetHoldsLastFrame);
  // As above, a band of rows at a time: the same pixels, reported band by
  // band (see BandedTarget).
  void RenderFrame(double progress, const BandedTarget& target, bool targetHoldsLastFrame);
  // Lets go of the pages.
  void Stop();

  bool Active() const { return active_; }
  TransitionKind Kind() const { return kind_; }
  // The reveal pattern played (after the random pick).
  int32_t Pattern() const { return pattern_; }
  // The band, square, block or cell size of the pattern played, in pixels.
  int32_t CellSize() const { return geometry_.cell; }
  // The progress of the frame written last; 0 before the first.
  double LastProgress() const { return renderedProgress_; }

 private:
  void RenderBlend(double progress, const ChangedRegion& area, const FrameBand& band);
  // Writes only what became new since the frame the target holds; the
  // region is coarsened only with `coarsen`.
  ChangedRegion RenderRevealSince(const RevealReach& before, const RevealReach& now,
                                  const FrameBand& band, bool coarsen);
  ChangedRegion RenderRandomUnitsSince(const RevealReach& before, const RevealReach& now,
                                       const FrameBand& band, bool coarsen);
  RevealReach ReachAt(double progress) const;

  bool active_ = false;
  TransitionKind kind_ = TransitionKind::kNone;
  int32_t pattern_ = 0;
  const RevealPatternEntry* entry_ = nullptr;  // the reveal pattern's entry in the table
  ComposedPage old_;
  const ComposedPage* new_ = nullptr;

  // Prepared at Start.
  RevealGeometry geometry_;
  int32_t units_ = 0;                    // rows, columns, cells or diagonals the pattern reveals
  std::vector<uint32_t> order_;          // random orders: the units in the order they turn new
  std::vector<PixelSpan> spans_;         // runs of the new page in a row
  std::vector<PixelSpan> earlierSpans_;  // the same at the frame the target holds
  ChangedRegion blendArea_;              // a blend: where the two pages differ

  double renderedProgress_ = 0.0;
};

}  // namespace brisander
