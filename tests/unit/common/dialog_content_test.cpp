/*
 * Checks the configuration dialog's link URLs and its about text. Host pulls the host name out of
 * an https URL, and IsMakersHost sorts a host into the maker's domain or elsewhere. The tests use
 * the two to check that the link URLs are distinct, all on .example hosts, and grouped as the
 * dialog expects. The about text is checked for its headings, its values and whether it fits in
 * the memo.
 */
#include "config/DialogContent.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace brisander {
namespace {

std::string Host(std::string_view url) {
  const std::string_view scheme = "https://";
  if (url.substr(0, scheme.size()) != scheme) return "";
  url.remove_prefix(scheme.size());
  return std::string(url.substr(0, url.find('/')));
}

// Matches the domain itself or a subdomain, but not a host that merely ends in the same letters
// without the dot.
bool IsMakersHost(const std::string& host) {
  return host == "quennick.example" || host.ends_with(".quennick.example");
}

TEST(DialogContent, TwelveDifferentPagesOnReservedExampleHosts) {
  // A set drops duplicates, so an equal size means no two links share a URL.
  std::set<std::string_view> urls(kDialogLinkUrls.begin(), kDialogLinkUrls.end());
  EXPECT_EQ(urls.size(), kDialogLinkCount);
  for (auto url : kDialogLinkUrls) EXPECT_TRUE(Host(url).ends_with(".example")) << url;
}

TEST(DialogContent, LinksLeadToTheMakerOrToThreeOtherSites) {
  struct Case {
    DialogLink link;
    bool maker;
  };
  const Case cases[] = {
      {DialogLink::Image1Click, true},      {DialogLink::StaticText1Click, true},
      {DialogLink::StaticText5Click, true}, {DialogLink::Image13Click, true},
      {DialogLink::Image12Click, true},     {DialogLink::Image11Click, true},
      {DialogLink::Button1Click, true},     {DialogLink::Image3Click, false},
      {DialogLink::Image7Click, false},     {DialogLink::Image8Click, false},
      {DialogLink::Image5Click, false},     {DialogLink::Image6Click, false},
  };
  std::set<std::string> otherSites;
  for (const auto& c : cases) {
    const std::string host = Host(LinkUrl(c.link));
    EXPECT_EQ(IsMakersHost(host), c.maker) << LinkUrl(c.link);
    if (!c.maker) otherSites.insert(host);
  }
  // The non-maker links land on exactly three distinct hosts.
  EXPECT_EQ(otherSites.size(), 3u);
  // The screen-saver and free-program pages belong to the first site.
  EXPECT_EQ(Host(LinkUrl(DialogLink::Image7Click)), Host(LinkUrl(DialogLink::Image3Click)));
  EXPECT_EQ(Host(LinkUrl(DialogLink::Image8Click)), Host(LinkUrl(DialogLink::Image3Click)));
}

// Headings are 1-based memo lines. The value sits on the next line and the line after that is
// blank, unless the heading is at the end of the text.
TEST(DialogContent, AboutTextHasItsHeadingsAndValuesOnFixedLines) {
  const std::pair<int, std::string_view> headings[] = {
      {1, "N a m e"},      {4, "V e r s i o n"}, {7, "R e l e a s e"},
      {10, "S t a t u s"}, {13, "F o t o s"},    {16, "C o d i n g ,   D e s i g n"},
      {19, "J P E G"},
  };
  for (const auto& [line, text] : headings) {
    EXPECT_EQ(kAboutLines[line - 1], text) << "line " << line;
    EXPECT_FALSE(kAboutLines[line].empty()) << "the value under line " << line;
    if (size_t(line) + 1 < kAboutLines.size()) {
      EXPECT_TRUE(kAboutLines[line + 1].empty()) << "line " << line + 2;
    }
  }
  // All of it within Memo1's 273 pixels at 13 pixels a line.
  EXPECT_LE(kAboutLines.size() * 13, 273u);
  EXPECT_EQ(kAboutLines[19].rfind("libjpeg-turbo 2.", 0), 0u) << kAboutLines[19];
  EXPECT_EQ(kAboutLines[1], "Brisander");
  EXPECT_EQ(kAboutLines[4], BRISANDER_VERSION);
  EXPECT_EQ(kAboutLines[10], "Freeware");
}

}  // namespace
}  // namespace brisander
