/*
 * Checks the command-line layer: TryStrToInt and StrToInt for integer text, ParseArguments for
 * picking the run mode and parent window, SplitCommandLine for breaking a raw command line into
 * arguments, and TransitionOption for the optional --transition switch. ParseArguments takes the
 * foreground window from the FakeSystemServices passed in, so the tests set that to a known value
 * and compare against it. Errors are checked by their exact message text, which is what the user
 * sees at startup.
 */
#include <gtest/gtest.h>

#include "base/AppError.h"
#include "fakes/FakeSystemServices.h"
#include "config/Settings.h"
#include "protocol/ScreenSaver.h"

namespace brisander {
namespace {

// A foreground handle that no table row passes as an argument, so a result of 4242 shows the
// handle came from the services and not from the arguments.
constexpr int32_t kForeground = 4242;

// One row for TryStrToInt: the text, and the expected value or nullopt where the text must be
// rejected.
struct IntegerCase {
  const char* text;
  std::optional<int32_t> value;
};

class IntegerTextTest : public testing::TestWithParam<IntegerCase> {};

// The message quotes the text because several rows differ only in blanks.
TEST_P(IntegerTextTest, ReadsByTheOneRule) {
  EXPECT_EQ(TryStrToInt(GetParam().text), GetParam().value) << "text: '" << GetParam().text << "'";
}

// The rows show these rules. Leading blanks are allowed, but tabs and trailing blanks are not.
// Decimal values must fit in int32. The prefixes $, x and 0X mean hex. Hex wraps into negatives,
// so $FFFFFFFF gives -1 and $80000000 gives INT32_MIN. Leading zeros do not count ($000000001 is
// 1), but a ninth significant digit is rejected. A minus before $ negates, so -$10 is -16.
INSTANTIATE_TEST_SUITE_P(
    Limits, IntegerTextTest,
    testing::Values(IntegerCase{"0", 0}, IntegerCase{"1234", 1234}, IntegerCase{"  +17", 17},
                    IntegerCase{"-5", -5}, IntegerCase{"2147483647", INT32_MAX},
                    IntegerCase{"-2147483648", INT32_MIN}, IntegerCase{"2147483648", std::nullopt},
                    IntegerCase{"-2147483649", std::nullopt}, IntegerCase{"$FF", 255},
                    IntegerCase{"x1f", 31}, IntegerCase{"0X10", 16}, IntegerCase{"$FFFFFFFF", -1},
                    IntegerCase{"$80000000", INT32_MIN}, IntegerCase{"$000000001", 1},
                    IntegerCase{"$100000000", std::nullopt}, IntegerCase{"-$10", -16},
                    IntegerCase{"", std::nullopt}, IntegerCase{" ", std::nullopt},
                    IntegerCase{"+", std::nullopt}, IntegerCase{"$", std::nullopt},
                    IntegerCase{"0x", std::nullopt}, IntegerCase{"12 ", std::nullopt},
                    IntegerCase{"\t12", std::nullopt}, IntegerCase{"1a", std::nullopt},
                    IntegerCase{"abc", std::nullopt}, IntegerCase{"$G", std::nullopt}));

// StrToInt throws ConvertError rather than returning nullopt, and its message quotes the text as
// given.
TEST(IntegerText, BadTextRaisesTheStartupMessage) {
  try {
    StrToInt("abc");
    FAIL() << "no error";
  } catch (const ConvertError& error) {
    EXPECT_STREQ(error.what(), "'abc' ist kein gültiger Integerwert");
  }
}

// One row for ParseArguments: the arguments after the program name, and the expected run mode and
// parent window.
struct CommandLineCase {
  std::vector<std::string> arguments;
  TRunMode runMode;
  int32_t parentWindow;
};

class CommandLineTest : public testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, SelectsModeAndWindow) {
  FakeSystemServices services;
  // Set before parsing, since a /c without a handle takes this value.
  services.foregroundWindow = kForeground;
  auto parsed = ParseArguments(GetParam().arguments, services);
  EXPECT_EQ(parsed.RunMode, GetParam().runMode);
  EXPECT_EQ(parsed.ParentWindow, GetParam().parentWindow);
}

using Args = std::vector<std::string>;
// The rows show these rules. An empty list means configure with window 0. Slashes, dashes and
// blanks before the letter are skipped, case is ignored and only the first letter counts, so
// /screensaver runs. /c without a handle uses the foreground window. A handle follows a colon or
// comes as the next argument, and the colon form wins ($10 beats 99). A bare number means preview
// of that window, and an unknown letter or nothing at all gives rmUnset. Only the first argument
// picks the mode, so a later /s is ignored.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineTest,
    testing::Values(CommandLineCase{Args{}, rmConfigure, 0}, CommandLineCase{Args{"/s"}, rmRun, 0},
                    CommandLineCase{Args{"-s"}, rmRun, 0}, CommandLineCase{Args{"/S"}, rmRun, 0},
                    CommandLineCase{Args{"S"}, rmRun, 0}, CommandLineCase{Args{"//s"}, rmRun, 0},
                    CommandLineCase{Args{"-/s"}, rmRun, 0}, CommandLineCase{Args{" /-s"}, rmRun, 0},
                    CommandLineCase{Args{"/s", "abc"}, rmRun, 0},
                    CommandLineCase{Args{"/screensaver"}, rmRun, 0},
                    CommandLineCase{Args{"/c"}, rmConfigure, kForeground},
                    CommandLineCase{Args{"/c:1234"}, rmConfigure, 1234},
                    CommandLineCase{Args{"/c", "1234"}, rmConfigure, 1234},
                    CommandLineCase{Args{"/c:"}, rmConfigure, kForeground},
                    CommandLineCase{Args{"/p", "1234"}, rmPreview, 1234},
                    CommandLineCase{Args{"/l", "1234"}, rmPreview, 1234},
                    CommandLineCase{Args{"/p:1234"}, rmPreview, 1234},
                    CommandLineCase{Args{"/p:$10", "99"}, rmPreview, 16},
                    CommandLineCase{Args{"1234"}, rmPreview, 1234},
                    CommandLineCase{Args{"0"}, rmPreview, 0},
                    CommandLineCase{Args{"-5"}, rmPreview, -5},
                    CommandLineCase{Args{"/a", "1234"}, rmChangePassword, 1234},
                    CommandLineCase{Args{"/x"}, rmUnset, 0}, CommandLineCase{Args{"/"}, rmUnset, 0},
                    CommandLineCase{Args{"/-/ "}, rmUnset, 0},
                    CommandLineCase{Args{""}, rmUnset, 0},
                    CommandLineCase{Args{"/p", "1", "/s"}, rmPreview, 1}));

