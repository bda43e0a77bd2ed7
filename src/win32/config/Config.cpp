#include "win32/config/Config.h"

#include <commctrl.h>
#include <shellapi.h>

#include <string>

#include "base/AppError.h"
#include "base/WideText.h"
#include "config/Settings.h"
#include "protocol/ScreenSaver.h"
#include "resources/Pictures.h"
#include "win32/ErrorBox.h"
#include "win32/WindowProcThunk.h"
#include "win32/config/PictureControl.h"
#include "win32/config/PictureBitmap.h"

namespace brisander {
namespace {

constexpr const wchar_t* kDialogClass = L"TConfig";
// Tab sheets and the button panel: containers that pass their controls'
// notifications on to the dialog.
constexpr const wchar_t* kContainerClass = L"BrisanderContainer";

const DialogComponent* ComponentOfId(int id) {
  const int index = id - TConfig::ControlId(0);
  return index >= 0 && index < int(kDialogLayout.size()) ? &kDialogLayout[size_t(index)] : nullptr;
}

const DialogComponent* ComponentOf(HWND control) { return ComponentOfId(GetDlgCtrlID(control)); }

bool IsOnWhite(const DialogComponent* component) {
  return component &&
         (component->kind == ComponentKind::Memo || component->kind == ComponentKind::LinkLabel);
}

// The DPI of a window's monitor where the system tells it per window
// (Windows 10 1607 and later), else the system's DPI.
int DpiOf(HWND window) {
  using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
  static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFunction>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  if (window && getDpiForWindow) {
    if (const UINT dpi = getDpiForWindow(window)) return static_cast<int>(dpi);
  }
  const WindowDc screen(nullptr);
  return GetDeviceCaps(screen.get(), LOGPIXELSY);
}

LRESULT CALLBACK ContainerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
      return SendMessageW(GetAncestor(window, GA_ROOT), message, wParam, lParam);
    case WM_SETCURSOR: {
      const DialogComponent* component = ComponentOf(reinterpret_cast<HWND>(wParam));
      if (LOWORD(lParam) == HTCLIENT && component && component->cursor != DialogCursor::Default) {
        SetCursor(
            LoadCursorW(nullptr, component->cursor == DialogCursor::Hand ? IDC_HAND : IDC_ARROW));
        return TRUE;
      }
      break;
    }
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// The parent named on the command line, when it is a window. A handle that
// names no window cannot own the dialog; the dialog then runs on its own,
// as if no parent had been named.
HWND ParentWindowHandle(int32_t parentWindow) {
  HWND parent = reinterpret_cast<HWND>(static_cast<intptr_t>(parentWindow));
  return parentWindow != 0 && IsWindow(parent) ? parent : nullptr;
}

bool IsPushButton(HWND control) {
  return control &&
         (SendMessageW(control, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON));
}

// The controls that Tab visits, in tab order: the creation order of each
// container's children, hidden pages left out.
void CollectTabStops(HWND parent, std::vector<HWND>& stops) {
  HWND first = GetWindow(parent, GW_CHILD);
  for (HWND child = first ? GetWindow(first, GW_HWNDLAST) : nullptr; child;
       child = GetWindow(child, GW_HWNDPREV)) {
    const LONG style = GetWindowLongW(child, GWL_STYLE);
    if (!(style & WS_VISIBLE) || (style & WS_DISABLED)) continue;
    if (style & WS_TABSTOP) stops.push_back(child);
    if (GetWindowLongW(child, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) CollectTabStops(child, stops);
  }
}

// The "About" text with the edit control's line breaks.
std::string MemoText() {
  std::string text;
  for (std::size_t line = 0; line < kAboutLines.size(); ++line) {
    if (line > 0) text += "\r\n";
    text += kAboutLines[line];
  }
  return text;
}

}  // namespace

int TConfig::Scale(int pixels) const { return MulDiv(pixels, Dpi, kLayoutDpi); }

RECT TConfig::Bounds(const DialogBounds& bounds) const {
  return {Scale(bounds.left), Scale(bounds.top), Scale(bounds.left + bounds.width),
          Scale(bounds.top + bounds.height)};
}

HWND TConfig::Window(std::string_view name) const {
  if (name == kDialogName) return Handle;
  for (const auto& built : Components)
    if (built.component->name == name) return built.window;
  return nullptr;
}

TConfig::TCreateParams TConfig::CreateParams() const {
  // A fixed dialog frame with a title bar, but no system menu and so no
  // buttons on the title bar.
  TCreateParams params = {WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN,
                          WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, nullptr};
  if (HWND parent = ParentWindowHandle(ParentWindow)) {
    // Owned by the parent, the dialog shows no taskbar button of its own:
    // the parent's stands for it while the parent takes no input.
    params.owner = parent;
    EnableWindow(parent, FALSE);
  }
  return params;
}

void TConfig::Create() {
  static const bool registered = [] {
    WNDCLASSW windowClass = {};
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpfnWndProc = WindowProcThunk<TConfig, &TConfig::HandleMessage>;
    windowClass.lpszClassName = kDialogClass;
    RegisterClassW(&windowClass);
    windowClass.lpfnWndProc = GuardedWindowProc<ContainerProc>;
    windowClass.lpszClassName = kContainerClass;
    return RegisterClassW(&windowClass) != 0;
  }();
  (void)registered;

  const TCreateParams params = CreateParams();
  Owner = params.owner;
  window_.reset(CreateWindowExW(params.exStyle, kDialogClass, Wide(kLayoutCaption).c_str(), params.style, 0, 0, 0,
                                0, params.owner, nullptr, GetModuleHandleW(nullptr), this));
  // The layout's pixels are at 96 dots per inch; the dialog grows with the
  // DPI of the monitor it opens on, and again when it moves to another.
  Dpi = DpiOf(Handle);
  CreateFonts();
  RECT frame = {0, 0, Scale(kDialogClientWidth), Scale(kDialogClientHeight)};
  AdjustWindowRectEx(&frame, params.style, FALSE, params.exStyle);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  SetWindowPos(Handle, nullptr, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height,
               SWP_NOZORDER | SWP_NOACTIVATE);
  BuildLayout();
  RunHandler([this] { FormCreate(); });
}

void TConfig::CreateFonts() {
  const int height = -Scale(kDialogFontPixels);
  for (auto [font, underline] : {std::pair{&Font, FALSE}, std::pair{&LinkFont, TRUE}}) {
    font->reset(CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, underline, FALSE, DEFAULT_CHARSET,
                            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                            DEFAULT_PITCH | FF_DONTCARE, Wide(kDialogFontName).c_str()));
  }
}

void TConfig::Show() {
  ShowWindow(Handle, SW_SHOW);
  SetForegroundWindow(Handle);
  SetFocus(FocusedControl ? FocusedControl : PageControl1);
}

HBITMAP TConfig::KeepBitmap(UniqueBitmap bitmap) {
  Bitmaps.push_back(std::move(bitmap));
  return Bitmaps.back().get();
}

void TConfig::BuildLayout() {
  for (size_t index = 0; index < kDialogLayout.size(); ++index) {
    const DialogComponent& component = kDialogLayout[index];
    // A group box draws a frame only; what lies inside it belongs to the
    // box's own parent, placed relative to the box.
    const DialogComponent* parent = FindDialogComponent(component.parent);
    HWND parentWindow = Window(
        parent && parent->kind == ComponentKind::GroupBox ? parent->parent : component.parent);
    HWND window = BuildComponent(component, ControlId(index), parentWindow);
    // Each new control goes on top of its siblings: creation order is both
    // the stacking order (bottom to top) and the tab order.
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    Components.push_back({&component, window});
  }
  PlaceComponents();
  SelectPage(PageIndex(kLayoutActivePage));
}

HWND TConfig::BuildComponent(const DialogComponent& component, int id, HWND parent) {
  std::wstring caption = Wide(component.caption);
  const auto control = [&](const wchar_t* className, DWORD style, DWORD exStyle = 0) {
    return CreateWindowExW(exStyle, className, caption.c_str(),
                           WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, 0, 0, 0, 0, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleW(nullptr), nullptr);
  };
  // Tab sheets and the button panel pass their controls' messages on.
  const auto container = [&](DWORD style) {
    return CreateWindowExW(WS_EX_CONTROLPARENT, kContainerClass, L"",
                           WS_CHILD | WS_CLIPCHILDREN | style, 0, 0, 0, 0, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleW(nullptr), nullptr);
  };
  switch (component.kind) {
    case ComponentKind::PageControl:
      return PageControl1 = control(WC_TABCONTROLW, WS_TABSTOP | WS_CLIPCHILDREN | TCS_MULTILINE,
                                    WS_EX_CONTROLPARENT);
    case ComponentKind::Page: {
      TCITEMW item = {};
      item.mask = TCIF_TEXT;
      item.pszText = caption.data();
      SendMessageW(parent, TCM_INSERTITEMW, Pages.size(), reinterpret_cast<LPARAM>(&item));
      Pages.push_back(container(WS_CLIPSIBLINGS));  // shown when its tab is selected
      return Pages.back();
    }
    case ComponentKind::Panel:
      return container(WS_VISIBLE);
    case ComponentKind::GroupBox:
      // It draws only its frame and caption; as a transparent window it
      // leaves its inside to the page, which paints it.
      return control(L"BUTTON", BS_GROUPBOX, WS_EX_TRANSPARENT);
    case ComponentKind::DropDownList:
      comboEffekt = control(L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
      for (auto name : kEffectNames) {
        SendMessageW(comboEffekt, CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(Wide(name).c_str()));
      }
      return comboEffekt;
    case ComponentKind::Picture: {
      const HBITMAP bitmap =
          component.picture
              ? KeepBitmap(CreatePictureBitmap(FindPictureResource(component.picture)))
              : nullptr;
      HWND picture = CreatePictureControl(parent, id, {}, bitmap);
      if (component.name == "Image1") Image1 = picture;
      return picture;
    }
    case ComponentKind::Shape:
      return control(L"STATIC", SS_OWNERDRAW);
    case ComponentKind::Memo:
      Memo1 = control(L"EDIT", ES_MULTILINE | ES_CENTER | ES_READONLY | ES_NOHIDESEL);
      SetWindowTextW(Memo1, Wide(MemoText()).c_str());
      return Memo1;
    case ComponentKind::LinkLabel:
      return control(L"STATIC", SS_CENTER | SS_NOTIFY);
    case ComponentKind::Button: {
      const bool isDefault = component.handler == DialogHandler::Button9Click;
      HWND button = control(L"BUTTON", (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP);
      if (isDefault) Button9 = button;
      return button;
    }
  }
  return nullptr;
}

void TConfig::PlaceComponents() {
  for (const auto& [component, window] : Components) {
    RECT bounds = Bounds(component->bounds);
    const DialogComponent* parent = FindDialogComponent(component->parent);
    if (parent && parent->kind == ComponentKind::GroupBox) {
      const RECT box = Bounds(parent->bounds);
      OffsetRect(&bounds, box.left, box.top);
    }
    switch (component->kind) {
      case ComponentKind::Page: {
        // The tab control's display area, below its rows of tabs.
        GetClientRect(PageControl1, &bounds);
        SendMessageW(PageControl1, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&bounds));
        break;
      }
      case ComponentKind::Picture: {
        // A picture takes the size of the picture it shows.
        BITMAP picture;
        if (HBITMAP bitmap = ShownBitmap(window);
            bitmap && GetObjectW(bitmap, sizeof picture, &picture)) {
          bounds.right = bounds.left + Scale(picture.bmWidth);
          bounds.bottom = bounds.top + Scale(picture.bmHeight);
        }
        break;
      }
      case ComponentKind::DropDownList:
        // The height of a drop-down list includes its dropped-down entries.
        SendMessageW(window, CB_SETITEMHEIGHT, 0, Scale(kEffectEntryHeight));
        bounds.bottom += Scale(kEffectEntryHeight) * kEffectVisibleEntries + 2;
        break;
      case ComponentKind::LinkLabel: {
        // Over its line as the memo lays it out: 13 pixels a line at 96
        // dots per inch, and whatever the font makes of it at other DPIs.
        const auto firstChar = SendMessageW(Memo1, EM_LINEINDEX, component->memoLine - 1, 0);
        const int lineTop =
            static_cast<short>(HIWORD(SendMessageW(Memo1, EM_POSFROMCHAR, firstChar, 0)));
        RECT memo;
        GetWindowRect(Memo1, &memo);
        MapWindowPoints(nullptr, GetParent(Memo1), reinterpret_cast<POINT*>(&memo), 2);
        OffsetRect(&bounds, 0, memo.top + lineTop - bounds.top);
        break;
      }
      default:
        break;
    }
    SendMessageW(window, WM_SETFONT,
                 reinterpret_cast<WPARAM>(
                     component->kind == ComponentKind::LinkLabel ? LinkFont.get() : Font.get()),
                 FALSE);
    SetWindowPos(window, nullptr, bounds.left, bounds.top, bounds.right - bounds.left,
                 bounds.bottom - bounds.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  InvalidateRect(Handle, nullptr, TRUE);
}

void TConfig::DpiChanged(int dpi, const RECT& suggested) {
  // The controls use the old fonts until they are given the new ones.
  const UniqueFont oldFont = std::move(Font);
  const UniqueFont oldLinkFont = std::move(LinkFont);
  Dpi = dpi;
  CreateFonts();
  SetWindowPos(Handle, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  PlaceComponents();
}

void TConfig::FormCreate() {
  TJPEGImage info;
  info.LoadFromResource(kInfoPicture);
  SetPictureBitmap(Image1, KeepBitmap(CreatePictureBitmap(info.Bytes())));
  SetWindowPos(Image1, nullptr, 0, 0, Scale(info.Width()), Scale(info.Height()),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  LoadSettings();
  SetWindowTextW(Handle, Wide(kDialogCaption).c_str());
}

void TConfig::LoadSettings() {
  SelectPage(PageIndex(kSettingsActivePage));
  const EffectIndex effect = ReadEffectSetting();
  const bool listed = effect >= 0 && effect < static_cast<EffectIndex>(kEffectNames.size());
  SendMessageW(comboEffekt, CB_SETCURSEL, listed ? effect : -1, 0);
}

void TConfig::SaveSettings() {
  // CB_GETCURSEL answers -1 (CB_ERR) when nothing is selected.
  WriteEffectSetting(static_cast<EffectIndex>(SendMessageW(comboEffekt, CB_GETCURSEL, 0, 0)));
}

void TConfig::Button9Click() {
  SaveSettings();
  Close();
}

void TConfig::Button10Click() { Close(); }

void TConfig::FormClose() {
  if (Owner) {
    EnableWindow(Owner, TRUE);
    SetForegroundWindow(Owner);
  }
}

void TConfig::LinkClick(DialogLink link) {
  ShellExecuteW(Handle, L"open", Wide(LinkUrl(link)).c_str(), nullptr, nullptr, SW_SHOW);
}

void TConfig::Click(const DialogComponent& component) {
  switch (component.handler) {
    case DialogHandler::Button9Click:
      RunHandler([this] { Button9Click(); });
      break;
    case DialogHandler::Button10Click:
      RunHandler([this] { Button10Click(); });
      break;
    case DialogHandler::Link:
      RunHandler([this, link = component.link] { LinkClick(link); });
      break;
    case DialogHandler::None:
      break;
  }
}

void TConfig::Close() { SendMessageW(Handle, WM_CLOSE, 0, 0); }

void TConfig::RunHandler(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    ShowErrorBox(Handle, ErrorBoxText(error.what()));
  }
}

int TConfig::ActivePage() const {
  return static_cast<int>(SendMessageW(PageControl1, TCM_GETCURSEL, 0, 0));
}

void TConfig::SelectPage(int index) {
  SendMessageW(PageControl1, TCM_SETCURSEL, index, 0);
  ShowPage(index);
}

void TConfig::ShowPage(int index) {
  ShowWindow(Pages[index], SW_SHOW);
  for (size_t other = 0; other < Pages.size(); ++other) {
    if (int(other) != index) ShowWindow(Pages[other], SW_HIDE);
  }
  // Focus inside a page that went away moves to the new page's first
  // control, or to the page control when the page has none.
  HWND focus = GetFocus();
  if (focus && IsChild(Handle, focus) && !IsWindowVisible(focus)) {
    std::vector<HWND> stops;
    CollectTabStops(Pages[index], stops);
    SetFocus(stops.empty() ? PageControl1 : stops.front());
  }
}

void TConfig::MoveFocus(bool backwards) {
  std::vector<HWND> stops;
  CollectTabStops(Handle, stops);
  if (stops.empty()) return;
  const int count = static_cast<int>(stops.size());
  int current = -1;
  for (int index = 0; index < count; ++index) {
    if (stops[index] == GetFocus()) current = index;
  }
  const int next = current < 0 ? 0 : (current + (backwards ? count - 1 : 1)) % count;
  SetFocus(stops[next]);
}

bool TConfig::HandleKey(const MSG& message) {
  if (message.message != WM_KEYDOWN || !Handle ||
      (message.hwnd != Handle && !IsChild(Handle, message.hwnd))) {
    return false;
  }
  const bool backwards = GetKeyState(VK_SHIFT) < 0;
  switch (message.wParam) {
    case VK_TAB:
      if (GetKeyState(VK_CONTROL) < 0) {
        const int count = static_cast<int>(Pages.size());
        SelectPage((ActivePage() + (backwards ? count - 1 : 1)) % count);
      } else {
        MoveFocus(backwards);
      }
      return true;
    case VK_RETURN: {
      if (SendMessageW(comboEffekt, CB_GETDROPPEDSTATE, 0, 0))
        return false;  // Enter picks the entry
      HWND focus = GetFocus();
      SendMessageW(IsPushButton(focus) ? focus : Button9, BM_CLICK, 0, 0);
      return true;
    }
  }
  // Escape is bound to nothing: no key closes the dialog.
  return false;
}

LRESULT TConfig::ControlColor(HDC dc, HWND control) {
  const DialogComponent* component = ComponentOf(control);
  if (IsOnWhite(component)) {
    SetTextColor(dc, component->kind == ComponentKind::LinkLabel ? RGB(0, 0, 255)
                                                                 : GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, RGB(255, 255, 255));
    return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
  }
  return DefWindowProcW(Handle, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                        reinterpret_cast<LPARAM>(control));
}

LRESULT TConfig::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE:
      Handle = window;
      break;
    case WM_NCDESTROY:
      // Destroyed by its holder, or with its owner.
      window_.release();
      Handle = nullptr;
      return DefWindowProcW(window, message, wParam, lParam);
    case WM_COMMAND: {
      // BN_CLICKED and STN_CLICKED are both 0.
      if (HIWORD(wParam) != BN_CLICKED) break;
      if (const DialogComponent* component = ComponentOfId(LOWORD(wParam))) Click(*component);
      return 0;
    }
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header->hwndFrom == PageControl1 && header->code == TCN_SELCHANGE) ShowPage(ActivePage());
      return 0;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
      return ControlColor(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_DRAWITEM: {
      // AboutShape4: the white card with its grey outline.
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      const DialogComponent* component = ComponentOfId(static_cast<int>(item->CtlID));
      if (!component || component->kind != ComponentKind::Shape) break;
      const UniquePen pen(CreatePen(PS_SOLID, 1, RGB(128, 128, 128)));
      const SelectedObject outline(item->hDC, pen.get());
      const SelectedObject fill(item->hDC, GetStockObject(WHITE_BRUSH));
      Rectangle(item->hDC, item->rcItem.left, item->rcItem.top, item->rcItem.right,
                item->rcItem.bottom);
      return TRUE;
    }
    case WM_DPICHANGED:
      DpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(Handle, focus)) FocusedControl = focus;
      } else {
        SetFocus(FocusedControl && IsWindowVisible(FocusedControl) ? FocusedControl : PageControl1);
      }
      return 0;
    case WM_CLOSE:
      FormClose();
      window_.reset();
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace brisander
