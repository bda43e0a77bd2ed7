// The main routine: parses the command line once, starts the one routine
// that the run mode asks for, and ends the process with the exit code that
// routine gives back. Nothing else ends the process, except the exit
// handler of a Linux show whose X11 display went away (RunSlideshow).

#include "Application.h"
#include "base/AppError.h"
#include "protocol/ScreenSaver.h"

int main(int argc, char** argv) {
  using namespace brisander;
  auto& services = PlatformServices();
  Invocation invocation{.argc = argc, .argv = argv};
  try {
    // A bad window or transition number ends the run before any setting
    // has been touched.
    ReadCommandLine(invocation, services);
  } catch (const AppError& error) {
    ReportStartupError(invocation, error);
    return 1;
  }
  if (auto exitCode = AnswerInformationRequest(invocation)) return *exitCode;

  switch (invocation.commandLine.RunMode) {
    case rmChangePassword:
      ChangePassword(services, invocation.commandLine.ParentWindow);
      return 0;
    case rmPreview:
    case rmRun:
      return RunSlideshow(invocation);
    default:
      return RunConfigDialog(invocation);
  }
}
