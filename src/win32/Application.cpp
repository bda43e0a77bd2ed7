// The Windows start-up: arguments from the process's command line text, the
// start-up error box.

#include <windows.h>

#include "Application.h"
#include "protocol/ScreenSaver.h"

namespace brisander {

void ReadCommandLine(Invocation& invocation, SystemServices& services) {
  auto arguments = SplitCommandLine(GetCommandLineA());
  if (!arguments.empty()) arguments.erase(arguments.begin());
  invocation.commandLine = ParseArguments(arguments, services);
  if (invocation.commandLine.RunMode == rmRun)
    invocation.transitionOfThisRun = TransitionOption(arguments);
}

// A GUI program has no console to answer on: every argument goes to the
// screen-saver parse.
std::optional<int> AnswerInformationRequest(const Invocation&) { return std::nullopt; }

std::string ExecutablePath(int, char**) {
  char path[MAX_PATH + 1] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  return path;
}

void ReportStartupError(const Invocation& invocation, const AppError& error) {
  const std::string title = ApplicationTitle(ExecutablePath(invocation.argc, invocation.argv));
  MessageBoxA(nullptr, ErrorBoxText(error.what()).c_str(), title.c_str(), MB_OK | MB_ICONERROR);
}

}  // namespace brisander
