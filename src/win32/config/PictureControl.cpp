/*
 * Registers a window class for picture controls on first use and creates child windows that
 * stretch a bitmap, owned by the caller and kept in the window's GWLP_USERDATA slot, over their
 * whole client area. Paint reads that slot through ShownBitmap on each WM_PAINT. SetPictureBitmap
 * writes the slot and invalidates the window, so the next paint shows the new bitmap. A left
 * button press captures the mouse, and the release sends STN_CLICKED to the parent only when the
 * cursor is still inside the client area, so dragging off the control cancels the click.
 */
#include "win32/config/PictureControl.h"

#include "base/WinHolders.h"
#include "win32/WindowProcThunk.h"

namespace brisander {
namespace {

constexpr const wchar_t* kClassName = L"BrisanderPicture";

void Paint(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  // With no bitmap stored nothing is drawn, and because the background is not erased either,
  // whatever lies beneath stays visible.
  if (HBITMAP bitmap = ShownBitmap(window)) {
    BITMAP info;
    GetObjectW(bitmap, sizeof(info), &info);
    RECT client;
    GetClientRect(window, &client);
    const UniqueMemoryDc source(CreateCompatibleDC(dc));
    const SelectedObject selected(source.get(), bitmap);
    // Halftone keeps a picture smooth when the dialog is drawn larger than
    // 96 dots per inch.
    SetStretchBltMode(dc, HALFTONE);
    // HALFTONE stretching needs the brush origin set again after the mode is chosen.
    SetBrushOrgEx(dc, 0, 0, nullptr);
    // Stretches the whole bitmap to the client size; e.g. a 100×50 bitmap in a 200×100 control is
    // drawn at twice its size.
    StretchBlt(dc, 0, 0, client.right, client.bottom, source.get(), 0, 0, info.bmWidth,
               info.bmHeight, SRCCOPY);
  }
  EndPaint(window, &paint);
}

LRESULT CALLBACK PictureProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // a hot region leaves the picture under it as it is
    case WM_PAINT:
      Paint(window);
      return 0;
    case WM_LBUTTONDOWN:
      SetCapture(window);
      return 0;
    case WM_LBUTTONUP:
      if (GetCapture() == window) {
        ReleaseCapture();
        RECT client;
        GetClientRect(window, &client);
        // The coordinates go through short because a release outside the captured window can be
        // negative; e.g. a release left of the control gives x = 0xFFF6, read as -10, which
        // PtInRect rejects.
        POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        if (PtInRect(&client, point)) {
          SendMessageW(GetParent(window), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), STN_CLICKED),
                       reinterpret_cast<LPARAM>(window));
        }
      }
      return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void RegisterPictureClass() {
  // The static initialiser runs the registration once per process, under the language's guarantee
  // for local statics; its result is not looked at again.
  static const bool registered = [] {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = GuardedWindowProc<PictureProc>;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kClassName;
    return RegisterClassW(&windowClass) != 0;
  }();
  (void)registered;
}

}  // namespace

HWND CreatePictureControl(HWND parent, int id, const RECT& bounds, HBITMAP bitmap) {
  RegisterPictureClass();
  // Pictures never clip their siblings: a background picture must paint
  // under the invisible hot regions that lie above it.
  HWND window = CreateWindowExW(0, kClassName, L"", WS_CHILD | WS_VISIBLE, bounds.left, bounds.top,
                                bounds.right - bounds.left, bounds.bottom - bounds.top, parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                GetModuleHandleW(nullptr), nullptr);
  // The bitmap is stored right after creation, so the first paint already finds it.
  SetPictureBitmap(window, bitmap);
  return window;
}

HBITMAP ShownBitmap(HWND control) {
  return reinterpret_cast<HBITMAP>(GetWindowLongPtrW(control, GWLP_USERDATA));
}

void SetPictureBitmap(HWND control, HBITMAP bitmap) {
  SetWindowLongPtrW(control, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(bitmap));
  InvalidateRect(control, nullptr, FALSE);
}

}  // namespace brisander
