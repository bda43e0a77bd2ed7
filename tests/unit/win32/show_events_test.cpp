// The show's events as Win32 messages bring them.

#include "win32/slideshow/ShowEvents.h"

#include <gtest/gtest.h>

namespace brisander {
namespace {

// 0x10000 has WA_INACTIVE in its low word and the minimized flag in its high word, and it must
// still read as deactivation.
TEST(ShowEventsTest, EachMessageBringsItsEventOrNone) {
  struct Case {
    UINT msg;
    WPARAM wParam;
    std::optional<ShowEvent> event;
  };
  // SC_MINIMIZE | 2 sets one of the low four bits that Windows uses internally in WM_SYSCOMMAND,
  // and the minimize command must still be seen. Other system commands bring no event.
  const Case cases[] = {
      {WM_ACTIVATE, WA_INACTIVE, ShowEvent::kDeactivated},
      {WM_ACTIVATE, WA_ACTIVE, ShowEvent::kActivated},
      {WM_ACTIVATE, 0x10000, ShowEvent::kDeactivated},  // inactive and minimized
      {WM_ACTIVATEAPP, 0, ShowEvent::kDeactivated},
      {WM_ACTIVATEAPP, 1, ShowEvent::kActivated},
      {WM_NCACTIVATE, 0, ShowEvent::kDeactivated},
      {WM_NCACTIVATE, 1, ShowEvent::kActivated},
      {WM_KEYDOWN, 0, ShowEvent::kKeyDown},
      {WM_SYSKEYDOWN, 0, ShowEvent::kKeyDown},
      {WM_KEYUP, 0, ShowEvent::kKeyUp},
      {WM_SYSKEYUP, 0, ShowEvent::kKeyUp},
      {WM_LBUTTONDOWN, 0, ShowEvent::kButtonDown},
      {WM_RBUTTONDOWN, 0, ShowEvent::kButtonDown},
      {WM_MBUTTONDOWN, 0, ShowEvent::kButtonDown},
      {WM_LBUTTONUP, 0, ShowEvent::kButtonUp},
      {WM_RBUTTONUP, 0, ShowEvent::kButtonUp},
      {WM_MOUSEWHEEL, 0, ShowEvent::kWheel},
      {WM_MOUSEMOVE, 0, ShowEvent::kMouseMoved},
      {WM_CLOSE, 0, ShowEvent::kCloseRequest},
      {WM_SYSCOMMAND, SC_MINIMIZE, ShowEvent::kMinimizeCommand},
      {WM_SYSCOMMAND, SC_MINIMIZE | 2, ShowEvent::kMinimizeCommand},
      {WM_SYSCOMMAND, SC_CLOSE, std::nullopt},
      {WM_LBUTTONDBLCLK, 0, std::nullopt},
      {WM_XBUTTONDOWN, 0, std::nullopt},
      {WM_CHAR, 0, std::nullopt},
      {WM_TIMER, 1, std::nullopt},
  };
  for (const auto& c : cases) {
    // Prints the message and wParam as numbers, since several cases share a message.
    SCOPED_TRACE(testing::Message() << "message " << c.msg << ", wParam " << c.wParam);
    EXPECT_EQ(ShowEventOf(c.msg, c.wParam), c.event);
  }
}

}  // namespace
}  // namespace brisander
