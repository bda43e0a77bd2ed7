#include "linux/CommandLine.h"

#include <cstdlib>
#include <exception>
#include <optional>
#include <string_view>

namespace brisander {
namespace {

// An X11 window id in decimal or 0x hexadecimal; nothing for any other
// text or for 0.
std::optional<uint32_t> WindowIdOf(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const unsigned long long id = std::strtoull(text.c_str(), &end, 0);
  if (*end != '\0' || text[0] == '-' || text[0] == '+' || id == 0 || id > UINT32_MAX)
    return std::nullopt;
  return static_cast<uint32_t>(id);
}

enum class Option {
  kRoot,
  kWindow,
  kWindowId,
  kFps,
  kInstall,
  kVisual,
  kMono,
  kDisplay,
  kTransition,
  kHelp,
  kVersion
};

struct OptionName {
  std::string_view name;
  Option option;
  bool takesValue;
};

constexpr OptionName kOptions[] = {
    {"root", Option::kRoot, false},
    {"window", Option::kWindow, false},
    {"window-id", Option::kWindowId, true},
    {"fps", Option::kFps, false},
    {"install", Option::kInstall, false},
    {"visual", Option::kVisual, true},
    {"mono", Option::kMono, false},
    {"display", Option::kDisplay, true},
    {kTransitionOption.substr(2), Option::kTransition, true},
    {"help", Option::kHelp, false},
    {"version", Option::kVersion, false},
};

const OptionName* FindOption(std::string_view name) {
  for (const auto& known : kOptions)
    if (known.name == name) return &known;
  return nullptr;
}

std::string Quoted(std::string_view argument) { return "\"" + std::string(argument) + "\""; }

}  // namespace

void ParseLinuxArguments(const std::vector<std::string>& arguments, const char* daemonWindow,
                         SystemServices& services, Invocation& invocation) {
  // The first error is raised once every argument has been read.
  std::exception_ptr firstError;
  auto fail = [&](std::exception_ptr error) {
    if (!firstError) firstError = error;
  };
  auto usage = [&](const std::string& message) {
    fail(std::make_exception_ptr(UsageError(message)));
  };

  std::vector<std::string> runMode;  // the arguments of the Windows parse
  bool root = false;
  bool window = false;
  bool anyOption = false;
  bool windowIdGiven = false;
  std::optional<std::string> windowIdText;
  std::optional<std::string> transitionText;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "-h" || argument == "-?") {
      invocation.information = Invocation::Information::kHelp;
      anyOption = true;
      continue;
    }
    // "--name", "--name=value", and "-name" for a known name of more than
    // one letter; every other argument is the run mode's, as on Windows.
    const bool twoHyphens = argument.starts_with("--");
    if (!twoHyphens && !(argument.size() > 2 && argument[0] == '-')) {
      runMode.push_back(argument);
      continue;
    }
    const std::string_view spelled = std::string_view(argument).substr(twoHyphens ? 2 : 1);
    const size_t equals = spelled.find('=');
    const OptionName* known = FindOption(spelled.substr(0, equals));
    if (!known) {
      if (twoHyphens)
        usage("Unrecognised option " + Quoted(argument));
      else
        runMode.push_back(argument);
      continue;
    }
    anyOption = true;
    windowIdGiven = windowIdGiven || known->option == Option::kWindowId;
    std::optional<std::string> value;
    if (equals != std::string_view::npos) {
      if (!known->takesValue) {
        usage("Unrecognised option " + Quoted(argument));
        continue;
      }
      value = std::string(spelled.substr(equals + 1));
    } else if (known->takesValue && i + 1 < arguments.size()) {
      value = arguments[++i];
    }
    // A missing transition number is a wrong one, as on Windows.
    if (known->takesValue && !value && known->option != Option::kTransition) {
      usage("Option " + Quoted(argument) + " needs a value");
      continue;
    }
    switch (known->option) {
      case Option::kRoot:
        root = true;
        break;
      case Option::kWindow:
        window = true;
        break;
      case Option::kWindowId:
        windowIdText = value;
        break;
      case Option::kFps:
        invocation.showFrameRate = true;
        break;
      // Qt picks the visual and the colours of a true-colour display.
      case Option::kInstall:
      case Option::kVisual:
      case Option::kMono:
        break;
      case Option::kDisplay:
        invocation.display = value;
        break;
      case Option::kTransition:
        transitionText = value.value_or("");
        break;
      case Option::kHelp:
        invocation.information = Invocation::Information::kHelp;
        break;
      case Option::kVersion:
        invocation.information = Invocation::Information::kVersion;
        break;
    }
  }

  invocation.errorsToStandardError = windowIdGiven || (daemonWindow && *daemonWindow);
  if (transitionText) {
    try {
      invocation.transitionOfThisRun = TransitionNumber(*transitionText);
    } catch (const AppError&) {
      fail(std::current_exception());
    }
  }

  // Options without a run mode run the show as XScreenSaver's screen savers
  // do: full screen (--root), in the given window, or in a window of its
  // own. Without any argument the dialog opens, as on Windows.
  const bool screenSaverWay = runMode.empty() && anyOption;
  if (screenSaverWay) {
    invocation.commandLine.RunMode = rmRun;
  } else {
    try {
      invocation.commandLine = ParseArguments(runMode, services);
    } catch (const AppError&) {
      fail(std::current_exception());
    }
  }

  const bool placed = root || window || windowIdText;
  if (invocation.commandLine.RunMode == rmRun) {
    if (windowIdText) {
      invocation.handedOverWindow = WindowIdOf(*windowIdText);
      if (!invocation.handedOverWindow)
        fail(std::make_exception_ptr(
            AppError("--window-id takes an X11 window id, not '" + *windowIdText + "'")));
    } else if (window || (screenSaverWay && !root)) {
      // A preview without a host is a plain window; this one is the user's.
      invocation.commandLine = {rmPreview, 0};
      invocation.ownWindow = true;
    } else if (daemonWindow) {
      invocation.handedOverWindow = WindowIdOf(daemonWindow);
    }
  } else if (placed && !firstError) {
    usage("--root, --window and --window-id go only with the show (/s)");
  }
  // Only a show plays a transition.
  if (invocation.commandLine.RunMode != rmRun && invocation.commandLine.RunMode != rmPreview)
    invocation.transitionOfThisRun.reset();
  if (firstError) std::rethrow_exception(firstError);
}

}  // namespace brisander
