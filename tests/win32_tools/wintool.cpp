// Test helper, run under Wine:
//   wintool host W H [F]  a top-level window whose client area is W x H;
//                         prints its handle, runs until it is closed, or
//                         until the file F exists (within 5 ms or so: a
//                         test closes it at a moment it picks, which a new
//                         Wine process could not)
//   wintool find CLASS    prints the handle of a window of that class
//   wintool info HWND     prints key=value lines about the window
//   wintool close HWND    posts WM_CLOSE
//   wintool minimize HWND posts WM_SYSCOMMAND SC_MINIMIZE
//   wintool running       prints the system's screen-saver running flag
//   wintool texts TITLE   prints the class, style and text (UTF-8) of each
//                         child of the top-level window with that title
//   wintool click TITLE TEXT
//                         clicks the visible, enabled button of that text
//                         (UTF-8) in a top-level window whose title begins
//                         with TITLE
//   wintool foreground    prints the title of the foreground window
//   wintool monitors      prints "left,top,right,bottom[ primary]" for
//                         each monitor
//   wintool value KEY NAME
//                         prints the type and the text (UTF-8) of a text
//                         value of HKEY_CURRENT_USER\KEY, read as Unicode and
//                         not expanded; "" names the default value
// Handles are decimal. Exit code 1 on a bad command or when nothing is found.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

HWND ParseHandle(const char* text) {
  return reinterpret_cast<HWND>(static_cast<intptr_t>(std::strtol(text, nullptr, 10)));
}

long HandleValue(HWND window) { return static_cast<long>(reinterpret_cast<intptr_t>(window)); }

// Text read as Unicode, printed and compared as UTF-8.
std::string Utf8Of(const wchar_t* text) {
  char utf8[16384] = {};
  WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr);
  return utf8;
}

std::string WindowText(HWND window) {
  wchar_t text[1024] = {};
  GetWindowTextW(window, text, 1024);
  return Utf8Of(text);
}

const char* g_closeFile = nullptr;
constexpr UINT_PTR kCloseFileTimer = 1;

LRESULT CALLBACK HostProcedure(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_TIMER && wParam == kCloseFileTimer &&
      GetFileAttributesA(g_closeFile) != INVALID_FILE_ATTRIBUTES)
    DestroyWindow(window);
  if (msg == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcA(window, msg, wParam, lParam);
}

int Host(int width, int height, const char* closeFile) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = HostProcedure;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  windowClass.lpszClassName = "PreviewHost";
  RegisterClassA(&windowClass);
  RECT rect{0, 0, width, height};
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  AdjustWindowRect(&rect, style, FALSE);
  HWND window = CreateWindowExA(0, "PreviewHost", "Preview host", style | WS_VISIBLE, 40, 40,
                                rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr,
                                windowClass.hInstance, nullptr);
  if (!window) return 1;
  g_closeFile = closeFile;
  if (closeFile) SetTimer(window, kCloseFileTimer, 5, nullptr);
  std::printf("%ld\n", HandleValue(window));
  std::fflush(stdout);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 0;
}

BOOL CALLBACK PrintMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoA(monitor, &info)) return TRUE;
  std::printf("%ld,%ld,%ld,%ld%s\n", info.rcMonitor.left, info.rcMonitor.top, info.rcMonitor.right,
              info.rcMonitor.bottom, (info.dwFlags & MONITORINFOF_PRIMARY) ? " primary" : "");
  return TRUE;
}

int Monitors() { return EnumDisplayMonitors(nullptr, nullptr, PrintMonitor, 0) ? 0 : 1; }

struct Search {
  const char* className;
  HWND found;
};

BOOL CALLBACK MatchClass(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<Search*>(data);
  char name[256] = {};
  GetClassNameA(window, name, sizeof name);
  if (std::strcmp(name, search->className) == 0) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK SearchChildren(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<Search*>(data);
  if (!MatchClass(window, data)) return FALSE;
  EnumChildWindows(window, MatchClass, data);
  return search->found ? FALSE : TRUE;
}

int Find(const char* className) {
  Search search{className, nullptr};
  EnumWindows(SearchChildren, reinterpret_cast<LPARAM>(&search));
  if (!search.found) return 1;
  std::printf("%ld\n", HandleValue(search.found));
  return 0;
}

int Info(HWND window) {
  if (!IsWindow(window)) {
    std::printf("exists=0\n");
    return 1;
  }
  HWND parent = GetAncestor(window, GA_PARENT);
  if (parent == GetDesktopWindow()) parent = nullptr;
  HWND owner = GetWindow(window, GW_OWNER);
  RECT rect;
  GetWindowRect(window, &rect);
  POINT origin{rect.left, rect.top};
  if (parent) ScreenToClient(parent, &origin);
  GUITHREADINFO thread{};
  thread.cbSize = sizeof thread;
  GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread);
  std::printf("exists=1\n");
  std::printf("parent=%ld\n", HandleValue(parent));
  std::printf("owner=%ld\n", HandleValue(owner));
  std::printf("owner_exstyle=0x%08lX\n",
              owner ? static_cast<unsigned long>(GetWindowLongA(owner, GWL_EXSTYLE)) : 0UL);
  std::printf("style=0x%08lX\n", static_cast<unsigned long>(GetWindowLongA(window, GWL_STYLE)));
  std::printf("exstyle=0x%08lX\n", static_cast<unsigned long>(GetWindowLongA(window, GWL_EXSTYLE)));
  std::printf("visible=%d\n", IsWindowVisible(window) ? 1 : 0);
  std::printf("position=%ld,%ld\n", origin.x, origin.y);
  std::printf("size=%ldx%ld\n", rect.right - rect.left, rect.bottom - rect.top);
  std::printf("captured=%d\n", thread.hwndCapture == window ? 1 : 0);
  std::printf("focus=%ld\n", HandleValue(thread.hwndFocus));
  return 0;
}

