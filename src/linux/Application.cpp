// The Linux start-up: --help and --version, arguments from argv, the
// start-up error box.

#include <xcb/xcb.h>

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Application.h"

namespace brisander {

namespace {

constexpr const char* kUsage =
    "Usage: brisander [ARGUMENT]\n"
    "A photo screen saver: twelve photographs with a transition between two.\n"
    "\n"
    "  /s [--transition N]  the slideshow full screen, or in the window named by\n"
    "                       XSCREENSAVER_WINDOW; with --transition, transition N\n"
    "                       (0 to 24) instead of the stored choice, for this run\n"
    "  /p WINDOW, WINDOW    the slideshow inside the X11 window WINDOW\n"
    "  /c[:WINDOW]          the configuration dialog, owned by WINDOW; also\n"
    "                       without any argument\n"
    "  --help               show this text and exit\n"
    "  --version            show the version and exit\n"
    "\n"
    "Slashes and hyphens before the letter are the same; /p:WINDOW and /c WINDOW\n"
    "work too. See brisander(6).\n";

}  // namespace

std::optional<int> AnswerInformationRequest(int argc, char** argv) {
  if (argc != 2) return std::nullopt;
  if (std::strcmp(argv[1], "--help") == 0) {
    std::fputs(kUsage, stdout);
  } else if (std::strcmp(argv[1], "--version") == 0) {
    std::fputs("brisander " BRISANDER_VERSION "\n", stdout);
  } else {
    return std::nullopt;
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}

std::vector<std::string> ProcessArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

std::string ExecutablePath(int argc, char** argv) { return argc > 0 ? argv[0] : "brisander"; }

namespace {

// Whether a box can be shown: a Wayland session, or an X server that answers.
bool DisplayAvailable() {
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (wayland && *wayland) return true;
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) return false;
  xcb_connection_t* connection = xcb_connect(display, nullptr);
  const bool answers = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return answers;
}

}  // namespace

void ShowStartupError(const std::string& title, const std::string& text) {
  // Without a display the message goes to standard error.
  if (DisplayAvailable()) {
    int argc = 1;
    char name[] = "brisander";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    QMessageBox::critical(nullptr, QString::fromStdString(title), QString::fromStdString(text));
    return;
  }
  std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
}

}  // namespace brisander
