// The Windows start-up: arguments from the process's command line text, the
// start-up error box.

#include <windows.h>

#include "Application.h"
#include "base/WideText.h"
#include "protocol/ScreenSaver.h"
#include "win32/ErrorBox.h"

namespace brisander {

void ReadCommandLine(Invocation& invocation, SystemServices& services) {
  auto arguments = SplitCommandLine(Utf8(GetCommandLineW()));
  if (!arguments.empty()) arguments.erase(arguments.begin());
  invocation.commandLine = ParseArguments(arguments, services);
  if (invocation.commandLine.RunMode == rmRun)
    invocation.transitionOfThisRun = TransitionOption(arguments);
}

// A GUI program has no console to answer on: every argument goes to the
// screen-saver parse.
std::optional<int> AnswerInformationRequest(const Invocation&) { return std::nullopt; }

std::string ExecutablePath(int, char**) {
  std::wstring path(MAX_PATH, L'\0');
  // A longer path is cut to the buffer's size: try again with room for it.
  DWORD length;
  while ((length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()))) ==
             path.size() &&
         path.size() < 32768)
    path.resize(path.size() * 2);
  path.resize(length);
  return Utf8(path);
}

void ReportStartupError(const Invocation&, const AppError& error) {
  ShowErrorBox(nullptr, ErrorBoxText(error.what()));
}

}  // namespace brisander
