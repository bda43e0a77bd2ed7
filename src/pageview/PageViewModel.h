#pragma once
// The page view without its window: what a presenter on either platform
// drives. It reads the slideshow's page files the way the web browser
// control renders them, holds the page at its shown size, and plays the
// exit transition of the page it leaves. The presenter owns the pixels on
// screen and asks for the frame of a moment; it gets back only what changed.

#include <cstdint>
#include <optional>
#include <string>

#include "pageview/Frame.h"
#include "pageview/PageImage.h"
#include "pageview/PageParser.h"
#include "pageview/TransitionClock.h"
#include "pageview/TransitionRenderer.h"

namespace brisander {

class PageViewModel {
 public:
  // The size of the page area; a new size composes the page again and ends
  // a running transition.
  void Resize(int32_t width, int32_t height);
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }

  // Shows the page file at path, reading it and its picture afresh and
  // holding neither open; a page that cannot be read shows black. With
  // `transitionsOn` it plays the exit transition of the page left, from
  // what the last frame showed (also a frame of a transition still
  // running); `seed` makes the random choices. The transition's time starts
  // with its first frame, so reading and composing the page costs none of
  // it. Never throws.
  void Navigate(const std::string& path, bool transitionsOn, uint64_t seed);
  // As Navigate, with the page's text (nothing: unreadable) given for the
  // page file; its picture is read beside that file.
  void NavigateToText(const std::optional<std::string>& text, const std::string& pageFile,
                      bool transitionsOn, uint64_t seed);

  bool TransitionRunning() const { return clock_.Running() || pendingDuration_ > 0.0; }
  // Writes what shows at `now` into target, which has the page area's size,
  // and returns the part written. With `targetHoldsLastFrame` the target
  // still holds what the last call wrote into it, and only what changed
  // since is written (possibly nothing). Ends a transition whose time is up.
  ChangedRegion RenderFrame(PageClock::time_point now, const FrameView& target,
                            bool targetHoldsLastFrame);
  // As above, a band of rows at a time (see BandedTarget), into a buffer
  // of the page area's width: a presenter that sends each band on as it is
  // written needs no frame of its own.
  void RenderFrame(PageClock::time_point now, const BandedTarget& target,
                   bool targetHoldsLastFrame);

  // The page shown (once a transition ends), at the page area's size.
  const ComposedPage& Page() const { return page_; }
  const PageLayout& Layout() const { return layout_; }
  // The transition played or last played.
  const TransitionRenderer& Renderer() const { return renderer_; }

 private:
  void ComposePage();
  void FinishTransition();

  int32_t width_ = 0;
  int32_t height_ = 0;
  PageLayout layout_;
  std::string pictureJpeg_;  // the photo's file, from navigation to composition
  ComposedPage page_;
  TransitionRenderer renderer_;
  TransitionClock clock_;
  double pendingDuration_ = 0.0;  // seconds of a transition not drawn yet
  // What the last RenderFrame wrote: the page whole, a transition frame, or
  // nothing yet since the page or the size changed.
  enum class Shown { kNothing, kPage, kTransition } shown_ = Shown::kNothing;
};

}  // namespace brisander
