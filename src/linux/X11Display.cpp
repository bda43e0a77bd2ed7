/*
 * Checks, before Qt starts, that DISPLAY is set and that an xcb connection to it succeeds. Either
 * failure prints the application title and the box text on standard error and returns false.
 * Success forces Qt onto its xcb platform.
 */
#include "linux/X11Display.h"

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>

#include "base/AppError.h"

namespace brisander {
namespace {

inline constexpr const char* kNoDisplayMessage =
    "Keine X11-Anzeige: DISPLAY ist nicht gesetzt. Der Bildschirmschoner braucht eine X11-Sitzung "
    "(unter Wayland Xwayland)";
inline constexpr const char* kDisplayUnreachableMessage = "Die X11-Anzeige \"%s\" antwortet nicht";

bool DisplayAnswers(const char* display) {
  xcb_connection_t* connection = xcb_connect(display, nullptr);
  // xcb_connect returns a connection object even when it fails, so its error state is tested, and
  // it is disconnected in both cases.
  const bool answers = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return answers;
}

bool Fail(const std::string& executablePath, const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", ApplicationTitle(executablePath).c_str(),
               ErrorBoxText(message).c_str());
  return false;
}

}  // namespace

bool RequireX11Display(const std::string& executablePath) {
  const char* display = std::getenv("DISPLAY");
  // An empty DISPLAY counts as unset.
  if (!display || !*display) return Fail(executablePath, kNoDisplayMessage);
  if (!DisplayAnswers(display))
    return Fail(executablePath, FormatPattern(kDisplayUnreachableMessage, display));
  // Qt would take a Wayland session's own display, where a window can
  // neither cover the screen nor grab the input.
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  return true;
}

}  // namespace brisander
