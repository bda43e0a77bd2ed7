// The main routine: parses the command line once, starts the one routine
// that the run mode asks for, and ends the process with the exit code that
// routine gives back. Nothing else ends the process, except the exit
// handler of a Linux show whose X11 display went away (RunSlideshow).

#include "Application.h"
#include "base/AppError.h"
#include "protocol/ScreenSaver.h"

int main(int argc, char** argv) {
  using namespace brisander;
  if (auto exitCode = AnswerInformationRequest(argc, argv)) return *exitCode;
  auto& services = PlatformServices();
  Invocation invocation{argc, argv, {}, std::nullopt};
  try {
    const auto arguments = ProcessArguments(argc, argv);
    invocation.commandLine = ParseArguments(arguments, services);
    // A bad transition number ends the run as a bad window number does,
    // before any setting has been touched.
    if (invocation.commandLine.RunMode == rmRun)
      invocation.transitionOfThisRun = TransitionOption(arguments);
  } catch (const AppError& error) {
    ShowStartupError(ApplicationTitle(ExecutablePath(argc, argv)), ErrorBoxText(error.what()));
    return 1;
  }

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
