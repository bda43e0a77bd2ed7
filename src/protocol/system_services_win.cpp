// The screen-saver services of Windows.

#include <windows.h>

#include <iterator>
#include <optional>
#include <string>

#include "base/Registry.h"
#include "base/WideText.h"
#include "base/WinHolders.h"
#include "protocol/SystemServices.h"

namespace brisander {
namespace {

// The creation time of a process, as 100-ns units since 1601.
uint64_t CreationTime(HANDLE process) {
  // A failed query gives 0; otherwise the two 32-bit halves join into one 64-bit count, with the
  // high half shifted up by 32.
  FILETIME created{}, exited{}, kernel{}, user{};
  if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) return 0;
  return (static_cast<uint64_t>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}

// The name of the program file the process runs, without its folder;
// nothing when it cannot be had.
std::optional<std::wstring> ProgramName(HANDLE process) {
  wchar_t path[MAX_PATH * 4];
  // The size goes in as a count of characters, and on success the call writes back the length
  // without the terminating null, which then sizes the string.
  DWORD length = std::size(path);
  if (!QueryFullProcessImageNameW(process, 0, path, &length)) return std::nullopt;
  const std::wstring full(path, length);
  // Both separators are searched, so only the part after the last backslash or slash remains; a
  // path with neither is returned whole.
  const auto slash = full.find_last_of(L"\\/");
  return slash == std::wstring::npos ? full : full.substr(slash + 1);
}

// The system may write this variable with the running flag; nothing reads it.
UINT g_previousRunningState = 0;

class WindowsLibrary : public SystemServices::Library {
 public:
  explicit WindowsLibrary(UniqueModule module) : module_(std::move(module)) {}

  bool CallPwdChangePassword(const char* provider, int32_t owner) override {
    using Fn = DWORD(WINAPI*)(LPCSTR, HWND, DWORD, LPVOID);
    // The entry point is looked up anew on each call, and the cast through void* turns the
    // looked-up address into the typed function pointer.
    auto fn = reinterpret_cast<Fn>(
        reinterpret_cast<void*>(GetProcAddress(module_.get(), "PwdChangePasswordA")));
    if (!fn) return false;
    // The owner handle widens through intptr_t into an HWND. The function's own return value is
    // not looked at; the result says only whether the entry point was found.
    fn(provider, reinterpret_cast<HWND>(static_cast<intptr_t>(owner)), 0, nullptr);
    return true;
  }

  std::optional<bool> CallVerifyScreenSavePwd(int32_t window) override {
    using Fn = BOOL(WINAPI*)(HWND);
    auto fn = reinterpret_cast<Fn>(
        reinterpret_cast<void*>(GetProcAddress(module_.get(), "VerifyScreenSavePwd")));
    if (!fn) return std::nullopt;
    // Only a return of exactly TRUE counts as passed; any other nonzero value gives false.
    return fn(reinterpret_cast<HWND>(static_cast<intptr_t>(window))) == TRUE;
  }

 private:
  UniqueModule module_;
};

class WindowsServices : public SystemServices {
 public:
  bool GetVersionPlatformId(uint32_t& platformId) override {
    OSVERSIONINFOA info;
    ZeroMemory(&info, sizeof info);
    info.dwOSVersionInfoSize = sizeof info;  // 148 bytes
    if (!GetVersionExA(&info)) return false;
    platformId = info.dwPlatformId;
    return true;
  }

  void SetScreenSaverRunningParameter(uint32_t uiParam) override {
    SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, uiParam, &g_previousRunningState, 0);
  }

  std::string SystemDirectory() override {
    wchar_t buffer[MAX_PATH + 1] = {};
    UINT length = GetSystemDirectoryW(buffer, MAX_PATH);
    // A result above MAX_PATH is the buffer size that would be needed, and 0 means failure; both
    // give an empty folder, so SystemLibraryPath falls back to the bare file name.
    return Utf8(std::wstring_view(buffer, length <= MAX_PATH ? length : 0));
  }

  std::unique_ptr<Library> LoadSystemLibrary(const std::string& path) override {
    UniqueModule module(LoadLibraryW(Wide(path).c_str()));
    if (!module) return nullptr;
    return std::make_unique<WindowsLibrary>(std::move(module));
  }

  void ShowCursor(bool show) override { ::ShowCursor(show ? TRUE : FALSE); }

  void GetCursorPos(int32_t& x, int32_t& y) override {
    POINT p{};
    ::GetCursorPos(&p);
    x = p.x;
    y = p.y;
  }

  int32_t ForegroundWindow() override {
    return static_cast<int32_t>(reinterpret_cast<intptr_t>(GetForegroundWindow()));
  }

  RegistryBackend& Registry() override { return CurrentUserRegistry(); }

  ProcessStamp CurrentProcess() override {
    return {GetCurrentProcessId(), CreationTime(GetCurrentProcess())};
  }

  bool RunsThisProgram(const ProcessStamp& stamp) override {
    UniqueKernelHandle process(OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, stamp.id));
    // A process we may not query is not one of ours, so not the show.
    if (!process) return false;
    DWORD exitCode = 0;
    // The process must still be running and have the recorded creation time, which tells it apart
    // from a later process given the same id.
    if (!GetExitCodeProcess(process.get(), &exitCode) || exitCode != STILL_ACTIVE ||
        CreationTime(process.get()) != stamp.started)
      return false;
    const auto program = ProgramName(process.get());
    const auto own = ProgramName(GetCurrentProcess());
    // The names are compared without their folders and without regard to case, so the same program
    // file run from another folder also counts.
    return program && own && lstrcmpiW(program->c_str(), own->c_str()) == 0;
  }
};

}  // namespace

SystemServices& PlatformServices() {
  // Constructed on the first call; every later call returns the same object.
  static WindowsServices services;
  return services;
}

}  // namespace brisander
