#pragma once
// What the show's window asks of the child that shows its pages: the web
// browser control (BrowserHost) or our own page view (PageViewWindow).
// Bounds are in the show window's client coordinates and may reach beyond
// its edges.

#include <windows.h>

#include <cstdint>
#include <string>

namespace brisander {

class PageDisplay {
 public:
  virtual ~PageDisplay() = default;

  // Shows the display. It is hidden until then, so that nothing of its
  // frame is on screen before the show has placed it.
  virtual void Show() = 0;
  virtual const RECT& Bounds() const = 0;
  virtual void SetBounds(const RECT& bounds) = 0;
  // The width inside the display's own frame.
  virtual int32_t ClientWidth() const = 0;
  virtual void SetClientWidth(int32_t width) = 0;
  // Shows the page file at that path. Raises an AppError
  // when the navigation fails.
  virtual void Navigate(const std::string& path) = 0;
};

}  // namespace brisander
