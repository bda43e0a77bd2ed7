// The Linux start-up: the command line from argv, --help and --version,
// the start-up error box or message.

#include <xcb/xcb.h>

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "Application.h"
#include "linux/CommandLine.h"

namespace brisander {

namespace {

// Printed to standard output for --help, and to standard error after the message of a UsageError.
constexpr const char* kUsage =
    "Usage: brisander [ARGUMENT] [OPTION]...\n"
    "A photo screen saver: twelve photographs with a transition between two.\n"
    "\n"
    "  /s                   the slideshow full screen, or in the window named by\n"
    "                       XSCREENSAVER_WINDOW\n"
    "  /p WINDOW, WINDOW    the slideshow inside the X11 window WINDOW\n"
    "  /c[:WINDOW]          the configuration dialog, owned by WINDOW; also\n"
    "                       without any argument\n"
    "\n"
    "Options, with one hyphen or two, as XScreenSaver's screen savers take them;\n"
    "without an ARGUMENT they run the slideshow in a window of its own:\n"
    "  --transition N       transition N (0 to 24) instead of the stored choice,\n"
    "                       for this run; also --transition=N\n"
    "  --root               the slideshow full screen, as /s\n"
    "  --window-id WINDOW   the slideshow in the X11 window WINDOW, whose owner\n"
    "                       watches the input and ends it (as XSCREENSAVER_WINDOW)\n"
    "  --window             the slideshow in a window of its own\n"
    "  --fps                the frame rate in the lower left corner\n"
    "  --display DISPLAY    the X display to use\n"
    "  --install, --visual VISUAL, --mono\n"
    "                       accepted; the display's own colours are used\n"
    "  --help               show this text and exit\n"
    "  --version            show the version and exit\n"
    "\n"
    "Slashes and hyphens before the letter are the same; /p:WINDOW and /c WINDOW\n"
    "work too. See brisander(6).\n";

// Whether a box can be shown: a Wayland session, or an X server that answers.
bool DisplayAvailable() {
  // A non-empty WAYLAND_DISPLAY is taken as enough, without trying a connection.
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (wayland && *wayland) return true;
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) return false;
  // xcb_connect returns a connection object even when it fails; xcb_connection_has_error reports
  // the failure, and the object is still disconnected.
  xcb_connection_t* connection = xcb_connect(display, nullptr);
  const bool answers = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return answers;
}

}  // namespace

void ReadCommandLine(Invocation& invocation, SystemServices& services) {
  // Drops argv[0], the program's path, when there is one; with argc 0 the list is empty.
  const std::vector<std::string> arguments(invocation.argv + (invocation.argc > 0 ? 1 : 0),
                                           invocation.argv + invocation.argc);
  std::exception_ptr error;
  // Only AppError is held back; any other exception leaves before DISPLAY is set.
  try {
    ParseLinuxArguments(arguments, std::getenv("XSCREENSAVER_WINDOW"), services, invocation);
  } catch (const AppError&) {
    error = std::current_exception();
  }
  // The display named on the command line is the process's, also for the
  // box of an error in a later argument.
  if (invocation.display) setenv("DISPLAY", invocation.display->c_str(), 1);
  // The held parse error is rethrown unchanged, after the environment has been set.
  if (error) std::rethrow_exception(error);
}

std::optional<int> AnswerInformationRequest(const Invocation& invocation) {
  switch (invocation.information) {
    case Invocation::Information::kHelp:
      std::fputs(kUsage, stdout);
      break;
    case Invocation::Information::kVersion:
      std::fputs("brisander " BRISANDER_VERSION "\n", stdout);
      break;
    case Invocation::Information::kNone:
      return std::nullopt;
  }
  // The exit status is 0 when standard output took the text and 1 when flushing failed, as with a
  // closed pipe.
  return std::fflush(stdout) == 0 ? 0 : 1;
}

// The fallback name is used when the system passes no argv[0].
std::string ExecutablePath(int argc, char** argv) { return argc > 0 ? argv[0] : "brisander"; }

void ReportStartupError(const Invocation& invocation, const AppError& error) {
  const std::string title = ApplicationTitle(ExecutablePath(invocation.argc, invocation.argv));
  // A usage error goes to standard error with the usage text after it, never to a box.
  if (dynamic_cast<const UsageError*>(&error)) {
    std::fprintf(stderr, "%s: %s\n\n%s", title.c_str(), error.what(), kUsage);
    return;
  }
  // The same text is used for the box and for standard error.
  const std::string text = ErrorBoxText(error.what());
  // Under a daemon nobody sees a box; without a display none can be shown.
  if (!invocation.errorsToStandardError && DisplayAvailable()) {
    // QApplication keeps references to argc and argv for its lifetime, so these locals outlive it;
    // its one writable name means Qt sees none of the program's own options.
    int argc = 1;
    char name[] = "brisander";
    char* argv[] = {name, nullptr};
    // The application exists only for this box and is destroyed when the function returns.
    QApplication application(argc, argv);
    QMessageBox::critical(nullptr, QString::fromStdString(title), QString::fromStdString(text));
    return;
  }
  // Used under a daemon or without a display: the text goes to standard error, after the title.
  std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
}

}  // namespace brisander