BOOL CALLBACK PrintChild(HWND window, LPARAM) {
  char className[256] = {};
  GetClassNameA(window, className, sizeof className);
  std::printf("%s 0x%08lX %s\n", className,
              static_cast<unsigned long>(GetWindowLongA(window, GWL_STYLE)),
              WindowText(window).c_str());
  return TRUE;
}

int Texts(const char* title) {
  HWND window = FindWindowA(nullptr, title);
  if (!window) return 1;
  EnumChildWindows(window, PrintChild, 0);
  return 0;
}

struct ButtonSearch {
  const char* text;
  HWND found;
};

BOOL CALLBACK FindButton(HWND window, LPARAM lParam) {
  auto* search = reinterpret_cast<ButtonSearch*>(lParam);
  char className[64] = {};
  GetClassNameA(window, className, sizeof className);
  if (lstrcmpiA(className, "Button") == 0 && WindowText(window) == search->text &&
      IsWindowVisible(window) && IsWindowEnabled(window)) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

// Clicks the visible, enabled button of that text in a visible top-level
// window whose title begins with `title` (a wizard adds its page's name).
int Click(const char* title, const char* text) {
  ButtonSearch search{text, nullptr};
  for (HWND window = GetTopWindow(nullptr); window && !search.found;
       window = GetWindow(window, GW_HWNDNEXT)) {
    char windowTitle[256] = {};
    GetWindowTextA(window, windowTitle, sizeof windowTitle);
    if (IsWindowVisible(window) && std::strncmp(windowTitle, title, std::strlen(title)) == 0)
      EnumChildWindows(window, FindButton, reinterpret_cast<LPARAM>(&search));
  }
  if (!search.found) return 1;
  PostMessageA(search.found, BM_CLICK, 0, 0);
  return 0;
}

int Running() {
  BOOL running = FALSE;
  SystemParametersInfoA(SPI_GETSCREENSAVERRUNNING, 0, &running, 0);
  std::printf("%d\n", running ? 1 : 0);
  return 0;
}

int Foreground() {
  char title[256] = {};
  HWND window = GetForegroundWindow();
  if (!window) return 1;
  GetWindowTextA(window, title, sizeof title);
  std::printf("%s\n", title);
  return 0;
}

}  // namespace

int Value(const char* keyPath, const char* name) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, keyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) return 1;
  wchar_t wideName[256] = {};
  MultiByteToWideChar(CP_UTF8, 0, name, -1, wideName, 256);
  DWORD type = 0;
  wchar_t text[4096] = {};
  DWORD size = sizeof text - sizeof(wchar_t);
  const LONG result = RegQueryValueExW(key, wideName, nullptr, &type,
                                       reinterpret_cast<BYTE*>(text), &size);
  RegCloseKey(key);
  if (result != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return 1;
  std::printf("%s %s\n", type == REG_SZ ? "REG_SZ" : "REG_EXPAND_SZ", Utf8Of(text).c_str());
  return 0;
}

int main(int argc, char** argv) {
  if ((argc == 4 || argc == 5) && std::strcmp(argv[1], "host") == 0)
    return Host(std::atoi(argv[2]), std::atoi(argv[3]), argc == 5 ? argv[4] : nullptr);
  if (argc == 3 && std::strcmp(argv[1], "find") == 0) return Find(argv[2]);
  if (argc == 3 && std::strcmp(argv[1], "info") == 0) return Info(ParseHandle(argv[2]));
  if (argc == 3 && std::strcmp(argv[1], "close") == 0)
    return PostMessageA(ParseHandle(argv[2]), WM_CLOSE, 0, 0) ? 0 : 1;
  if (argc == 3 && std::strcmp(argv[1], "minimize") == 0)
    return PostMessageA(ParseHandle(argv[2]), WM_SYSCOMMAND, SC_MINIMIZE, 0) ? 0 : 1;
  if (argc == 2 && std::strcmp(argv[1], "running") == 0) return Running();
  if (argc == 3 && std::strcmp(argv[1], "texts") == 0) return Texts(argv[2]);
  if (argc == 4 && std::strcmp(argv[1], "click") == 0) return Click(argv[2], argv[3]);
  if (argc == 2 && std::strcmp(argv[1], "foreground") == 0) return Foreground();
  if (argc == 2 && std::strcmp(argv[1], "monitors") == 0) return Monitors();
  if (argc == 4 && std::strcmp(argv[1], "value") == 0) return Value(argv[2], argv[3]);
  std::fprintf(stderr,
               "usage: wintool host W H [F] | find CLASS | info|close|minimize HWND | running | "
               "texts TITLE | "
               "foreground | monitors\n");
  return 1;
}
