/*
 * Table-driven tests for ParseLinuxArguments, which fills a caller-supplied Invocation from the
 * arguments, the XSCREENSAVER_WINDOW value and FakeSystemServices. The parameterised test compares
 * every field of a successful parse with the Expected defaults plus the fields a case overrides.
 * The error test checks each failing command line for the thrown message, whether it is a
 * UsageError, and the errorsToStandardError flag left behind. The last test shows that parsing
 * continues past a failing argument.
 */
#include <gtest/gtest.h>

#include "fakes/FakeSystemServices.h"
#include "linux/CommandLine.h"

namespace brisander {
namespace {

using Args = std::vector<std::string>;
using Information = Invocation::Information;
// A bare /c takes its parent from services.foregroundWindow, so this is the parent such cases
// expect.
constexpr int32_t kForeground = 4242;

// What a command line asks for on Linux. Members not named in a case keep
// their defaults: a show without XScreenSaver's options.
struct Expected {
  TRunMode runMode = rmRun;
  int32_t parentWindow = 0;
  // Set from the daemon's variable or --window-id, read as hex with 0x or as decimal: "0x2a" gives
  // 42, and "0x10" gives 16.
  std::optional<uint32_t> handedOverWindow;
  bool ownWindow = false;
  bool showFrameRate = false;
  std::optional<std::string> display;
  std::optional<EffectIndex> transition;
  bool errorsToStandardError = false;
  Information information = Information::kNone;
};

struct InvocationCase {
  Args arguments;
  // This is the text the daemon passes in its environment variable.
  const char* daemonWindow;  // XSCREENSAVER_WINDOW; nullptr when unset
  Expected expected;
};

// gtest calls this to print a parameter when a case fails, showing the arguments and the variable.
void PrintTo(const InvocationCase& c, std::ostream* out) {
  *out << testing::PrintToString(c.arguments)
       << " XSCREENSAVER_WINDOW=" << (c.daemonWindow ? c.daemonWindow : "(unset)");
}

// Uses fresh fake services and a fresh Invocation for each parse.
Invocation Parse(const Args& arguments, const char* daemonWindow) {
  FakeSystemServices services;
  services.foregroundWindow = kForeground;
  Invocation invocation;
  ParseLinuxArguments(arguments, daemonWindow, services, invocation);
  return invocation;
}

class InvocationTest : public testing::TestWithParam<InvocationCase> {};

TEST_P(InvocationTest, ReadsRunModeAndXScreenSaverOptions) {
  const Invocation invocation = Parse(GetParam().arguments, GetParam().daemonWindow);
  const Expected& expected = GetParam().expected;
  EXPECT_EQ(invocation.commandLine.RunMode, expected.runMode);
  EXPECT_EQ(invocation.commandLine.ParentWindow, expected.parentWindow);
  EXPECT_EQ(invocation.handedOverWindow, expected.handedOverWindow);
  EXPECT_EQ(invocation.ownWindow, expected.ownWindow);
  EXPECT_EQ(invocation.showFrameRate, expected.showFrameRate);
  EXPECT_EQ(invocation.display, expected.display);
  EXPECT_EQ(invocation.transitionOfThisRun, expected.transition);
  EXPECT_EQ(invocation.errorsToStandardError, expected.errorsToStandardError);
  EXPECT_EQ(invocation.information, expected.information);
}

// Cases worth noting: no arguments opens the configuration, "-5" is a preview with parent -5, and
// /x or -x leave the run mode unset. --window-id overrides the daemon's window ("0x10" gives 16
// over "0x2a"). Options with no run mode open a preview in a window of its own. --transition is
// kept only for a show or a preview and is ignored with /c:9. In {"--visual", "-s"}, "-s" is taken
// as --visual's value, so no run mode remains.
INSTANTIATE_TEST_SUITE_P(
    Table, InvocationTest,
    testing::Values(
        // The run-mode letters keep the Windows build's rules.
        InvocationCase{{}, nullptr, {.runMode = rmConfigure}},
        InvocationCase{{"-s"}, nullptr, {}}, InvocationCase{{"/S"}, nullptr, {}},
        InvocationCase{{"-/s", "abc"}, nullptr, {}},
        InvocationCase{{"/x"}, nullptr, {.runMode = rmUnset}},
        InvocationCase{{"-x"}, nullptr, {.runMode = rmUnset}},
        InvocationCase{{"-screensaver"}, nullptr, {}},
        InvocationCase{{"/c"}, nullptr, {.runMode = rmConfigure, .parentWindow = kForeground}},
        InvocationCase{{"/p", "1234"}, nullptr, {.runMode = rmPreview, .parentWindow = 1234}},
        InvocationCase{{"-5"}, nullptr, {.runMode = rmPreview, .parentWindow = -5}},
        InvocationCase{{"/a", "77"}, nullptr, {.runMode = rmChangePassword, .parentWindow = 77}},
        // Full screen, with one hyphen or two; the daemon's window wins.
        InvocationCase{{"--root"}, nullptr, {}}, InvocationCase{{"-root"}, nullptr, {}},
        InvocationCase{{"-s", "--root"}, nullptr, {}},
        InvocationCase{{"-root"}, "0x2a", {.handedOverWindow = 42, .errorsToStandardError = true}},
        InvocationCase{{"/s"}, "42", {.handedOverWindow = 42, .errorsToStandardError = true}},
        // A daemon window that is no window id leaves the ordinary show, but
        // still nobody to read a box.
        InvocationCase{{"/s"}, "abc", {.errorsToStandardError = true}},
        InvocationCase{{"/s"}, "", {}},
        // --window-id: that window, also without the daemon, before it.
        InvocationCase{{"--window-id", "0x2a"},
                       nullptr,
                       {.handedOverWindow = 42, .errorsToStandardError = true}},
        InvocationCase{{"-s", "-window-id", "99"},
                       nullptr,
                       {.handedOverWindow = 99, .errorsToStandardError = true}},
        InvocationCase{{"-s", "--window-id=0x10"},
                       "0x2a",
                       {.handedOverWindow = 16, .errorsToStandardError = true}},
        // The settings app's preview.
        InvocationCase{{"-s", "--transition", "12", "--window-id", "0x2a"},
                       "0x2a",
                       {.handedOverWindow = 42, .transition = 12, .errorsToStandardError = true}},
        // A window of its own: asked for, or options without a run mode.
        InvocationCase{{"--window"}, nullptr, {.runMode = rmPreview, .ownWindow = true}},
        InvocationCase{{"-s", "-window"}, "0x2a",
                       {.runMode = rmPreview, .ownWindow = true, .errorsToStandardError = true}},
        InvocationCase{{"--fps"},
                       nullptr,
                       {.runMode = rmPreview, .ownWindow = true, .showFrameRate = true}},
        InvocationCase{{"--transition=5"},
                       nullptr,
                       {.runMode = rmPreview, .ownWindow = true, .transition = 5}},
        InvocationCase{{"--root", "--fps"}, nullptr, {.showFrameRate = true}},
        // --transition in every spelling; a show's only.
        InvocationCase{{"-s", "--transition=07"}, nullptr, {.transition = 7}},
        InvocationCase{{"-s", "-transition", "3"}, nullptr, {.transition = 3}},
        InvocationCase{{"/p", "5", "--transition", "24"},
                       nullptr,
                       {.runMode = rmPreview, .parentWindow = 5, .transition = 24}},
        InvocationCase{{"/c:9", "--transition", "4"}, nullptr,
                       {.runMode = rmConfigure, .parentWindow = 9}},
        // Accepted: the display; the colour options change nothing.
        InvocationCase{{"-s", "--display", ":3"}, nullptr, {.display = ":3"}},
        InvocationCase{{"-s", "-display=:4.0"}, nullptr, {.display = ":4.0"}},
        InvocationCase{{"-s", "--install", "--visual", "TrueColor", "-mono", "-visual=default"},
                       nullptr,
                       {}},
        InvocationCase{{"--visual", "-s"}, nullptr, {.runMode = rmPreview, .ownWindow = true}},
        // Information.
        InvocationCase{{"--help"},
                       nullptr,
                       {.runMode = rmPreview, .ownWindow = true, .information = Information::kHelp}},
        InvocationCase{{"-s", "-h"}, nullptr, {.information = Information::kHelp}},
        InvocationCase{{"-?", "/c:1"},
                       nullptr,
                       {.runMode = rmConfigure, .parentWindow = 1, .information = Information::kHelp}},
        InvocationCase{{"--version", "now"},
                       nullptr,
                       {.runMode = rmUnset, .information = Information::kVersion}}));

// usage tells whether the error is a UsageError. toStandardError is the flag expected after the
// failure.
struct ErrorCase {
  Args arguments;
  const char* daemonWindow;
  std::string message;
  bool usage;  // the usage goes with it
  bool toStandardError;
};

// Only the first error is thrown, but later arguments are still read. For example, "--bogus
// --window-id 7" throws the --bogus error yet leaves errorsToStandardError true.
TEST(Invocation, ACommandLineThatCannotRunRaisesItsError) {
  const ErrorCase cases[] = {
      {{"--bogus"}, nullptr, "Unrecognised option \"--bogus\"", true, false},
      {{"-s", "--HELP"}, nullptr, "Unrecognised option \"--HELP\"", true, false},
      {{"--help", "--verbose"}, nullptr, "Unrecognised option \"--verbose\"", true, false},
      {{"--root=1"}, nullptr, "Unrecognised option \"--root=1\"", true, false},
      {{"-s", "--display"}, nullptr, "Option \"--display\" needs a value", true, false},
      {{"--window-id"}, nullptr, "Option \"--window-id\" needs a value", true, true},
      {{"/p", "5", "--root"}, nullptr, "--root, --window and --window-id go only with the show (/s)",
       true, false},
      {{"/c", "--window-id", "7"}, nullptr,
       "--root, --window and --window-id go only with the show (/s)", true, true},
      // The first error counts; later arguments are still read.
      {{"--bogus", "--window-id", "7"}, nullptr, "Unrecognised option \"--bogus\"", true, true},
      {{"-s", "--transition", "25"}, "0x2a",
       "--transition takes a transition number from 0 to 24, not '25'", false, true},
      {{"-s", "--transition"}, nullptr, "--transition takes a transition number from 0 to 24, not ''",
       false, false},
      {{"--transition=x"}, nullptr, "--transition takes a transition number from 0 to 24, not 'x'",
       false, false},
      {{"-s", "--window-id", "abc"}, nullptr, "--window-id takes an X11 window id, not 'abc'", false,
       true},
      {{"-s", "--window-id", "0"}, nullptr, "--window-id takes an X11 window id, not '0'", false,
       true},
      {{"-s", "--window-id", "-3"}, nullptr, "--window-id takes an X11 window id, not '-3'", false,
       true},
      {{"/p"}, "0x2a", "'' ist kein gültiger Integerwert", false, true},
      {{"/p", "abc", "--display", ":5"}, nullptr, "'abc' ist kein gültiger Integerwert", false,
       false},
  };
  // A case that parses without throwing is reported as a failure.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    FakeSystemServices services;
    Invocation invocation;
    try {
      ParseLinuxArguments(c.arguments, c.daemonWindow, services, invocation);
      ADD_FAILURE() << "no error";
    } catch (const AppError& error) {
      EXPECT_EQ(error.what(), c.message);
      EXPECT_EQ(dynamic_cast<const UsageError*>(&error) != nullptr, c.usage);
    }
    // Checked whether or not the parse threw, because the flag is set while the arguments are
    // being read.
    EXPECT_EQ(invocation.errorsToStandardError, c.toStandardError);
  }
}

// /p with "abc" throws ConvertError, yet the --display value that follows is still stored.
TEST(Invocation, TheDisplayIsReadEvenWhenAnotherArgumentFails) {
  FakeSystemServices services;
  Invocation invocation;
  EXPECT_THROW(ParseLinuxArguments({"/p", "abc", "--display", ":5"}, nullptr, services, invocation),
               ConvertError);
  EXPECT_EQ(invocation.display, ":5");
}

}  // namespace
}  // namespace brisander
