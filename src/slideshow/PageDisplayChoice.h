#pragma once
// Which display shows a Windows show's pages. The web browser control
// plays "Page-Exit" transitions only up to its version 8; from version 9 on
// every slide would be a hard cut, so newer controls give way to our own
// page view. An environment switch forces either display.

#include <optional>
#include <string>

namespace brisander {

enum class PageDisplayKind { kBrowserControl, kPageView };

// The environment variable that forces a display: "browser" or "pageview".
inline constexpr const char* kPageDisplayVariable = "BRISANDER_PAGE_DISPLAY";

// The display the switch's text names; nothing when it is unset, empty or
// names neither.
std::optional<PageDisplayKind> ForcedPageDisplay(const char* switchText);

// The display for the browser control's version texts ("svcVersion", else
// "Version", under "HKLM\Software\Microsoft\Internet Explorer"): the control
// for a major version of 8 or lower, the page view for 9 or higher and when
// neither text gives a version.
PageDisplayKind ChoosePageDisplay(const std::optional<std::string>& serviceVersion,
                                  const std::optional<std::string>& version);

}  // namespace brisander
