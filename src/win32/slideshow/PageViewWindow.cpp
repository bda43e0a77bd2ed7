/*
 * Draws pages in a child window of its own. A page model renders each frame in horizontal bands
 * into a small DIB section, and each band's written rectangles are copied to the window's DC as
 * soon as they are done. Navigation and size changes call ShowFrame directly; while a transition
 * runs, a FramePacer posts a beat message that calls it again, and the pacer stops once the model
 * reports no transition. WM_PAINT fills the frame and scroll-bar strips and has the page area
 * drawn afresh, and windowHoldsLastFrame_ tells the model whether the window still shows the
 * previous frame.
 */
#include "win32/slideshow/PageViewWindow.h"

#include <algorithm>
#include <random>
#include <vector>

#include "slideshow/BrowserSettingsGuard.h"
#include "win32/WindowProcThunk.h"
#include "win32/slideshow/NavigationSound.h"

namespace brisander {
namespace {

constexpr wchar_t kClassName[] = L"BrisanderPageView";
// A private message in the application range, posted by the pacer at each frame beat.
constexpr UINT kFrameBeat = WM_APP + 1;
// A band stays in the processor's cache from being written to being sent
// on (a frame at 4K is 33 MB).
constexpr int32_t kBandBytes = 512 * 1024;

// Splits a 0xRRGGBB value into the channels RGB takes; e.g. 0x102030 gives red 0x10, green 0x20,
// blue 0x30.
constexpr COLORREF ColourRef(uint32_t rgb) { return RGB(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF); }
constexpr COLORREF kFrameColour = ColourRef(kPageViewFrameColour);
constexpr COLORREF kScrollBarColour = ColourRef(kScrollBarStripColour);

// Registers only when the class is missing, so every view after the first reuses it.
void RegisterClassOnce(WNDPROC procedure) {
  WNDCLASSW windowClass{};
  if (GetClassInfoW(GetModuleHandleW(nullptr), kClassName, &windowClass)) return;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = kClassName;
  RegisterClassW(&windowClass);
}

void FillColour(HDC context, const RECT& rect, COLORREF colour) {
  SetBkColor(context, colour);
  // An opaque ExtTextOutW with no text fills the rectangle in the background colour without
  // needing a brush.
  ExtTextOutW(context, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

BITMAPINFO TopDownInfo(int32_t width, int32_t height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // The negative height makes the DIB top-down: row 0 is the top row, and rows follow in memory
  // every width × 4 bytes.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

uint64_t RandomSeed() {
  static std::random_device device;
  // Two 32-bit draws joined into 64 bits give each navigation a fresh seed for the model.
  return (uint64_t{device()} << 32) | device();
}

}  // namespace

PageViewWindow::Surface::Surface(int32_t width, int32_t height)
    : context_(CreateCompatibleDC(nullptr)),
      bitmap_([&] {
        const BITMAPINFO info = TopDownInfo(width, height);
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        // The view is filled in only when the DIB exists, so a null top pointer marks a surface
        // that cannot be drawn into; ShowFrame and Paint test exactly that.
        if (bitmap) view_ = {static_cast<uint8_t*>(bits), width, height, std::ptrdiff_t{width} * 4};
        return bitmap;
      }()),
      selection_(context_.get(), bitmap_.get()) {
  // A failed DC also leaves the view empty, even when the DIB was made.
  if (!context_) view_ = {};
}

PageViewWindow::PageViewWindow(HWND parent, const RECT& bounds, RegistryBackend& registry)
    : registry_(registry), bounds_(bounds) {
  RegisterClassOnce(WindowProcThunk<PageViewWindow, &PageViewWindow::Procedure>);
  window_.reset(CreateWindowExW(0, kClassName, L"", WS_CHILD | WS_CLIPSIBLINGS, bounds.left,
                                bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top,
                                parent, nullptr, GetModuleHandleW(nullptr), this));
  // The pacer is made after the window because it posts its beats to that handle.
  pacer_ = std::make_unique<FramePacer>(window_.get(), kFrameBeat);
  FitPageArea();
}

PageViewWindow::~PageViewWindow() {
  // The pacer goes first, so its thread has ended before the window it posts to is destroyed.
  pacer_.reset();
  window_.reset();
}

LRESULT PageViewWindow::Procedure(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case kFrameBeat:
      // The beat is marked taken before drawing, so the pacer may post the next one while this
      // frame renders; beats that fall due meanwhile are not queued.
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
      return DefWindowProcW(window, msg, wParam, lParam);
    default:
      return DefWindowProcW(window, msg, wParam, lParam);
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
  // The bounds' width less one frame on each side.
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
  // The same size with a surface present changes nothing, so a running transition goes on
  // undisturbed.
  if (band_ && model_.Width() == width && model_.Height() == height) return;
  pacer_->Stop();
  model_.Resize(width, height);
  band_.reset();
  // The window's pixels no longer match a frame of the new size.
  windowHoldsLastFrame_ = false;
  if (width > 0 && height > 0)
    band_ = std::make_unique<Surface>(width, std::clamp(kBandBytes / (width * 4), 1, height));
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
  // Without a usable surface the window is only invalidated, and Paint fills the page area black.
  if (!band_ || !band_->View().top) {
    InvalidateRect(window_.get(), nullptr, FALSE);
    return;
  }
  {
    // The window DC is released at the end of this block, before the pacer is started or stopped.
    const WindowDc window(window_.get());
    model_.RenderFrame(PageClock::now(),
                       BandedTarget{band_->View(),
                                    [&](const FrameBand& band, const ChangedRegion& written) {
                                      SendBand(window.get(), band, written);
                                    }},
                       windowHoldsLastFrame_);
  }
  // From here on the window holds this frame, and the model is told so on the next render.
  windowHoldsLastFrame_ = true;
  if (model_.TransitionRunning())
    pacer_->Start();
  else
    pacer_->Stop();
}

void PageViewWindow::SendBand(HDC window, const FrameBand& band,
                              const ChangedRegion& written) const {
  // Only what was written: the rest of the band holds rows of another one.
  // Clipped to a region of the parts, one copy of their bounding box.
  const RECT area = PageArea();
  // Room for the header and one RECT per written part, laid out as RGNDATA expects.
  std::vector<uint8_t> data(sizeof(RGNDATAHEADER) + written.size() * sizeof(RECT));
  auto* region = reinterpret_cast<RGNDATA*>(data.data());
  region->rdh.dwSize = sizeof region->rdh;
  region->rdh.iType = RDH_RECTANGLES;
  region->rdh.nCount = static_cast<DWORD>(written.size());
  // The bounding box starts inverted, so the first part sets every edge of it.
  region->rdh.rcBound = {LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN};
  RECT& box = region->rdh.rcBound;
  auto* rects = reinterpret_cast<RECT*>(region->Buffer);
  for (const PixelRect& part : written) {
    // Parts are in page coordinates; adding the page area's origin moves them into the window's
    // client coordinates.
    const RECT rect{area.left + part.x, area.top + part.y, area.left + part.x + part.width,
                    area.top + part.y + part.height};
    *rects++ = rect;
    box = {std::min(box.left, rect.left), std::min(box.top, rect.top),
           std::max(box.right, rect.right), std::max(box.bottom, rect.bottom)};
  }
  const UniqueRegion clip(ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()), region));
  SelectClipRgn(window, clip.get());
  BitBlt(window, box.left, box.top, box.right - box.left, box.bottom - box.top, band_->Context(),
         box.left - area.left, box.top - area.top - band.first, SRCCOPY);
  // The clip is removed again, so later drawing through this DC is not limited to the parts.
  SelectClipRgn(window, nullptr);
}

void PageViewWindow::Paint() {
  PAINTSTRUCT paint;
  HDC context = BeginPaint(window_.get(), &paint);
  const RECT area = PageArea();
  RECT client;
  GetClientRect(window_.get(), &client);
  RECT pagePart;
  const bool touchesPage = IntersectRect(&pagePart, &paint.rcPaint, &area);
  // The frame is repainted whenever the invalid rectangle reaches outside the page area.
  if (!touchesPage || !EqualRect(&pagePart, &paint.rcPaint)) {
    // The frame and the two scroll-bar strips with their corner.
    FillColour(context, client, kFrameColour);
    // The whole client area was filled with the frame colour first; the strips right of and below
    // the page area go over it, and the right one runs down to the bottom so that it also covers
    // the corner.
    FillColour(
        context,
        {area.right, area.top, client.right - kPageViewFrame, client.bottom - kPageViewFrame},
        kScrollBarColour);
    FillColour(context, {area.left, area.bottom, area.right, client.bottom - kPageViewFrame},
               kScrollBarColour);
  }
  const bool bandUsable = band_ && band_->View().top;
  // Without a usable surface the page area is simply black.
  if (touchesPage && !bandUsable) FillColour(context, pagePart, RGB(0, 0, 0));
  EndPaint(window_.get(), &paint);
  // The window lost what it showed there: the page area is drawn afresh.
  if (touchesPage && bandUsable) {
    windowHoldsLastFrame_ = false;
    // The frame is drawn after EndPaint through a window DC of its own, with the model told to
    // render every pixel.
    ShowFrame();
  }
}

}  // namespace brisander
