#pragma once
// The entry points that each platform's user interface provides to the
// main routine.

#include <cstdint>
#include <optional>
#include <string>

#include "base/AppError.h"
#include "config/Settings.h"
#include "protocol/ScreenSaver.h"

namespace brisander {

// The process's command line, as the system handed it over and as main
// parsed it, once.
struct Invocation {
  int argc = 0;
  char** argv = nullptr;
  ParsedCommandLine commandLine;
  // The transition picked for a show (--transition N).
  std::optional<EffectIndex> transitionOfThisRun;

  // What only the Linux command line says, in XScreenSaver's ways.
  // The window a full-screen show draws in for another program, which
  // watches the input and ends the show with SIGTERM: --window-id, or the
  // daemon's XSCREENSAVER_WINDOW.
  std::optional<uint32_t> handedOverWindow;
  // The show in a window of its own that the user closes (--window).
  bool ownWindow = false;
  // The frame rate drawn in a corner of the show (--fps).
  bool showFrameRate = false;
  // The X display (--display).
  std::optional<std::string> display;
  // A daemon covers the screen (XSCREENSAVER_WINDOW set, or --window-id):
  // nobody could see a box, so errors go to standard error and end the run.
  bool errorsToStandardError = false;
  enum class Information : uint8_t { kNone, kHelp, kVersion };
  Information information = Information::kNone;
};

// Reads the process's command line into the invocation, once: on Windows
// the screen-saver parse of the command-line text, on Linux argv with
// XScreenSaver's options as well. A command line that cannot run raises
// AppError; the invocation then holds all that could be read.
void ReadCommandLine(Invocation& invocation, SystemServices& services);

// --help or --version, where the platform has a console: prints the usage
// or the version and gives the exit code, before anything else starts.
// Nothing for every other invocation.
std::optional<int> AnswerInformationRequest(const Invocation& invocation);

// A fatal start-up error, before any window exists: the error box, or
// standard error where nobody could see a box.
void ReportStartupError(const Invocation& invocation, const AppError& error);

// The path of the running executable, for the application's title.
std::string ExecutablePath(int argc, char** argv);

// Shows the slideshow (full screen or preview); returns the process's exit
// code when it ended.
int RunSlideshow(const Invocation& invocation);

// Shows the configuration dialog; returns the process's exit code when it
// closed.
int RunConfigDialog(const Invocation& invocation);

}  // namespace brisander
