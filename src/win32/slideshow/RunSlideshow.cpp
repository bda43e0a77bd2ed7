// The slideshow on Windows: a hidden application window that owns the
// show's window, the show's window with its page display (our page view,
// or the web browser control where that still plays page transitions), and
// the modal run that drives them. The life cycle itself is TSchoner's.

#include <windows.h>

#include <ole2.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Application.h"
#include "base/WideText.h"
#include "base/WinHolders.h"
#include "protocol/ScreenSaver.h"
#include "slideshow/PageDisplayChoice.h"
#include "slideshow/Schoner.h"
#include "win32/ErrorBox.h"
#include "win32/WindowProcThunk.h"
#include "win32/slideshow/BrowserHost.h"
#include "win32/slideshow/MonitorCover.h"
#include "win32/slideshow/PageViewWindow.h"
#include "win32/slideshow/ShowEvents.h"

namespace brisander {
namespace {

constexpr wchar_t kApplicationClass[] = L"BrisanderApplication";
constexpr wchar_t kWindowClass[] = L"TSchoner";
constexpr wchar_t kWindowCaption[] = L"Schoner";
constexpr UINT_PTR kTimerId = 1;

HWND HandleOf(int32_t window) { return reinterpret_cast<HWND>(static_cast<intptr_t>(window)); }

// A version text of the browser control, from the machine's part of the
// registry; nothing where the value is missing or no text.
std::optional<std::string> BrowserVersionText(const wchar_t* name) {
  wchar_t text[64] = {};
  DWORD size = sizeof text;
  if (RegGetValueW(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Internet Explorer", name,
                   RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS)
    return std::nullopt;
  return Utf8(text);
}

// The display the show's pages appear in: the switch's choice, else the
// browser control where it still plays page transitions and can be made,
// else our page view.
std::unique_ptr<PageDisplay> MakePageDisplay(HWND window, const RECT& bounds) {
  const std::optional<PageDisplayKind> forced =
      ForcedPageDisplay(std::getenv(kPageDisplayVariable));
  const PageDisplayKind kind = forced.value_or(
      ChoosePageDisplay(BrowserVersionText(L"svcVersion"), BrowserVersionText(L"Version")));
  if (kind == PageDisplayKind::kBrowserControl) {
    auto browser = std::make_unique<BrowserHost>(window, bounds);
    // Forced, an empty host stays: the show goes on in a black window.
    if (browser->HasControl() || forced) return browser;
  }
  return std::make_unique<PageViewWindow>(window, bounds);
}

class SchonerWindow final : public SlideshowPlatform {
 public:
  // The command line is the process's own; it outlives the window.
  explicit SchonerWindow(const ParsedCommandLine& commandLine);
  ~SchonerWindow() override;
  SchonerWindow(const SchonerWindow&) = delete;
  SchonerWindow& operator=(const SchonerWindow&) = delete;

  // False when the window could not be made: a preview's host went away.
  bool Exists() const { return static_cast<bool>(window_); }
  // Creates the show in the window, shows it modally, then handles
  // messages until the quit request arrives.
  void Run(SystemServices& services, std::optional<EffectIndex> transitionOfThisRun);

  // SlideshowPlatform
  int32_t WindowWidth() override { return WindowRect().right - WindowRect().left; }
  int32_t WindowHeight() override { return WindowRect().bottom - WindowRect().top; }
  void Maximize() override;
  void SetWindowBounds(int32_t left, int32_t top, int32_t width, int32_t height) override {
    SetWindowPos(window_.get(), nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  std::optional<TRect> ParentWindowRect() override;
  void HideTaskbarEntry() override {
    SetWindowLongW(application_.get(), GWL_EXSTYLE,
                   GetWindowLongW(application_.get(), GWL_EXSTYLE) | WS_EX_TOOLWINDOW);
  }
  void HideWindow() override;
  void RequestClose() override { closeRequested_ = true; }
  TPoint CursorPos() override {
    POINT point{};
    GetCursorPos(&point);
    return {point.x, point.y};
  }
  void SetCapture() override { ::SetCapture(window_.get()); }
  void ReleaseCapture() override { ::ReleaseCapture(); }
  int32_t ScrollArrowWidth() override { return GetSystemMetrics(SM_CXHSCROLL); }
  int32_t ScrollArrowHeight() override { return GetSystemMetrics(SM_CYVSCROLL); }
  void SetPageViewLeft(int32_t left) override;
  void SetPageViewBounds(int32_t left, int32_t top, int32_t width, int32_t height) override {
    display_->SetBounds({left, top, left + width, top + height});
    display_->Show();
  }
  int32_t PageViewClientWidth() override { return display_->ClientWidth(); }
  void SetPageViewClientWidth(int32_t width) override { display_->SetClientWidth(width); }
  void Navigate(const std::string& path, const PageForSize& pageForSize) override;
  void ProcessMessages() override;
  void StopTimer() override { KillTimer(window_.get(), kTimerId); }
  void PostQuit() override { PostQuitMessage(0); }
  void ShowError(const std::string& text) override;

 private:
  LRESULT ShowProcedure(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT ApplicationProcedure(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
  static void RegisterClasses();

  // Shows the window and handles messages until the window is closed or
  // the quit request arrives.
  void ShowModal();
  // The window's own handling of the messages that are no event of the
  // show's, that of its class.
  LRESULT OwnProc(UINT msg, WPARAM wParam, LPARAM lParam);
  // A full-screen show's window is on the primary monitor; a cover takes
  // every other one, showing the same slide.
  void CoverOtherMonitors();
  // Makes a move or resize of the full-screen show cover its monitor.
  void KeepFullScreen(WINDOWPOS& position) const;
  RECT WindowRect() const;
  // Takes one message off the queue and delivers it; waits when there is
  // none. Returns false once the quit request has been received.
  bool HandleMessage();
  void Deliver(MSG& msg);

  const ParsedCommandLine& commandLine_;
  UniqueWindow application_;
  UniqueWindow window_;
  std::unique_ptr<PageDisplay> display_;
  std::unique_ptr<TSchoner> schoner_;
  std::vector<std::unique_ptr<MonitorCover>> covers_;
  // The page shown last, for a monitor that comes later.
  struct ShownPage {
    std::string path;
    PageForSize pageForSize;
  };
  std::optional<ShownPage> shownPage_;
  bool maximized_ = false;
  bool closeRequested_ = false;
  bool quitReceived_ = false;
};

void SchonerWindow::RegisterClasses() {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSW application{};
  application.lpfnWndProc = WindowProcThunk<SchonerWindow, &SchonerWindow::ApplicationProcedure>;
  application.hInstance = instance;
  application.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
  application.lpszClassName = kApplicationClass;
  RegisterClassW(&application);

  WNDCLASSW window{};
  window.style = CS_DBLCLKS;
  window.lpfnWndProc = WindowProcThunk<SchonerWindow, &SchonerWindow::ShowProcedure>;
  window.hInstance = instance;
  window.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  window.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  window.lpszClassName = kWindowClass;
  RegisterClassW(&window);
}

SchonerWindow::SchonerWindow(const ParsedCommandLine& commandLine) : commandLine_(commandLine) {
  RegisterClasses();
  HINSTANCE instance = GetModuleHandleW(nullptr);
  // The application's own window: hidden, it carries the taskbar entry
  // that FormCreate takes away, and owns the show's window.
  application_.reset(CreateWindowExW(0, kApplicationClass, Wide(ApplicationTitleText()).c_str(),
                                     WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0, 0,
                                     0, nullptr, nullptr, instance, this));

  // In a preview the window is exactly a visible child of the host;
  // otherwise a borderless topmost popup.
  const bool child = commandLine_.ParentWindow != 0;
  const DWORD style = child ? WS_CHILD | WS_VISIBLE : WS_POPUP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  const DWORD exStyle = child ? 0 : WS_EX_TOPMOST;
  window_.reset(CreateWindowExW(exStyle, kWindowClass, kWindowCaption, style, kDesignLeft,
                                kDesignTop, kDesignWidth, kDesignHeight,
                                child ? HandleOf(commandLine_.ParentWindow) : application_.get(),
                                nullptr, instance, this));
}

void SchonerWindow::Run(SystemServices& services, std::optional<EffectIndex> transitionOfThisRun) {
  display_ = MakePageDisplay(window_.get(), RECT{0, 0, kDesignWidth, kDesignHeight});
  SetTimer(window_.get(), kTimerId, kTimerInterval, nullptr);
  schoner_ = std::make_unique<TSchoner>(*this, services, commandLine_);
  schoner_->TransitionOfThisRun = transitionOfThisRun;
  schoner_->FormCreate();
  ShowModal();
  while (!quitReceived_ && HandleMessage()) {
  }
}

SchonerWindow::~SchonerWindow() {
  KillTimer(window_.get(), kTimerId);
  // The core first: messages that releasing the display causes get the
  // default handling.
  schoner_.reset();
  covers_.clear();
  display_.reset();
  // The windows go with their holders, the show's before its owner's.
}

LRESULT SchonerWindow::ShowProcedure(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  // A preview's host may take the window along when it goes.
  if (msg == WM_NCDESTROY) window_.release();
  // Until the show's core exists, and after it is gone, the system's
  // default handling answers.
  if (!schoner_) return DefWindowProcW(window, msg, wParam, lParam);
  if (const auto event = ShowEventOf(msg, wParam)) {
    bool dealtWith = false;
    // An error of the show goes the way of the show's own errors.
    schoner_->Guarded([&] { dealtWith = schoner_->Dispatch(*event); });
    if (dealtWith) return 0;
  }
  return OwnProc(msg, wParam, lParam);
}

LRESULT SchonerWindow::ApplicationProcedure(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ENDSESSION:
      // The session ends and the process with it: put the user's settings
      // back and remove the scratch files while there is time.
      if (wParam && schoner_) schoner_->ShutdownSlideshow();
      return 0;
    default:
      return DefWindowProcW(window, msg, wParam, lParam);
  }
}

LRESULT SchonerWindow::OwnProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_TIMER:
      if (wParam != kTimerId) break;
      schoner_->Guarded([&] { schoner_->Timer1Timer(); });
      return 0;
    case WM_WINDOWPOSCHANGING:
      // The full-screen show covers the screen for its whole run. Under a
      // window manager, Wine applies the manager's late view of the window
      // (its size before it was maximized) as a move of its own.
      if (maximized_) KeepFullScreen(*reinterpret_cast<WINDOWPOS*>(lParam));
      break;
    case WM_DISPLAYCHANGE:
      // Monitors that come, go or change are covered afresh.
      if (maximized_) CoverOtherMonitors();
      break;
    case WM_SYSCOMMAND:
      // For the same reason it refuses the restore command by which Wine
      // relays that view of the window's state.
      if (maximized_ && (wParam & 0xFFF0) == SC_RESTORE) return 0;
      break;
    case WM_DESTROY:
      // A preview's host may close and take the window with it: the show
      // ends properly then too.
      schoner_->Guarded([&] { schoner_->ShutdownSlideshow(); });
      break;
    default:
      break;
  }
  return DefWindowProcW(window_.get(), msg, wParam, lParam);
}

void SchonerWindow::Maximize() {
  maximized_ = true;
  if (commandLine_.RunMode == rmRun && commandLine_.ParentWindow == 0) CoverOtherMonitors();
}

void SchonerWindow::CoverOtherMonitors() {
  covers_.clear();
  for (const RECT& monitor : OtherMonitors()) {
    auto cover = std::make_unique<MonitorCover>(
        application_.get(), monitor,
        [this](ShowEvent event) { schoner_->Guarded([&] { schoner_->Dispatch(event); }); });
    if (shownPage_) cover->ShowPage(shownPage_->pageForSize, shownPage_->path);
    if (IsWindowVisible(window_.get())) cover->Show();
    covers_.push_back(std::move(cover));
  }
}

void SchonerWindow::HideWindow() {
  ShowWindow(window_.get(), SW_HIDE);
  for (auto& cover : covers_) cover->Hide();
}

void SchonerWindow::Navigate(const std::string& path, const PageForSize& pageForSize) {
  display_->Navigate(path);
  shownPage_ = ShownPage{path, pageForSize};
  for (auto& cover : covers_) cover->ShowPage(pageForSize, path);
}

void SchonerWindow::KeepFullScreen(WINDOWPOS& position) const {
  if ((position.flags & SWP_NOSIZE) && (position.flags & SWP_NOMOVE)) return;
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoW(MonitorFromWindow(window_.get(), MONITOR_DEFAULTTOPRIMARY), &monitor))
    return;
  position.x = monitor.rcMonitor.left;
  position.y = monitor.rcMonitor.top;
  position.cx = monitor.rcMonitor.right - monitor.rcMonitor.left;
  position.cy = monitor.rcMonitor.bottom - monitor.rcMonitor.top;
  position.flags &= ~(SWP_NOSIZE | SWP_NOMOVE);
}

RECT SchonerWindow::WindowRect() const {
  RECT rect{};
  GetWindowRect(window_.get(), &rect);
  return rect;
}

std::optional<TRect> SchonerWindow::ParentWindowRect() {
  RECT rect;
  if (commandLine_.ParentWindow == 0 || !GetWindowRect(HandleOf(commandLine_.ParentWindow), &rect))
    return std::nullopt;
  return TRect{rect.left, rect.top, rect.right, rect.bottom};
}

void SchonerWindow::SetPageViewLeft(int32_t left) {
  RECT bounds = display_->Bounds();
  bounds.right = left + (bounds.right - bounds.left);
  bounds.left = left;
  display_->SetBounds(bounds);
}

void SchonerWindow::ShowError(const std::string& text) {
  // A top-level window of ours owns the box, so that it stays above the
  // topmost show and does not hang off a preview's host.
  ShowErrorBox(commandLine_.ParentWindow != 0 ? application_.get() : window_.get(), text);
}

void SchonerWindow::Deliver(MSG& msg) {
  const bool ours = msg.hwnd == window_.get() || IsChild(window_.get(), msg.hwnd);
  // A click into a preview gives its window the keyboard, so that a key
  // can end it; the full-screen show has the keyboard from its start.
  if (ours &&
      (msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN ||
       msg.message == WM_MBUTTONDOWN) &&
      GetFocus() != window_.get())
    SetFocus(window_.get());
  // Keys meant for the page view's own windows go to the show's window
  // first, so that they end the show whichever of them has the keyboard.
  if (ours && msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) msg.hwnd = window_.get();
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

bool SchonerWindow::HandleMessage() {
  MSG msg;
  if (GetMessageW(&msg, nullptr, 0, 0) <= 0) {
    quitReceived_ = true;
    return false;
  }
  Deliver(msg);
  return true;
}

void SchonerWindow::ProcessMessages() {
  MSG msg;
  while (!quitReceived_ && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT)
      quitReceived_ = true;
    else
      Deliver(msg);
  }
}

void SchonerWindow::ShowModal() {
  if (commandLine_.ParentWindow == 0) {
    for (auto& cover : covers_) cover->Show();
    ShowWindow(window_.get(), maximized_ ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    SetForegroundWindow(window_.get());
    SetFocus(window_.get());
  }
  schoner_->Guarded([&] { schoner_->FormActivate(); });
  while (!quitReceived_ && HandleMessage()) {
    if (!closeRequested_) continue;
    closeRequested_ = false;
    schoner_->Guarded([&] { schoner_->FormClose(); });
    HideWindow();
    return;
  }
  HideWindow();
}

}  // namespace

int RunSlideshow(const Invocation& invocation) {
  const ParsedCommandLine& commandLine = invocation.commandLine;
  // A preview whose host has gone has nothing to show in: the process
  // ends without touching anything.
  if (commandLine.RunMode == rmPreview && commandLine.ParentWindow != 0 &&
      !IsWindow(HandleOf(commandLine.ParentWindow)))
    return 0;

  auto& services = PlatformServices();
  if (commandLine.RunMode == rmRun) {
    SetScreenSaverRunning(services, true);
    services.ShowCursor(false);
  }
  // The web browser control needs a single-threaded apartment.
  const OleScope ole;
  SchonerWindow window(commandLine);
  if (window.Exists()) window.Run(services, invocation.transitionOfThisRun);
  return 0;
}

}  // namespace brisander
