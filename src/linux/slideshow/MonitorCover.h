#pragma once
// A window over one monitor other than the show's own: black, above
// everything, with a page view of its own that shows the show's slide
// fitted to the monitor. Its input goes to the show.

#include <QWidget>
#include <functional>
#include <string>

#include "base/Registry.h"
#include "slideshow/SlideshowPlatform.h"

namespace brisander {

class PageView;

class MonitorCover : public QWidget {
 public:
  using EventSink = std::function<void(ShowEvent)>;

  MonitorCover(const QRect& monitor, RegistryBackend& registry, EventSink sink);

  // Shows the page made for this monitor's size.
  void ShowPage(const PageForSize& pageForSize, const std::string& pageFile);

 protected:
  bool event(QEvent* event) override;

 private:
  PageView* pageView_;
  EventSink sink_;
};

}  // namespace brisander
