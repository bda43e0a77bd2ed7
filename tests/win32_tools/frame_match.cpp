// Test helper, run under Wine: finds the moment of a page transition that a
// screenshot shows, by rendering the transition with the shared renderer.
//   frame_match PAGE PICTURE SCREEN WIDTH HEIGHT
// PAGE is a picture page, PICTURE the photo file it names, SCREEN the
// screen's top-left WIDTH x HEIGHT pixels as raw 8-bit RGB. The transition
// is the page's exit transition, played from a black page (the blank page)
// to PAGE at WIDTH x HEIGHT. Prints the progress whose frame differs least
// from the screenshot and the share of pixels that differ in it:
//   0.4810 0.000012
// Exit code 1 on bad input or when the page carries no transition.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "pageview/Frame.h"
#include "pageview/PageImage.h"
#include "pageview/PageParser.h"
#include "pageview/TransitionRenderer.h"

namespace {

using namespace brisander;

// A channel may differ by this much: the screen's depth may round.
constexpr int kChannelTolerance = 2;

std::string ReadFile(const char* path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

double MismatchShare(const Frame& frame, const std::string& screen) {
  const auto* rgb = reinterpret_cast<const uint8_t*>(screen.data());
  std::size_t differing = 0;
  for (int32_t y = 0; y < frame.Height(); ++y) {
    const uint32_t* row = frame.Row(y);
    for (int32_t x = 0; x < frame.Width(); ++x, rgb += 3) {
      const uint32_t pixel = row[x];
      const int red = (pixel >> 16) & 0xFF, green = (pixel >> 8) & 0xFF, blue = pixel & 0xFF;
      if (std::abs(red - rgb[0]) > kChannelTolerance ||
          std::abs(green - rgb[1]) > kChannelTolerance ||
          std::abs(blue - rgb[2]) > kChannelTolerance)
        ++differing;
    }
  }
  return double(differing) / (double(frame.Width()) * frame.Height());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) return 1;
  const int32_t width = std::atoi(argv[4]);
  const int32_t height = std::atoi(argv[5]);
  const std::string screen = ReadFile(argv[3]);
  if (width <= 0 || height <= 0 || screen.size() != std::size_t(width) * height * 3) return 1;

  const PageLayout layout = ParsePage(ReadFile(argv[1]));
  const std::string jpeg = ReadFile(argv[2]);
  const ComposedPage page = ComposePageImage(
      layout, {reinterpret_cast<const uint8_t*>(jpeg.data()), jpeg.size()}, width, height);
  TransitionRenderer renderer;
  if (!renderer.Start(ComposedPage(width, height, 0xFF000000u), page, layout.exitTransition, 0))
    return 1;

  Frame frame(width, height);
  double bestProgress = 0.0, bestShare = 2.0;
  const auto scan = [&](double from, double to, int steps) {
    for (int step = 0; step <= steps; ++step) {
      const double progress = std::min(1.0, std::max(0.0, from + (to - from) * step / steps));
      renderer.RenderFrame(progress, frame.View(), false);
      const double share = MismatchShare(frame, screen);
      if (share < bestShare) bestShare = share, bestProgress = progress;
    }
  };
  scan(0.0, 1.0, 100);
  scan(bestProgress - 0.01, bestProgress + 0.01, 100);
  std::printf("%.4f %.6f\n", bestProgress, bestShare);
  return 0;
}
