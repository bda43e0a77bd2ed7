/*
 * Covers each monitor but the primary one with a topmost black popup, owned by the show's window
 * and never activated, holding a PageViewWindow whose frame and scroll-bar strips lie outside the
 * popup. OtherMonitors collects the rectangles through EnumDisplayMonitors. The window procedure
 * hands input it recognises as a show event to the sink and leaves activation to the show's
 * window.
 */
#include "win32/slideshow/MonitorCover.h"

#include <vector>

#include "win32/WindowProcThunk.h"
#include "win32/slideshow/ShowEvents.h"

namespace brisander {
namespace {

constexpr wchar_t kClassName[] = L"BrisanderMonitorCover";

// Returns TRUE in every case, so enumeration goes on past a monitor whose information cannot be
// read.
BOOL CALLBACK AddOtherMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (GetMonitorInfoW(monitor, &info) && !(info.dwFlags & MONITORINFOF_PRIMARY))
    reinterpret_cast<std::vector<RECT>*>(data)->push_back(info.rcMonitor);
  return TRUE;
}

}  // namespace

std::vector<RECT> OtherMonitors() {
  std::vector<RECT> monitors;
  EnumDisplayMonitors(nullptr, nullptr, AddOtherMonitor, reinterpret_cast<LPARAM>(&monitors));
  return monitors;
}

MonitorCover::MonitorCover(HWND owner, const RECT& monitor, EventSink sink)
    : monitor_(monitor), sink_(std::move(sink)) {
  WNDCLASSW windowClass{};
  // The class is registered only when it is not found, so the first cover registers it and later
  // ones reuse it.
  if (!GetClassInfoW(GetModuleHandleW(nullptr), kClassName, &windowClass)) {
    windowClass.lpfnWndProc = WindowProcThunk<MonitorCover, &MonitorCover::Procedure>;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = kClassName;
    RegisterClassW(&windowClass);
  }
  // E.g. a 1920×1080 monitor with 17-pixel scroll arrows gives a view from (-2, -2) to (1939,
  // 1099), so its edges and strips fall outside the cover.
  const int width = monitor.right - monitor.left;
  const int height = monitor.bottom - monitor.top;
  window_.reset(CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kClassName, L"",
                                WS_POPUP | WS_CLIPCHILDREN, monitor.left, monitor.top, width,
                                height, owner, nullptr, GetModuleHandleW(nullptr), this));
  // The page view as the show places its own: its frame and scroll-bar
  // strips beyond the edges.
  pageView_ = std::make_unique<PageViewWindow>(
      window_.get(), RECT{-2, -2, GetSystemMetrics(SM_CXHSCROLL) + width + 2,
                          GetSystemMetrics(SM_CYVSCROLL) + height + 2});
}

void MonitorCover::ShowPage(const PageForSize& pageForSize, const std::string& pageFile) {
  pageView_->Show();
  pageView_->NavigateToText(
      pageForSize(monitor_.right - monitor_.left, monitor_.bottom - monitor_.top), pageFile);
}

LRESULT MonitorCover::Procedure(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The holder lets go of the handle the system is already destroying, so it is not destroyed a
  // second time.
  if (msg == WM_NCDESTROY) window_.release();
  // A click must not make the cover active: the show keeps the activation.
  if (msg == WM_MOUSEACTIVATE) return MA_NOACTIVATE;
  // Activation is the show's window's alone; input anywhere is the show's.
  const auto event = ShowEventOf(msg, wParam);
  // Activation events fall through to DefWindowProcW; every other recognised event goes to the
  // sink and is consumed here.
  if (event && *event != ShowEvent::kActivated && *event != ShowEvent::kDeactivated) {
    sink_(*event);
    return 0;
  }
  return DefWindowProcW(window, msg, wParam, lParam);
}

}  // namespace brisander
