#pragma once
// The show's events as Win32 messages bring them. A message that is none of
// them goes the window's own way without reaching the show.

#include <windows.h>

#include <optional>

#include "slideshow/SlideshowPlatform.h"

namespace brisander {

inline std::optional<ShowEvent> ShowEventOf(UINT msg, WPARAM wParam) {
  switch (msg) {
    case WM_ACTIVATE:
    case WM_ACTIVATEAPP:
    case WM_NCACTIVATE:
      // The low word tells; WM_ACTIVATE's high word says "minimized".
      return (wParam & 0xFFFF) != 0 ? ShowEvent::kActivated : ShowEvent::kDeactivated;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      return ShowEvent::kKeyDown;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      return ShowEvent::kKeyUp;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      return ShowEvent::kButtonDown;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      return ShowEvent::kButtonUp;
    case WM_MOUSEWHEEL:
      return ShowEvent::kWheel;
    case WM_MOUSEMOVE:
      return ShowEvent::kMouseMoved;
    case WM_CLOSE:
      return ShowEvent::kCloseRequest;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_MINIMIZE) return ShowEvent::kMinimizeCommand;
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

}  // namespace brisander
