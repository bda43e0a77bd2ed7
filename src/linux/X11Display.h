#pragma once
// The X11 display that the show and the dialog need: they cover the screen,
// grab the input and live in other programs' windows, all of which are X11.

#include <string>

namespace brisander {

// Makes Qt use the X11 display that DISPLAY names, also in a Wayland session
// (through Xwayland). Without a display that answers, prints a message on
// standard error and returns false: the caller ends with exit code 1,
// before anything has been changed.
[[nodiscard]] bool RequireX11Display(const std::string& executablePath);

}  // namespace brisander
