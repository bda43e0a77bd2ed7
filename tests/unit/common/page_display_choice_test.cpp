/*
 * Checks how the slideshow picks between the browser control and the page view. ChoosePageDisplay
 * decides from two optional version strings, and ForcedPageDisplay reads an optional override
 * switch.
 */
#include <gtest/gtest.h>

#include "slideshow/PageDisplayChoice.h"

namespace brisander {
namespace {

using Display = PageDisplayKind;
using Text = std::optional<std::string>;

// The browser control wins only when the major version parses as 8 or less. The service version is
// used when it names a version; otherwise the plain version is read. Missing, empty, non-numeric
// or overflowing text gives the page view.
TEST(PageDisplayChoice, BrowserControlOnlyUpToVersionEight) {
  struct Case {
    Text serviceVersion;
    Text version;
    Display expected;
  };
  const Case cases[] = {
      {"11.0.9600.19596", "9.11.9600.19596", Display::kPageView},  // Wine, Windows 8.1 and later
      {std::nullopt, "8.0.7601.17514", Display::kBrowserControl},
      {std::nullopt, "6.0.2900.5512", Display::kBrowserControl},
      {std::nullopt, "9.0.8112.16421", Display::kPageView},
      {"10.0.9200.16384", "9.10.9200.16384", Display::kPageView},
      // "svcVersion" wins over "Version" when it names a version.
      {"8.0", "11.0", Display::kBrowserControl},
      {"", "7.0.5730.13", Display::kBrowserControl},
      {"unknown", "8.0", Display::kBrowserControl},
      {std::nullopt, std::nullopt, Display::kPageView},
      {std::nullopt, "", Display::kPageView},
      {std::nullopt, "x8", Display::kPageView},
      {std::nullopt, "99999999999999999999.0", Display::kPageView},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChoosePageDisplay(c.serviceVersion, c.version), c.expected)
        << c.serviceVersion.value_or("(none)") << " / " << c.version.value_or("(none)");
}

// Only the exact lower-case names count; null, empty or differently cased text gives nullopt.
TEST(PageDisplayChoice, SwitchNamesEitherDisplayExactly) {
  EXPECT_EQ(ForcedPageDisplay("browser"), Display::kBrowserControl);
  EXPECT_EQ(ForcedPageDisplay("pageview"), Display::kPageView);
  EXPECT_EQ(ForcedPageDisplay(nullptr), std::nullopt);
  EXPECT_EQ(ForcedPageDisplay(""), std::nullopt);
  EXPECT_EQ(ForcedPageDisplay("Browser"), std::nullopt);
}

}  // namespace
}  // namespace brisander
