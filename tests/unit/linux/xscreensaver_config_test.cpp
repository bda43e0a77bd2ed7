// The XScreenSaver configuration file: its command starts the full-screen
// show, and its list offers the stored choice followed by the 25
// transitions, each named as in the dialog and passed with the number the
// show reads.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "config/Settings.h"
#include "fakes/FakeSystemServices.h"
#include "protocol/ScreenSaver.h"

namespace brisander {
namespace {

std::string ReadConfiguration() {
  std::ifstream file(BRISANDER_SOURCE_DIR "/packaging/linux/brisander.xml");
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(XScreenSaverConfiguration, CommandStartsTheFullScreenShow) {
  std::smatch match;
  const std::string xml = ReadConfiguration();
  ASSERT_TRUE(std::regex_search(xml, match, std::regex(R"re(<command arg="([^"]*)"/>)re")));
  FakeSystemServices services;
  EXPECT_EQ(ParseArguments({match[1].str(), "--transition", "3"}, services).RunMode, rmRun);
}

TEST(XScreenSaverConfiguration, OffersTheStoredChoiceThenEveryTransition) {
  const std::string xml = ReadConfiguration();
  const std::regex option(R"re(<option id="[^"]*" _label="([^"]*)"(?: arg-set="([^"]*)")?/>)re");
  std::vector<std::pair<std::string, std::string>> options;
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), option); it != std::sregex_iterator();
       ++it)
    options.emplace_back((*it)[1].str(), (*it)[2].str());

  ASSERT_EQ(options.size(), kEffectNames.size() + 1);
  EXPECT_EQ(options[0].second, "") << "the first option keeps the stored choice";
  for (size_t effect = 0; effect < kEffectNames.size(); ++effect) {
    const auto& [label, argument] = options[effect + 1];
    EXPECT_EQ(label, kEffectNames[effect]);
    const auto separator = argument.find(' ');
    ASSERT_NE(separator, std::string::npos) << argument;
    EXPECT_EQ(
        TransitionOption({"-s", argument.substr(0, separator), argument.substr(separator + 1)}),
        static_cast<EffectIndex>(effect));
  }
}

}  // namespace
}  // namespace brisander
