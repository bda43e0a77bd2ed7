#pragma once
// What the slideshow window's core asks of its platform: the window, the
// page view inside it, the mouse, and the message loop. Windows answers with
// a Win32 window and the web browser control, Linux with a Qt window and its
// own page view.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "protocol/ScreenSaver.h"

namespace brisander {

// What happens to the show's window, in the show's own terms. Each
// platform makes these from its own input and window events; an event that
// is none of these never reaches the show.
enum class ShowEvent {
  kKeyDown,          // a key went down (any key, system keys too)
  kKeyUp,            // a key went up
  kButtonDown,       // the left, right or middle mouse button went down
  kButtonUp,         // a mouse button went up
  kWheel,            // the mouse wheel turned
  kMouseMoved,       // the pointer moved (CursorPos says where it is now)
  kActivated,        // the window got the activation (or the keyboard)
  kDeactivated,      // the window lost it
  kCloseRequest,     // the window system or the user asks the window to close
  kMinimizeCommand,  // the system command to minimize the window
};

// The page of the current slide for a monitor of that size.
using PageForSize = std::function<std::string(int32_t width, int32_t height)>;

struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
};

class SlideshowPlatform {
 public:
  virtual ~SlideshowPlatform() = default;

  // The window.
  virtual int32_t WindowWidth() = 0;
  virtual int32_t WindowHeight() = 0;
  // Window state maximized: the whole screen, panels and taskbar included.
  virtual void Maximize() = 0;
  virtual void SetWindowBounds(int32_t left, int32_t top, int32_t width, int32_t height) = 0;
  // The window rectangle of ParentWindow; nothing when it names no window.
  virtual std::optional<TRect> ParentWindowRect() = 0;
  // The application shows no taskbar button and no task-switcher entry.
  virtual void HideTaskbarEntry() = 0;
  virtual void HideWindow() = 0;
  // The form's Close: the modal show ends and raises the close event
  // (FormClose) once the event in progress has been handled.
  virtual void RequestClose() = 0;

  // The mouse.
  virtual TPoint CursorPos() = 0;
  virtual void SetCapture() = 0;
  virtual void ReleaseCapture() = 0;

  // The page view (the web browser control on Windows), and the size of
  // its scroll bars' arrows: the width of a horizontal bar's arrow and the
  // height of a vertical bar's.
  virtual int32_t ScrollArrowWidth() = 0;
  virtual int32_t ScrollArrowHeight() = 0;
  virtual void SetPageViewLeft(int32_t left) = 0;
  // Places the page view and shows it. Until then it is hidden, so that
  // nothing of its frame is on screen before it is placed.
  virtual void SetPageViewBounds(int32_t left, int32_t top, int32_t width, int32_t height) = 0;
  virtual int32_t PageViewClientWidth() = 0;
  virtual void SetPageViewClientWidth(int32_t width) = 0;
  // Shows the page file. A full-screen show with more than one monitor
  // shows, on every monitor but the one of its window, the page that
  // `pageForSize` makes for that monitor's size (it names the same picture
  // file beside the page file), with the same transition, at the same
  // moment. The platform may keep `pageForSize` until the next navigation,
  // for a monitor that comes or changes meanwhile. Raises an AppError when
  // the navigation fails.
  virtual void Navigate(const std::string& path, const PageForSize& pageForSize) = 0;

  // The message loop.
  virtual void ProcessMessages() = 0;
  virtual void StopTimer() = 0;
  virtual void PostQuit() = 0;
  // The standard error box with this text (its "." rule already applied).
  virtual void ShowError(const std::string& text) = 0;
};

}  // namespace brisander
