#pragma once
// The entry points that each platform's user interface provides to the
// main routine.

#include <optional>
#include <string>
#include <vector>

#include "config/Settings.h"
#include "protocol/ScreenSaver.h"

namespace brisander {

// The process's command line, as the system handed it over and as main
// parsed it, once.
struct Invocation {
  int argc = 0;
  char** argv = nullptr;
  ParsedCommandLine commandLine;
  // The transition picked for a full-screen run (--transition N).
  std::optional<EffectIndex> transitionOfThisRun;
};

// "--help" or "--version" as the only argument, where the platform has a
// console: prints the usage or the version and gives the exit code, before
// anything else starts. Nothing for every other command line.
std::optional<int> AnswerInformationRequest(int argc, char** argv);

// The arguments after argument 0: on Windows split from the process's
// command line text, on Linux argv as the shell split it.
std::vector<std::string> ProcessArguments(int argc, char** argv);

// The path of the running executable, for the application's title.
std::string ExecutablePath(int argc, char** argv);

// Shows the slideshow (full screen or preview); returns the process's exit
// code when it ended.
int RunSlideshow(const Invocation& invocation);

// Shows the configuration dialog; returns the process's exit code when it
// closed.
int RunConfigDialog(const Invocation& invocation);

// The error box of a fatal start-up error, before any window exists.
void ShowStartupError(const std::string& title, const std::string& text);

}  // namespace brisander
