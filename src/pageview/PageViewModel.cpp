/*
 * Turns a page file into what the presenter shows. Navigation reads the text and the picture,
 * composes the page at the current size, and hands the leaving picture and the new page to the
 * renderer. RenderFrame starts the clock at the first frame's time and draws transition frames
 * until progress reaches 1. It then copies the composed page once. shown_ records what the target
 * holds, so a repeated call with nothing new writes nothing. Resize and navigation stop any
 * transition before page_ is replaced.
 */
#include "pageview/PageViewModel.h"

#include <exception>
#include <utility>

#include "base/AppError.h"
#include "base/FileContents.h"

namespace brisander {

void PageViewModel::Resize(int32_t width, int32_t height) {
  // The same size changes nothing, so a running transition keeps going.
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  // The renderer's Start stores a pointer to page_, so it is stopped before page_ is replaced at
  // the new size.
  FinishTransition();
  ComposePage();
}

void PageViewModel::Navigate(const std::string& path, bool transitionsOn, uint64_t seed) {
  std::optional<std::string> text;
  try {
    text = ReadWholeFile(path);
  } catch (const std::exception&) {
    // No memory for the file: as unreadable.
  }
  NavigateToText(text, path, transitionsOn, seed);
}

void PageViewModel::NavigateToText(const std::optional<std::string>& text,
                                   const std::string& pageFile, bool transitionsOn, uint64_t seed) {
  // Copied before layout_ is reset below: the transition played belongs to the page being left,
  // not the page arriving.
  const PageTransition exit = layout_.exitTransition;
  // The next transition starts from what the last frame showed.
  ComposedPage leaving;
  // Partway through a transition, the frame at its last progress is drawn afresh. The next
  // transition then starts from what is on screen.
  if (renderer_.Active()) {
    Frame frame(width_, height_);
    renderer_.RenderFrame(renderer_.LastProgress(), frame.View(), false);
    leaving = ComposedPage(std::move(frame));
  } else {
    leaving = std::move(page_);
  }
  FinishTransition();

  // Reset first, so a page that cannot be read, or a failed read, keeps the defaults: black, with
  // no picture.
  layout_ = PageLayout{};
  pictureJpeg_.clear();
  try {
    if (text) {
      layout_ = ParsePage(*text);
      if (!layout_.picturePath.empty()) {
        if (auto jpeg = ReadWholeFile(ResolveBesideFile(pageFile, layout_.picturePath)))
          pictureJpeg_ = std::move(*jpeg);
      }
    }
  } catch (const std::exception&) {
    // No memory for the file: as unreadable.
  }
  // Taken before ComposePage sets shown_ to kNothing. If the target held any frame, it holds what
  // becomes the transition's frame at progress 0.
  const bool targetHoldsLeaving = shown_ != Shown::kNothing;
  ComposePage();

  // Start refuses an empty or differently sized leaving page, no transition kind, or a pattern out
  // of range. The new page is then shown at once.
  if (transitionsOn && exit.durationSeconds > 0 &&
      renderer_.Start(std::move(leaving), page_, exit, seed)) {
    pendingDuration_ = exit.durationSeconds;
    // The target holds the old page of the transition, its frame at 0.
    if (targetHoldsLeaving) shown_ = Shown::kTransition;
  }
}

ChangedRegion PageViewModel::RenderFrame(PageClock::time_point now, const FrameView& target,
                                         bool targetHoldsLastFrame) {
  if (target.height != height_) return {};
  ChangedRegion changed;
  RenderFrame(
      now,
      BandedTarget{target, [&](const FrameBand&, const ChangedRegion& written) { changed = written; }},
      targetHoldsLastFrame);
  return changed;
}

void PageViewModel::RenderFrame(PageClock::time_point now, const BandedTarget& target,
                                bool targetHoldsLastFrame) {
  if (target.buffer.width != width_ || target.buffer.height <= 0 || page_.Empty()) return;
  if (!targetHoldsLastFrame) shown_ = Shown::kNothing;
  if (pendingDuration_ > 0.0) {
    // The clock starts with this frame's time. With a 2-second transition, a call 2.5 s later
    // gives progress 1, which ends it.
    clock_.Start(pendingDuration_, now);
    pendingDuration_ = 0.0;
  }
  if (clock_.Running()) {
    const double progress = clock_.Progress(now);
    if (progress < 1.0) {
      renderer_.RenderFrame(progress, target, shown_ == Shown::kTransition);
      shown_ = Shown::kTransition;
      return;
    }
    FinishTransition();
  }
  // The page is already on the target, so nothing is written and no region is reported.
  if (shown_ == Shown::kPage) return;
  WriteInBands(target, height_, [&](const FrameBand& band) {
    page_.CopyRows(band);
    return ChangedRegion{{0, band.first, width_, band.view.height}};
  });
  shown_ = Shown::kPage;
}

void PageViewModel::ComposePage() {
  const auto* bytes = reinterpret_cast<const uint8_t*>(pictureJpeg_.data());
  page_ = ComposePageImage(layout_, {bytes, pictureJpeg_.size()}, width_, height_);
  // The target no longer holds this page, so the next RenderFrame writes it whole.
  shown_ = Shown::kNothing;
}

void PageViewModel::FinishTransition() {
  pendingDuration_ = 0.0;
  clock_.Stop();
  renderer_.Stop();
}

}  // namespace brisander
