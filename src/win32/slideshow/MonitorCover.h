#pragma once
// A window over one monitor other than the show's own: black, above
// everything, never active, with a page view of its own that shows the
// show's slide fitted to the monitor. Its input goes to the show.

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/WinHolders.h"
#include "slideshow/SlideshowPlatform.h"
#include "win32/slideshow/PageViewWindow.h"

namespace brisander {

class MonitorCover {
 public:
  using EventSink = std::function<void(ShowEvent)>;

  // `owner` keeps it off the taskbar and above the desktop with the show.
  MonitorCover(HWND owner, const RECT& monitor, EventSink sink);
  MonitorCover(const MonitorCover&) = delete;
  MonitorCover& operator=(const MonitorCover&) = delete;

  void Show() { ShowWindow(window_.get(), SW_SHOWNA); }
  void Hide() { ShowWindow(window_.get(), SW_HIDE); }
  // Shows the page made for this monitor's size.
  void ShowPage(const PageForSize& pageForSize, const std::string& pageFile);

 private:
  LRESULT Procedure(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

  const RECT monitor_;
  EventSink sink_;
  UniqueWindow window_;
  std::unique_ptr<PageViewWindow> pageView_;
};

// The rectangles of every monitor but the primary one.
std::vector<RECT> OtherMonitors();

}  // namespace brisander
