// Linux substitutes for the screen-saver services of Windows. The desktop's
// screen locker asks for the password itself, so the platform counts as one
// that does (as Windows NT does); there is no password library to load, and
// the running flag is kept in the process and reported to nothing.

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <sstream>

#include "base/FileContents.h"
#include "base/Registry.h"
#include "protocol/SystemServices.h"
#include "protocol/Tools.h"

namespace brisander {
namespace {

// The start time of a live process, in clock ticks since boot (field 22 of
// /proc/<id>/stat); nothing when it is gone or a zombie.
std::optional<uint64_t> ProcessStartTime(const std::string& id) {
  const std::string stat = ReadWholeFile("/proc/" + id + "/stat").value_or("");
  // The name in parentheses may hold blanks and parentheses of its own.
  const auto nameEnd = stat.rfind(')');
  if (nameEnd == std::string::npos) return std::nullopt;
  std::istringstream fields(stat.substr(nameEnd + 1));
  std::string state;
  fields >> state;
  if (state == "Z" || state == "X") return std::nullopt;
  std::string skipped;
  for (int field = 4; field < 22; ++field) fields >> skipped;
  uint64_t started = 0;
  if (!(fields >> started)) return std::nullopt;
  return started;
}

// The name of the program file a process runs; nothing when it is gone or
// not ours to look at.
std::optional<std::string> ProgramName(const std::string& id) {
  std::error_code error;
  const auto program = std::filesystem::read_symlink("/proc/" + id + "/exe", error);
  if (error) return std::nullopt;
  return program.filename().string();
}

class LinuxServices : public SystemServices {
 public:
  bool GetVersionPlatformId(uint32_t& platformId) override {
    platformId = kVerPlatformWin32Nt;
    return true;
  }
  void SetScreenSaverRunningParameter(uint32_t uiParam) override { running_ = uiParam; }
  std::string SystemDirectory() override { return {}; }
  std::unique_ptr<Library> LoadSystemLibrary(const std::string&) override { return nullptr; }
  void ShowCursor(bool) override {}
  void GetCursorPos(int32_t& x, int32_t& y) override { x = y = 0; }
  // No foreign window can own the dialog unless the command line names it.
  int32_t ForegroundWindow() override { return 0; }
  RegistryBackend& Registry() override { return CurrentUserRegistry(); }
  ProcessStamp CurrentProcess() override {
    return {static_cast<uint32_t>(getpid()), ProcessStartTime("self").value_or(0)};
  }
  bool RunsThisProgram(const ProcessStamp& process) override {
    const std::string id = std::to_string(process.id);
    if (ProcessStartTime(id) != process.started) return false;
    const auto program = ProgramName(id);
    return program && program == ProgramName("self");
  }

 private:
  uint32_t running_ = 0;
};

}  // namespace

SystemServices& PlatformServices() {
  static LinuxServices services;
  return services;
}

}  // namespace brisander
