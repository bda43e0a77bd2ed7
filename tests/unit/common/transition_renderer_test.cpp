// The transition frames: every reveal pattern's geometry, the blend, the
// random choices, and the region each frame reports as changed.

#include "pageview/TransitionRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace brisander {
namespace {

constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 120;
constexpr uint32_t kOld = 0xFFFF0000u;  // red
constexpr uint32_t kNew = 0xFF0000FFu;  // blue

constexpr PageTransition Reveal(int32_t pattern) { return {TransitionKind::kReveal, 3.0, pattern}; }
constexpr PageTransition kBlend{TransitionKind::kBlend, 3.0, 0};

struct Point {
  int32_t x;
  int32_t y;
};

// Counts the pixels of the new page; fails on any pixel that is neither.
int CountNew(const Frame& frame) {
  int count = 0;
  for (int32_t y = 0; y < frame.Height(); ++y)
    for (int32_t x = 0; x < frame.Width(); ++x) {
      const uint32_t pixel = frame.Pixel(x, y);
      EXPECT_TRUE(pixel == kOld || pixel == kNew) << x << "," << y;
      count += pixel == kNew;
    }
  return count;
}

// The smallest rectangle around the new page's pixels.
PixelRect NewBounds(const Frame& frame) {
  int32_t left = INT32_MAX, top = INT32_MAX, right = -1, bottom = -1;
  for (int32_t y = 0; y < frame.Height(); ++y)
    for (int32_t x = 0; x < frame.Width(); ++x)
      if (frame.Pixel(x, y) == kNew) {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
      }
  if (right < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

Frame RenderOnce(const PageTransition& transition, double progress, uint64_t seed = 1,
                 int32_t width = kWidth, int32_t height = kHeight) {
  const ComposedPage newPage(Frame(width, height, kNew));
  TransitionRenderer renderer;
  EXPECT_TRUE(renderer.Start(ComposedPage(width, height, kOld), newPage, transition, seed));
  Frame frame(width, height, 0);
  renderer.RenderFrame(progress, frame.View(), false);
  return frame;
}

// ---- Geometry of every pattern ---------------------------------------------

// In the 240 x 120 view: blinds are 24 (vertical) or 12 (horizontal) pixels,
// checkerboard squares 20, strip blocks 5 (71 diagonals), dissolve cells 4.
constexpr PixelRect kScattered{};

struct GeometryCase {
  int32_t pattern;
  double progress;
  int newPixels;
  PixelRect newBounds;  // kScattered for the random orders
};

void PrintTo(const GeometryCase& c, std::ostream* os) {
  *os << "reveal " << c.pattern << " at " << c.progress;
}

class RevealGeometry : public testing::TestWithParam<GeometryCase> {};

TEST_P(RevealGeometry, ShowsTheNewPageWhereThePatternHasReached) {
  const GeometryCase& c = GetParam();
  const Frame frame = RenderOnce(Reveal(c.pattern), c.progress);
  EXPECT_EQ(CountNew(frame), c.newPixels);
  if (c.newBounds != kScattered) {
    EXPECT_EQ(NewBounds(frame), c.newBounds);
  }
}

constexpr PixelRect kAll{0, 0, kWidth, kHeight};

INSTANTIATE_TEST_SUITE_P(
    Patterns, RevealGeometry,
    testing::Values(
        // Boxes: the old page's box shrinks to the centre, or the new one grows from it.
        GeometryCase{kBoxIn, 0.25, 12600, kAll}, GeometryCase{kBoxIn, 0.5, 21600, kAll},
        GeometryCase{kBoxOut, 0.25, 1800, {90, 45, 60, 30}},
        GeometryCase{kBoxOut, 0.5, 7200, {60, 30, 120, 60}},
        GeometryCase{kBoxOut, 0.75, 16200, {30, 15, 180, 90}},
        // Circles around the centre, to the corners at the end.
        GeometryCase{kCircleIn, 0.5, 15240, kAll},
        GeometryCase{kCircleOut, 0.25, 3544, {86, 26, 68, 68}},
        GeometryCase{kCircleOut, 0.5, 13560, {53, 0, 134, 120}},
        // Wipes: the front moves from one edge to the other.
        GeometryCase{kWipeUp, 0.25, 7200, {0, 90, 240, 30}},
        GeometryCase{kWipeDown, 0.25, 7200, {0, 0, 240, 30}},
        GeometryCase{kWipeRight, 0.75, 21600, {0, 0, 180, 120}},
        GeometryCase{kWipeLeft, 0.75, 21600, {60, 0, 180, 120}},
        // Blinds: every band opens from its left or top edge.
        GeometryCase{kVerticalBlinds, 0.25, 7200, {0, 0, 222, 120}},
        GeometryCase{kVerticalBlinds, 0.5, 14400, {0, 0, 228, 120}},
        GeometryCase{kHorizontalBlinds, 0.25, 7200, {0, 0, 240, 111}},
        GeometryCase{kHorizontalBlinds, 0.75, 21600, {0, 0, 240, 117}},
        // Checkerboards: squares fill across or down, every other row or
        // column offset by half a square.
        GeometryCase{kCheckerboardAcross, 0.25, 7200, {0, 0, 235, 120}},
        GeometryCase{kCheckerboardAcross, 0.5, 14400, kAll},
        GeometryCase{kCheckerboardDown, 0.25, 7200, {0, 0, 240, 115}},
        GeometryCase{kCheckerboardDown, 0.5, 14400, kAll},
        // Random orders: whole cells, rows or columns, a share by progress.
        GeometryCase{kRandomDissolve, 0.25, 7200, kScattered},
        GeometryCase{kRandomDissolve, 0.75, 21600, kScattered},
        GeometryCase{kRandomBarsHorizontal, 0.5, 14400, kScattered},
        GeometryCase{kRandomBarsVertical, 0.5, 14400, kScattered},
        // Splits: two halves meet in the middle, or open from it.
        GeometryCase{kSplitVerticalIn, 0.5, 14400, kAll},
        GeometryCase{kSplitVerticalOut, 0.5, 14400, {60, 0, 120, 120}},
        GeometryCase{kSplitHorizontalIn, 0.5, 14400, kAll},
        GeometryCase{kSplitHorizontalOut, 0.5, 14400, {0, 30, 240, 60}},
        // Strips: a staircase of blocks from one corner.
        GeometryCase{kStripsLeftDown, 0.25, 4275, {150, 0, 90, 90}},
        GeometryCase{kStripsLeftDown, 0.5, 14700, {60, 0, 180, 120}},
        GeometryCase{kStripsLeftUp, 0.25, 4275, {150, 30, 90, 90}},
        GeometryCase{kStripsRightDown, 0.5, 14700, {0, 0, 180, 120}},
        GeometryCase{kStripsRightUp, 0.75, 24525, kAll}),
    [](const testing::TestParamInfo<GeometryCase>& test) {
      return "Reveal" + std::to_string(test.param.pattern) + "At" +
             std::to_string(static_cast<int>(test.param.progress * 100));
    });

struct PatternCase {
  int32_t pattern;
  std::vector<Point> newAtHalf;
  std::vector<Point> oldAtHalf;
};

void PrintTo(const PatternCase& c, std::ostream* os) { *os << "reveal " << c.pattern; }

class RevealPatternTest : public testing::TestWithParam<PatternCase> {};

TEST_P(RevealPatternTest, GoesFromOldToNewThroughTheExpectedMix) {
  const PatternCase& c = GetParam();
  EXPECT_EQ(CountNew(RenderOnce(Reveal(c.pattern), 0.0)), 0);
  EXPECT_EQ(CountNew(RenderOnce(Reveal(c.pattern), 1.0)), kWidth * kHeight);

  const Frame half = RenderOnce(Reveal(c.pattern), 0.5);
  for (Point p : c.newAtHalf) EXPECT_EQ(half.Pixel(p.x, p.y), kNew) << p.x << "," << p.y;
  for (Point p : c.oldAtHalf) EXPECT_EQ(half.Pixel(p.x, p.y), kOld) << p.x << "," << p.y;

  // The new page's region only grows.
  Frame earlier = RenderOnce(Reveal(c.pattern), 0.0);
  int previousCount = 0;
  for (double progress : {0.1, 0.3, 0.5, 0.7, 0.9}) {
    const Frame frame = RenderOnce(Reveal(c.pattern), progress);
    for (int32_t y = 0; y < kHeight; ++y)
      for (int32_t x = 0; x < kWidth; ++x)
        if (earlier.Pixel(x, y) == kNew) {
          ASSERT_EQ(frame.Pixel(x, y), kNew) << progress;
        }
    const int count = CountNew(frame);
    EXPECT_GT(count, previousCount) << progress;
    EXPECT_LT(count, kWidth * kHeight) << progress;
    previousCount = count;
    earlier = frame;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, RevealPatternTest,
    testing::Values(
        PatternCase{kBoxIn, {{5, 5}, {235, 115}, {10, 60}, {120, 10}}, {{120, 60}, {65, 35}}},
        PatternCase{kBoxOut, {{120, 60}, {65, 35}}, {{5, 5}, {235, 115}, {10, 60}, {120, 10}}},
        PatternCase{kCircleIn, {{2, 2}, {237, 117}, {30, 60}}, {{120, 60}, {170, 60}, {120, 2}}},
        PatternCase{kCircleOut, {{120, 60}, {170, 60}, {120, 2}}, {{2, 2}, {237, 117}, {30, 60}}},
        PatternCase{kWipeUp, {{5, 100}, {235, 61}}, {{5, 20}, {235, 58}}},
        PatternCase{kWipeDown, {{5, 20}, {235, 58}}, {{5, 100}, {235, 61}}},
        PatternCase{kWipeRight, {{5, 5}, {118, 115}}, {{122, 5}, {235, 115}}},
        PatternCase{kWipeLeft, {{122, 5}, {235, 115}}, {{5, 5}, {118, 115}}},
        PatternCase{
            kVerticalBlinds, {{2, 60}, {26, 10}, {218, 110}}, {{20, 60}, {46, 10}, {238, 110}}},
        PatternCase{
            kHorizontalBlinds, {{100, 2}, {100, 14}, {5, 110}}, {{100, 10}, {100, 22}, {5, 118}}},
        PatternCase{
            kCheckerboardAcross, {{5, 5}, {15, 25}, {225, 85}}, {{15, 5}, {5, 25}, {235, 85}}},
        PatternCase{
            kCheckerboardDown, {{5, 5}, {25, 15}, {205, 105}}, {{5, 15}, {25, 5}, {205, 115}}},
        PatternCase{kRandomDissolve, {}, {}},
        PatternCase{kSplitVerticalIn, {{5, 60}, {235, 60}}, {{120, 60}, {100, 5}}},
        PatternCase{kSplitVerticalOut, {{120, 60}, {100, 5}}, {{5, 60}, {235, 60}}},
        PatternCase{kSplitHorizontalIn, {{120, 5}, {120, 115}}, {{120, 60}, {5, 50}}},
        PatternCase{kSplitHorizontalOut, {{120, 60}, {5, 50}}, {{120, 5}, {120, 115}}},
        PatternCase{kStripsLeftDown, {{237, 2}, {70, 2}}, {{2, 117}, {140, 117}}},
        PatternCase{kStripsLeftUp, {{237, 117}, {70, 117}}, {{2, 2}, {140, 2}}},
        PatternCase{kStripsRightDown, {{2, 2}, {170, 2}}, {{237, 117}, {100, 117}}},
        PatternCase{kStripsRightUp, {{2, 117}, {170, 117}}, {{237, 2}, {100, 2}}},
        PatternCase{kRandomBarsHorizontal, {}, {}}, PatternCase{kRandomBarsVertical, {}, {}}),
    [](const testing::TestParamInfo<PatternCase>& test) {
      return "Reveal" + std::to_string(test.param.pattern);
    });

// ---- Frames in one target ---------------------------------------------------

bool Inside(const ChangedRegion& region, int32_t x, int32_t y) {
  for (const PixelRect& r : region)
    if (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height) return true;
  return false;
}

// A frame drawn over the one before it in the same target equals one drawn
// afresh, forwards, backwards and after the target was painted over; every
// pixel that changed lies in the region the renderer reports.
TEST(RevealPattern, FramesInOneTargetEqualFreshFramesAndReportWhatChanged) {
  for (int32_t pattern = 0; pattern < kRevealPatternCount; ++pattern) {
    const ComposedPage newPage(Frame(kWidth, kHeight, kNew));
    TransitionRenderer renderer;
    ASSERT_TRUE(renderer.Start(ComposedPage(kWidth, kHeight, kOld), newPage, Reveal(pattern), 3));
    Frame frame(kWidth, kHeight, kOld);  // the old page, as on screen at the start
    bool holdsLastFrame = true;
    for (double progress : {0.05, 0.1, 0.35, 0.35, 0.6, 0.2, 0.4, -1.0, 0.7, 0.95, 1.0, 0.9}) {
      if (progress < 0) {
        frame = Frame(kWidth, kHeight, 0xFF00FF00u);
        holdsLastFrame = false;
        continue;
      }
      const Frame before = frame;
      const ChangedRegion changed = renderer.RenderFrame(progress, frame.View(), holdsLastFrame);
      holdsLastFrame = true;
      ASSERT_EQ(frame, RenderOnce(Reveal(pattern), progress, 3)) << pattern << " at " << progress;
      for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = 0; x < kWidth; ++x)
          if (frame.Pixel(x, y) != before.Pixel(x, y)) {
            ASSERT_TRUE(Inside(changed, x, y))
                << pattern << " at " << progress << ": " << x << "," << y;
          }
      for (const PixelRect& r : changed) {
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.width, kWidth);
        EXPECT_LE(r.y + r.height, kHeight);
      }
    }
  }
}

// A wipe's frame, following the one before, reports just the band that
// turned new.
TEST(RevealPattern, FollowingFrameReportsOnlyTheNewBand) {
  const ComposedPage newPage(Frame(kWidth, kHeight, kNew));
  TransitionRenderer renderer;
  ASSERT_TRUE(renderer.Start(ComposedPage(kWidth, kHeight, kOld), newPage, Reveal(kWipeRight), 0));
  Frame frame(kWidth, kHeight, kOld);
  EXPECT_EQ(renderer.RenderFrame(0.25, frame.View(), true), (ChangedRegion{{0, 0, 60, kHeight}}));
  EXPECT_EQ(renderer.RenderFrame(0.5, frame.View(), true), (ChangedRegion{{60, 0, 60, kHeight}}));
  EXPECT_EQ(renderer.RenderFrame(0.5, frame.View(), true), ChangedRegion{});
  EXPECT_EQ(renderer.RenderFrame(0.25, frame.View(), true), (ChangedRegion{kAll}));
}

// A held target shows the old page before the first frame: a first frame at
// the transition's start has nothing to write, for a blend and a reveal.
TEST(TransitionRenderer, FirstFrameAtTheStartLeavesAHeldTargetAlone) {
  for (const PageTransition& transition : {kBlend, Reveal(kWipeRight)}) {
    const ComposedPage newPage(Frame(kWidth, kHeight, kNew));
    TransitionRenderer renderer;
    ASSERT_TRUE(renderer.Start(ComposedPage(kWidth, kHeight, kOld), newPage, transition, 0));
    Frame frame(kWidth, kHeight, kOld);
    EXPECT_EQ(renderer.RenderFrame(0.0, frame.View(), true), ChangedRegion{});
    EXPECT_EQ(frame, Frame(kWidth, kHeight, kOld));
    EXPECT_FALSE(renderer.RenderFrame(0.5, frame.View(), true).empty());
  }
}

TEST(RevealPattern, EveryPatternCoversTinyAndOddViews) {
  for (auto [width, height] : {std::pair{1, 1}, {3, 7}, {641, 1}, {5, 480}})
    for (int32_t pattern = 0; pattern < kRevealPatternCount; ++pattern) {
      const ComposedPage newPage(Frame(width, height, kNew));
      TransitionRenderer renderer;
      ASSERT_TRUE(renderer.Start(ComposedPage(width, height, kOld), newPage, Reveal(pattern), 9));
      Frame frame(width, height, kOld);
      int previous = 0;
      for (double progress : {0.0, 0.3, 0.7, 1.0}) {
        renderer.RenderFrame(progress, frame.View(), true);
        const int count = CountNew(frame);
        EXPECT_GE(count, previous) << pattern << " at " << progress;
        previous = count;
      }
      EXPECT_EQ(previous, width * height) << pattern;
    }
}

TEST(RevealPattern, RandomPatternsRevealWholeUnitsInRandomOrder) {
  struct Case {
    int32_t pattern;
    int unitWidth;
    int unitHeight;
  };
  for (Case c : {Case{kRandomDissolve, kDissolveCellSize, kDissolveCellSize},
                 Case{kRandomBarsHorizontal, kWidth, 1}, Case{kRandomBarsVertical, 1, kHeight}}) {
    const Frame first = RenderOnce(Reveal(c.pattern), 0.5, 1);
    for (int32_t y = 0; y < kHeight; ++y)
      for (int32_t x = 0; x < kWidth; ++x)
        ASSERT_EQ(first.Pixel(x, y),
                  first.Pixel(x / c.unitWidth * c.unitWidth, y / c.unitHeight * c.unitHeight))
            << c.pattern << " at " << x << "," << y;
    EXPECT_NE(first, RenderOnce(Reveal(c.pattern), 0.5, 2)) << c.pattern;
    EXPECT_EQ(first, RenderOnce(Reveal(c.pattern), 0.5, 1)) << c.pattern;
  }
}

// ---- Choices and the blend ---------------------------------------------------

TEST(TransitionRenderer, RandomRevealPicksAmongThePatterns) {
  std::set<int32_t> picked;
  const ComposedPage newPage(Frame(8, 8, kNew));
  for (uint64_t seed = 0; seed < 200; ++seed) {
    TransitionRenderer renderer;
    ASSERT_TRUE(
        renderer.Start(ComposedPage(8, 8, kOld), newPage, Reveal(kRandomRevealPattern), seed));
    picked.insert(renderer.Pattern());
  }
  EXPECT_GT(picked.size(), 15u);
  EXPECT_GE(*picked.begin(), 0);
  EXPECT_LT(*picked.rbegin(), kRevealPatternCount);
}

TEST(TransitionRenderer, CutsWhatItCannotPlay) {
  TransitionRenderer renderer;
  const ComposedPage newPage(Frame(kWidth, kHeight, kNew));
  for (int32_t pattern : {-1, 24, 1000, INT32_MIN})
    EXPECT_FALSE(renderer.Start(ComposedPage(kWidth, kHeight, kOld), newPage, Reveal(pattern), 0))
        << pattern;
  EXPECT_FALSE(renderer.Start(ComposedPage(kWidth, kHeight, kOld), newPage, PageTransition{}, 0));
  EXPECT_FALSE(renderer.Start(ComposedPage(kWidth, kHeight, kOld), ComposedPage(10, 10, kNew),
                              Reveal(0), 0));
  EXPECT_FALSE(renderer.Start(ComposedPage(), ComposedPage(), Reveal(0), 0));
  EXPECT_FALSE(renderer.Active());
}

TEST(TransitionRenderer, BlendMixesEveryPixelAndReportsTheWholeFrame) {
  for (auto [progress, red, blue] : {std::tuple{0.0, 255, 0}, std::tuple{0.25, 191, 64},
                                     std::tuple{0.5, 127, 127}, std::tuple{1.0, 0, 255}}) {
    const ComposedPage newPage(Frame(kWidth, kHeight, kNew));
    TransitionRenderer renderer;
    ASSERT_TRUE(renderer.Start(ComposedPage(kWidth, kHeight, kOld), newPage, kBlend, 0));
    Frame frame(kWidth, kHeight, 0);
    EXPECT_EQ(renderer.RenderFrame(progress, frame.View(), false), (ChangedRegion{kAll}));
    for (Point p : {Point{0, 0}, Point{kWidth - 1, kHeight - 1}, Point{100, 50}}) {
      const uint32_t pixel = frame.Pixel(p.x, p.y);
      EXPECT_NEAR(int(pixel >> 16 & 0xFF), red, 1) << progress;
      EXPECT_NEAR(int(pixel & 0xFF), blue, 1) << progress;
      EXPECT_EQ(pixel >> 8 & 0xFF, 0u);
    }
  }
}

// Two photo pages on one background: the blend, in a target that holds its
// frames, mixes and reports only where the pages differ, and every frame
// equals one drawn afresh over the whole page.
TEST(TransitionRenderer, BlendInAHeldTargetMixesOnlyWhereThePagesDiffer) {
  const auto pageWithPicture = [](const PixelRect& picture, uint32_t colour) {
    return ComposedPage(kWidth, kHeight, 0xFF000000u, picture,
                        Frame(picture.width, picture.height, colour));
  };
  const ComposedPage oldPage = pageWithPicture({10, 5, 20, 10}, kOld);
  const ComposedPage newPage = pageWithPicture({20, 10, 30, 10}, kNew);
  const ChangedRegion differing{{10, 5, 20, 5}, {10, 10, 40, 5}, {20, 15, 30, 5}};

  TransitionRenderer held;
  ASSERT_TRUE(held.Start(oldPage, newPage, kBlend, 0));
  Frame frame(kWidth, kHeight);
  oldPage.CopyTo(frame.View());  // as on screen at the start
  for (double progress : {0.1, 0.5, 0.3, 0.9}) {
    EXPECT_EQ(held.RenderFrame(progress, frame.View(), true), differing) << progress;
    TransitionRenderer fresh;
    ASSERT_TRUE(fresh.Start(oldPage, newPage, kBlend, 0));
    Frame whole(kWidth, kHeight, 0xFF00FF00u);
    EXPECT_EQ(fresh.RenderFrame(progress, whole.View(), false), (ChangedRegion{kAll}));
    EXPECT_EQ(frame, whole) << progress;
  }
}

// Frames written a band at a time through one small buffer, of which the
// presenter keeps only what each band reports written, show what whole
// frames show: for every reveal and the blend, frame after frame and after
// the screen lost what it showed. The buffer is spoilt between bands, so a
// pixel reported but not written shows.
TEST(TransitionRenderer, FramesInBandsShowWhatWholeFramesShow) {
  constexpr uint32_t kSpoilt = 0xFF00FF00u;
  const auto pageWithPicture = [](const PixelRect& picture, uint32_t colour) {
    return ComposedPage(kWidth, kHeight, 0xFF000000u, picture,
                        Frame(picture.width, picture.height, colour));
  };
  const ComposedPage blendOld = pageWithPicture({10, 5, 200, 100}, kOld);
  const ComposedPage blendNew = pageWithPicture({40, 20, 150, 90}, kNew);
  const ComposedPage revealNew(Frame(kWidth, kHeight, kNew));
  for (int32_t pattern = 0; pattern <= kRevealPatternCount; ++pattern) {
    const bool blend = pattern == kRevealPatternCount;
    const PageTransition transition = blend ? kBlend : Reveal(pattern);
    const ComposedPage& oldPage = blend ? blendOld : ComposedPage(kWidth, kHeight, kOld);
    const ComposedPage& newPage = blend ? blendNew : revealNew;
    for (int32_t bandRows : {1, 7, 50}) {
      SCOPED_TRACE(testing::Message() << "pattern " << pattern << ", bands of " << bandRows);
      TransitionRenderer banded;
      ASSERT_TRUE(banded.Start(oldPage, newPage, transition, 5));
      Frame screen(kWidth, kHeight);
      oldPage.CopyTo(screen.View());  // as on screen at the start
      Frame buffer(kWidth, bandRows, kSpoilt);
      const BandedTarget target{buffer.View(), [&](const FrameBand& band,
                                                   const ChangedRegion& written) {
        for (const PixelRect& r : written) {
          ASSERT_GE(r.y, band.first);
          ASSERT_LE(r.y + r.height, band.End());
          for (int32_t y = r.y; y < r.y + r.height; ++y)
            for (int32_t x = r.x; x < r.x + r.width; ++x) screen.Row(y)[x] = band.Row(y)[x];
        }
        for (int32_t y = 0; y < bandRows; ++y) std::fill_n(buffer.Row(y), kWidth, kSpoilt);
      }};
      bool holdsLastFrame = true;
      for (double progress : {0.05, 0.6, 0.1, 0.35, 0.2, -1.0, 0.4, 0.7, 0.95, 1.0}) {
        if (progress < 0) {
          screen = Frame(kWidth, kHeight, kSpoilt);
          holdsLastFrame = false;
          continue;
        }
        banded.RenderFrame(progress, target, holdsLastFrame);
        holdsLastFrame = true;
        TransitionRenderer whole;
        ASSERT_TRUE(whole.Start(oldPage, newPage, transition, 5));
        Frame expected(kWidth, kHeight);
        whole.RenderFrame(progress, expected.View(), false);
        ASSERT_EQ(screen, expected) << "at " << progress;
      }
    }
  }
}

// Rows of a target may lie further apart than the frame is wide, or run
// upwards, as in a bottom-up DIB.
TEST(TransitionRenderer, WritesTargetsOfAnyStride) {
  const ComposedPage newPage(Frame(kWidth, kHeight, kNew));
  TransitionRenderer renderer;
  ASSERT_TRUE(renderer.Start(ComposedPage(kWidth, kHeight, kOld), newPage, Reveal(kWipeDown), 0));
  const Frame expected = RenderOnce(Reveal(kWipeDown), 0.5, 0);
  constexpr int32_t kPad = 3;
  std::vector<uint32_t> pixels(static_cast<size_t>(kWidth + kPad) * kHeight, 0xDEADBEEFu);
  for (bool upwards : {false, true}) {
    const std::ptrdiff_t stride = (kWidth + kPad) * 4 * (upwards ? -1 : 1);
    uint32_t* top = upwards ? pixels.data() + (kHeight - 1) * (kWidth + kPad) : pixels.data();
    const FrameView view{reinterpret_cast<uint8_t*>(top), kWidth, kHeight, stride};
    renderer.RenderFrame(0.5, view, false);
    for (int32_t y = 0; y < kHeight; ++y) {
      for (int32_t x = 0; x < kWidth; ++x)
        ASSERT_EQ(view.Row(y)[x], expected.Pixel(x, y)) << upwards << " " << x << "," << y;
      ASSERT_EQ(view.Row(y)[kWidth], 0xDEADBEEFu) << "padding of row " << y;
    }
  }
}

}  // namespace
}  // namespace brisander
