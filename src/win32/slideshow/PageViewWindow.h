#pragma once
// Our page view on Windows: a child window that shows the slideshow's page
// files and plays the exit transition of the page it leaves, in the place
// of the web browser control. Like that control it has a 2-pixel frame and
// a scroll-bar strip on its right and bottom, which the show's window keeps
// out of sight by placing the view beyond its edges.
//
// Frames are written a band of rows at a time into a small DIB section,
// and each band's changed part is sent to the window as soon as it is
// written: the window holds the frame, and no frame of the page area's
// size is kept beside it (the system keeps one already). A repaint draws
// the page area afresh. A FramePacer beats at the display's rate while a
// transition plays.

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "base/Registry.h"
#include "base/WinHolders.h"
#include "pageview/PageViewModel.h"
#include "pageview/ViewChrome.h"
#include "win32/slideshow/FramePacer.h"
#include "win32/slideshow/PageDisplay.h"

namespace brisander {

class PageViewWindow final : public PageDisplay {
 public:
  PageViewWindow(HWND parent, const RECT& bounds,
                 RegistryBackend& registry = CurrentUserRegistry());
  ~PageViewWindow() override;
  PageViewWindow(const PageViewWindow&) = delete;
  PageViewWindow& operator=(const PageViewWindow&) = delete;

  // PageDisplay
  void Show() override { ShowWindow(window_.get(), SW_SHOWNA); }
  const RECT& Bounds() const override { return bounds_; }
  void SetBounds(const RECT& bounds) override;
  int32_t ClientWidth() const override;
  void SetClientWidth(int32_t width) override;
  // Reads the page and its picture afresh, holding neither open, plays the
  // navigation sound and, while "Page_Transitions" is on, the exit
  // transition of the page left. Never throws.
  void Navigate(const std::string& path) override;
  // As Navigate, with the page's text given for the page file. Plays no
  // navigation sound: it shows the page of another monitor.
  void NavigateToText(const std::string& text, const std::string& pageFile);

  HWND Handle() const { return window_.get(); }

 private:
  // A top-down 32-bit DIB section selected into a memory device context:
  // one band of the page area's rows.
  class Surface {
   public:
    // Nothing usable (no View().top) when the system refuses the memory.
    Surface(int32_t width, int32_t height);
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    HDC Context() const { return context_.get(); }
    FrameView View() const { return view_; }

   private:
    FrameView view_;
    UniqueMemoryDc context_;
    UniqueBitmap bitmap_;
    SelectedObject selection_;  // released before the bitmap and the context
  };

  LRESULT Procedure(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
  // The rectangle, in the view's client coordinates, in which pages show.
  RECT PageArea() const;
  // Fits the model and the surface to the page area.
  void FitPageArea();
  // Writes the frame of this moment band by band and sends what it changed
  // to the window; the pacer stops once the transition has ended.
  void ShowFrame();
  // Sends what a band wrote to the window's device context.
  void SendBand(HDC window, const FrameBand& band, const ChangedRegion& written) const;
  void Paint();

  RegistryBackend& registry_;
  RECT bounds_;
  UniqueWindow window_;
  PageViewModel model_;
  std::unique_ptr<Surface> band_;
  // The window still shows the frame that the model wrote last.
  bool windowHoldsLastFrame_ = false;
  std::unique_ptr<FramePacer> pacer_;
};

}  // namespace brisander
