// The CPU time of one transition frame, per transition and screen size,
// against two baselines measured in the same run: copying one frame and a
// plain 50 % blend of two frames. Two cases per transition: a frame drawn
// afresh at any progress, and playback (180 frames over the transition,
// each continuing from the one before, the way the page view plays it).

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>
#include <utility>

#include "pageview/TransitionRenderer.h"

namespace {

using namespace brisander;

constexpr int kPlaybackFrames = 180;  // 3 s at 60 frames per second
// Transition 0 is the blend, 1 + n is reveal pattern n.
constexpr int kTransitionCount = 1 + kRevealPatternCount;

struct Size {
  int32_t width;
  int32_t height;
};

constexpr Size kSizes[] = {{800, 600}, {1920, 1080}, {3840, 2160}};

Size SizeArg(int64_t index) { return kSizes[index]; }

// Noise, so that no pattern meets long runs of equal bytes.
Frame NoisePage(Size size, uint32_t seed) {
  Frame page(size.width, size.height);
  std::minstd_rand engine(seed);
  for (int32_t y = 0; y < size.height; ++y) {
    uint32_t* row = page.Row(y);
    for (int32_t x = 0; x < size.width; ++x) row[x] = 0xFF000000u | (engine() & 0xFFFFFFu);
  }
  return page;
}

PageTransition TransitionArg(int64_t index) {
  if (index == 0) return {TransitionKind::kBlend, 3.0, 0};
  return {TransitionKind::kReveal, 3.0, static_cast<int32_t>(index - 1)};
}

std::string SizeName(Size size) {
  return std::to_string(size.width) + "x" + std::to_string(size.height);
}

std::string Label(int64_t transition, Size size) {
  const std::string name = transition == 0 ? "blend" : "reveal " + std::to_string(transition - 1);
  return name + " " + SizeName(size);
}

// Pages that are all picture, as a photo page is in its picture's rectangle.
struct Pages {
  explicit Pages(Size size) : old(NoisePage(size, 1)), fresh(NoisePage(size, 2)) {}
  ComposedPage old;
  ComposedPage fresh;
};

// A frame at a progress unrelated to the one before: every pixel written.
void BM_FreshFrame(benchmark::State& state) {
  const Size size = SizeArg(state.range(1));
  const Pages pages(size);
  TransitionRenderer renderer;
  if (!renderer.Start(pages.old, pages.fresh, TransitionArg(state.range(0)), 7)) {
    state.SkipWithError("transition did not start");
    return;
  }
  Frame target(size.width, size.height);
  int step = 0;
  for (auto _ : state) {
    renderer.RenderFrame((step % 99 + 1) / 100.0, target.View(), false);
    step += 37;
    benchmark::ClobberMemory();
  }
  state.SetLabel(Label(state.range(0), size));
}

// Normal playback: successive frames of one transition into one target; the
// transition starts again (Start included) after every kPlaybackFrames. A
// run is one whole transition, so that Start weighs in as it does in the
// show: a time-limited run at 4K would spread it over a handful of frames.
void BM_PlaybackFrame(benchmark::State& state) {
  const Size size = SizeArg(state.range(1));
  const Pages pages(size);
  const PageTransition transition = TransitionArg(state.range(0));
  TransitionRenderer renderer;
  Frame target(size.width, size.height);
  pages.old.CopyTo(target.View());
  int frame = kPlaybackFrames;
  uint64_t seed = 0;
  for (auto _ : state) {
    if (frame == kPlaybackFrames) {
      // The page view hands the page it leaves over without a copy.
      state.PauseTiming();
      ComposedPage leaving = pages.old;
      state.ResumeTiming();
      if (!renderer.Start(std::move(leaving), pages.fresh, transition, ++seed)) {
        state.SkipWithError("transition did not start");
        return;
      }
      frame = 0;
    }
    ++frame;
    renderer.RenderFrame(double(frame) / (kPlaybackFrames + 1), target.View(), frame > 1);
    benchmark::ClobberMemory();
  }
  state.SetLabel(Label(state.range(0), size));
}

// Baseline: one frame's bytes copied.
void BM_FrameCopy(benchmark::State& state) {
  const Size size = SizeArg(state.range(0));
  const Pages pages(size);
  Frame target(size.width, size.height);
  const auto bytes = static_cast<size_t>(size.width) * size.height * 4;
  for (auto _ : state) {
    std::memcpy(target.Row(0), pages.old.Picture().Row(0), bytes);
    benchmark::ClobberMemory();
  }
  state.SetLabel(SizeName(size));
}

// Baseline: a 50 % blend of two frames in a plain byte loop.
void BM_HalfBlend(benchmark::State& state) {
  const Size size = SizeArg(state.range(0));
  const Pages pages(size);
  Frame target(size.width, size.height);
  const auto count = static_cast<size_t>(size.width) * size.height * 4;
  for (auto _ : state) {
    const auto* from = reinterpret_cast<const uint8_t*>(pages.old.Picture().Row(0));
    const auto* to = reinterpret_cast<const uint8_t*>(pages.fresh.Picture().Row(0));
    auto* out = reinterpret_cast<uint8_t*>(target.Row(0));
    for (size_t i = 0; i < count; ++i) out[i] = static_cast<uint8_t>((from[i] + to[i] + 1) >> 1);
    benchmark::ClobberMemory();
  }
  state.SetLabel(SizeName(size));
}

void EveryTransitionAndSize(benchmark::internal::Benchmark* bench) {
  for (int64_t size = 0; size < std::ssize(kSizes); ++size)
    for (int64_t transition = 0; transition < kTransitionCount; ++transition)
      bench->Args({transition, size});
}

BENCHMARK(BM_FrameCopy)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HalfBlend)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreshFrame)->Apply(EveryTransitionAndSize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaybackFrame)
    ->Apply(EveryTransitionAndSize)
    ->Iterations(kPlaybackFrames)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
