// Our page view on Windows: where it draws the page, its frame and its
// scroll-bar strips, and how its client width follows the show's window.

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>

#include "fakes/FakeRegistry.h"
#include "slideshow/BrowserSettingsGuard.h"
#include "win32/slideshow/PageViewWindow.h"

namespace brisander {
namespace {

namespace fs = std::filesystem;

constexpr COLORREF kFrame = RGB(0x80, 0x80, 0x80);
constexpr COLORREF kStrip = RGB(0xD4, 0xD0, 0xC8);
// Red is the test page's background, so any pixel of the page area should read as kRed.
constexpr COLORREF kRed = RGB(0xFF, 0x00, 0x00);

class PageViewWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    parent_ = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                              nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(parent_, nullptr);
    // With transitions off, Navigate shows the page without a transition in between.
    registry_.Put(kBrowserMainKey, kPageTransitionsValueName, DwordValue(0));
    page_ = fs::temp_directory_path() / "brisander-page-view-test.htm";
    std::ofstream(page_, std::ios::binary) << "<html><body bgcolor=\"#FF0000\"></body></html>";
  }
  void TearDown() override {
    DestroyWindow(parent_);
    fs::remove(page_);
  }

  // Handles what is queued, paints included.
  static void Settle() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }

  static COLORREF PixelAt(HWND window, int x, int y) {
    HDC dc = GetDC(window);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return colour;
  }

  HWND parent_ = nullptr;
  FakeRegistry registry_;
  fs::path page_;
};

TEST_F(PageViewWindowTest, DrawsThePageInsideItsFrameAndStrips) {
  const int width = 200, height = 150;
  PageViewWindow view(parent_, RECT{10, 20, 10 + width, 20 + height}, registry_);
  view.Show();
  view.Navigate(page_.string());
  Settle();
  const int stripWidth = GetSystemMetrics(SM_CXHSCROLL);
  const int stripHeight = GetSystemMetrics(SM_CYVSCROLL);
  const HWND window = view.Handle();

  struct Case {
    const char* where;
    int x, y;
    COLORREF expected;
  };
  // The page begins at (2, 2) inside the frame. Its bottom-right pixel lies inside the frame and
  // to the left of and above the strips, for example at x = 197 - stripWidth for width 200.
  const Case cases[] = {
      {"frame, top left", 0, 0, kFrame},
      {"frame, bottom right", width - 1, height - 1, kFrame},
      {"page, top left", 2, 2, kRed},
      {"page, bottom right", width - 3 - stripWidth, height - 3 - stripHeight, kRed},
      {"right strip", width - 3, 10, kStrip},
      {"bottom strip", 10, height - 3, kStrip},
  };
  for (const Case& c : cases) EXPECT_EQ(PixelAt(window, c.x, c.y), c.expected) << c.where;
}

TEST_F(PageViewWindowTest, ClientWidthIsInsideTheFrame) {
  // The rect is 220 x 172, and the client width is 4 less, 216. SetClientWidth(700) keeps the left
  // edge at -2 and makes the window 704 wide.
  PageViewWindow view(parent_, RECT{-2, -2, 218, 170}, registry_);
  view.Show();
  EXPECT_EQ(view.ClientWidth(), 216);
  view.SetClientWidth(700);
  EXPECT_EQ(view.ClientWidth(), 700);
  EXPECT_EQ(view.Bounds().left, -2);
  EXPECT_EQ(view.Bounds().right, -2 + 704);
  RECT placed;
  GetWindowRect(view.Handle(), &placed);
  EXPECT_EQ(placed.right - placed.left, 704);
}

}  // namespace
}  // namespace brisander
