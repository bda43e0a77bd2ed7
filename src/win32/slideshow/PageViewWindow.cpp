#include "win32/slideshow/PageViewWindow.h"

#include <algorithm>
#include <random>

#include "slideshow/BrowserSettingsGuard.h"
#include "win32/WindowProcThunk.h"
#include "win32/slideshow/NavigationSound.h"

namespace brisander {
namespace {

constexpr char kClassName[] = "BrisanderPageView";
constexpr UINT kFrameBeat = WM_APP + 1;
// The regions of more rectangles than this are sent as their bounding box:
// a dissolve turns hundreds of small cells per frame.
constexpr std::size_t kMaxInvalidRects = 64;

constexpr COLORREF ColourRef(uint32_t rgb) { return RGB(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF); }
constexpr COLORREF kFrameColour = ColourRef(kPageViewFrameColour);
constexpr COLORREF kScrollBarColour = ColourRef(kScrollBarStripColour);

void RegisterClassOnce(WNDPROC procedure) {
  WNDCLASSA windowClass{};
  if (GetClassInfoA(GetModuleHandleA(nullptr), kClassName, &windowClass)) return;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = kClassName;
  RegisterClassA(&windowClass);
}

void FillColour(HDC context, const RECT& rect, COLORREF colour) {
  SetBkColor(context, colour);
  ExtTextOutA(context, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

BITMAPINFO TopDownInfo(int32_t width, int32_t height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

uint64_t RandomSeed() {
  static std::random_device device;
  return (uint64_t{device()} << 32) | device();
}

}  // namespace

PageViewWindow::Surface::Surface(int32_t width, int32_t height)
    : context_(CreateCompatibleDC(nullptr)),
      bitmap_([&] {
        const BITMAPINFO info = TopDownInfo(width, height);
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (bitmap) view_ = {static_cast<uint8_t*>(bits), width, height, std::ptrdiff_t{width} * 4};
        return bitmap;
      }()),
      selection_(context_.get(), bitmap_.get()) {
  if (!context_) view_ = {};
}

PageViewWindow::PageViewWindow(HWND parent, const RECT& bounds, RegistryBackend& registry)
    : registry_(registry), bounds_(bounds) {
  RegisterClassOnce(WindowProcThunk<PageViewWindow, &PageViewWindow::Procedure>);
  window_.reset(CreateWindowExA(0, kClassName, "", WS_CHILD | WS_CLIPSIBLINGS, bounds.left,
                                bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top,
                                parent, nullptr, GetModuleHandleA(nullptr), this));
  pacer_ = std::make_unique<FramePacer>(window_.get(), kFrameBeat);
  FitPageArea();
}

PageViewWindow::~PageViewWindow() {
  pacer_.reset();
  window_.reset();
}

LRESULT PageViewWindow::Procedure(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case kFrameBeat:
      pacer_->BeatTaken();
      ShowFrame();
      return 0;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // every pixel is painted
    case WM_NCHITTEST:
      // The mouse belongs to the show's window, which watches it.
      return HTTRANSPARENT;
    case WM_CONTEXTMENU:
      return 0;  // the pages show no menu
    case WM_NCDESTROY:
      window_.release();  // gone with the show's window
      return DefWindowProcA(window, msg, wParam, lParam);
    default:
      return DefWindowProcA(window, msg, wParam, lParam);
  }
}

RECT PageViewWindow::PageArea() const {
  // The strips are as wide as the show's window reckons them when it
  // places the view: the arrow sizes of the two scroll bars.
  const PixelRect area = PageAreaOf(bounds_.right - bounds_.left, bounds_.bottom - bounds_.top,
                                    GetSystemMetrics(SM_CXHSCROLL), GetSystemMetrics(SM_CYVSCROLL));
  return {area.x, area.y, area.x + area.width, area.y + area.height};
}

void PageViewWindow::SetBounds(const RECT& bounds) {
  bounds_ = bounds;
  MoveWindow(window_.get(), bounds.left, bounds.top, bounds.right - bounds.left,
             bounds.bottom - bounds.top, TRUE);
  FitPageArea();
}

int32_t PageViewWindow::ClientWidth() const {
  return bounds_.right - bounds_.left - 2 * kPageViewFrame;
}

void PageViewWindow::SetClientWidth(int32_t width) {
  RECT bounds = bounds_;
  bounds.right = bounds.left + width + 2 * kPageViewFrame;
  SetBounds(bounds);
}

void PageViewWindow::FitPageArea() {
  const RECT area = PageArea();
  const int32_t width = area.right - area.left;
  const int32_t height = area.bottom - area.top;
  if (surface_ && model_.Width() == width && model_.Height() == height) return;
  pacer_->Stop();
  model_.Resize(width, height);
  surface_.reset();
  surfaceHoldsLastFrame_ = false;
  if (width > 0 && height > 0) surface_ = std::make_unique<Surface>(width, height);
  ShowFrame();
}

void PageViewWindow::Navigate(const std::string& path) {
  const bool transitionsOn = PageTransitionsOn(registry_);
  PlayNavigationSound(registry_);
  model_.Navigate(path, transitionsOn, RandomSeed());
  ShowFrame();
}

void PageViewWindow::NavigateToText(const std::string& text, const std::string& pageFile) {
  model_.NavigateToText(text, pageFile, PageTransitionsOn(registry_), RandomSeed());
  ShowFrame();
}

void PageViewWindow::ShowFrame() {
  if (!surface_ || !surface_->View().top) {
    InvalidateRect(window_.get(), nullptr, FALSE);
    return;
  }
  const ChangedRegion changed =
      model_.RenderFrame(PageClock::now(), surface_->View(), surfaceHoldsLastFrame_);
  surfaceHoldsLastFrame_ = true;
  // The page area's origin in the window.
  const RECT area = PageArea();
  if (changed.size() > kMaxInvalidRects) {
    RECT box{LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN};
    for (const PixelRect& part : changed) {
      box.left = std::min<LONG>(box.left, part.x);
      box.top = std::min<LONG>(box.top, part.y);
      box.right = std::max<LONG>(box.right, part.x + part.width);
      box.bottom = std::max<LONG>(box.bottom, part.y + part.height);
    }
    OffsetRect(&box, area.left, area.top);
    InvalidateRect(window_.get(), &box, FALSE);
  } else {
    for (const PixelRect& part : changed) {
      const RECT rect{area.left + part.x, area.top + part.y, area.left + part.x + part.width,
                      area.top + part.y + part.height};
      InvalidateRect(window_.get(), &rect, FALSE);
    }
  }
  // The frame goes to the screen now, not when the queue runs dry.
  UpdateWindow(window_.get());
  if (model_.TransitionRunning())
    pacer_->Start();
  else
    pacer_->Stop();
}

void PageViewWindow::Paint() {
  PAINTSTRUCT paint;
  HDC context = BeginPaint(window_.get(), &paint);
  const RECT area = PageArea();
  RECT client;
  GetClientRect(window_.get(), &client);
  RECT pagePart;
  const bool touchesPage = IntersectRect(&pagePart, &paint.rcPaint, &area);
  if (!touchesPage || !EqualRect(&pagePart, &paint.rcPaint)) {
    // The frame and the two scroll-bar strips with their corner.
    FillColour(context, client, kFrameColour);
    FillColour(
        context,
        {area.right, area.top, client.right - kPageViewFrame, client.bottom - kPageViewFrame},
        kScrollBarColour);
    FillColour(context, {area.left, area.bottom, area.right, client.bottom - kPageViewFrame},
               kScrollBarColour);
  }
  if (touchesPage) {
    if (surface_ && surface_->View().top)
      BitBlt(context, pagePart.left, pagePart.top, pagePart.right - pagePart.left,
             pagePart.bottom - pagePart.top, surface_->Context(), pagePart.left - area.left,
             pagePart.top - area.top, SRCCOPY);
    else
      FillColour(context, pagePart, RGB(0, 0, 0));
  }
  EndPaint(window_.get(), &paint);
}

}  // namespace brisander