// Each case pairs arguments with the quoted text expected in the ConvertError message. A missing
// handle is quoted as empty, and ' 12 ' shows the next argument passed on with its blanks, which
// the integer rule rejects.
TEST(CommandLine, MissingOrBadHandleIsFatal) {
  FakeSystemServices services;
  const std::pair<Args, const char*> cases[] = {{{"/p"}, "''"},      {{"/p", "abc"}, "'abc'"},
                                                {{"/a"}, "''"},      {{"/l:"}, "''"},
                                                {{"/c:zz"}, "'ZZ'"}, {{"/P", " 12 "}, "' 12 '"}};
  // The colon form takes its handle from the upper-cased first argument.
  for (const auto& [arguments, quoted] : cases) {
    try {
      ParseArguments(arguments, services);
      ADD_FAILURE() << "no error for " << arguments[0];
    } catch (const ConvertError& error) {
      EXPECT_EQ(std::string(error.what()), std::string(quoted) + " ist kein gültiger Integerwert");
    }
  }
}

// Blanks, tabs and other controls split the text. Double quotes group and are dropped, and they
// can sit inside a word, so a"b c"d is the one argument ab cd. An empty quoted pair still yields
// an empty argument, while blanks alone yield none.
TEST(CommandLine, SplitsAtBlanksAndControlsWithQuotesGrouping) {
  EXPECT_EQ(SplitCommandLine("\"C:\\Program Files\\Brisander.scr\"  /p\t1234"),
            (Args{"C:\\Program Files\\Brisander.scr", "/p", "1234"}));
  EXPECT_EQ(SplitCommandLine("a\"b c\"d  \"\""), (Args{"ab cd", ""}));
  EXPECT_EQ(SplitCommandLine("   "), Args{});
}

// Switches after the run mode do not change the run mode, and TransitionOption finds its value
// among them.
TEST(CommandLine, TheTransitionOptionAfterTheRunModeLeavesTheParseAlone) {
  FakeSystemServices services;
  const Args arguments{"/s", "--transition", "12", "--window-id", "0x2a"};
  EXPECT_EQ(ParseArguments(arguments, services).RunMode, rmRun);
  EXPECT_EQ(TransitionOption(arguments), 12);
}

// TransitionOption looks only past the first argument and gives nullopt when the switch is absent.
// It reads the value in decimal with leading zeros allowed, even when other switches come first.
TEST(CommandLine, TransitionOption) {
  const std::pair<Args, std::optional<EffectIndex>> cases[] = {
      {{"/s"}, std::nullopt},
      {{"/s", "abc"}, std::nullopt},
      {{"--transition", "3"}, std::nullopt},  // argument 1 is the run mode
      {{"/s", "--transition", "0"}, 0},
      {{"/s", "--root", "--transition", "24"}, 24},
      {{"/s", "--transition", "07"}, 7},
  };
  for (const auto& [arguments, effect] : cases)
    EXPECT_EQ(TransitionOption(arguments), effect) << testing::PrintToString(arguments);
}

// Values outside 0 to 24, non-numbers, fractions, three digits and a leading blank all throw
// AppError naming the value.
TEST(CommandLine, TransitionOptionWithoutATransitionNumberIsAnError) {
  for (const char* value : {"25", "-1", "x", "", "1.5", "123", " 3"}) {
    Args arguments{"/s", "--transition"};
    // The empty entry stands for a switch with nothing after it, so the message shows empty
    // quotes.
    if (*value) arguments.push_back(value);
    try {
      TransitionOption(arguments);
      ADD_FAILURE() << "no error for '" << value << "'";
    } catch (const AppError& error) {
      EXPECT_EQ(
          std::string(error.what()),
          "--transition takes a transition number from 0 to 24, not '" + std::string(value) + "'");
    }
  }
}

}  // namespace
}  // namespace brisander
