#include "slideshow/PageDisplayChoice.h"

#include <cctype>
#include <string_view>

namespace brisander {
namespace {

constexpr int kLastVersionWithTransitions = 8;

// The leading decimal number of a version text such as "11.0.9600.19596";
// nothing when it does not start with a digit or the number is absurd.
std::optional<int> MajorVersion(const std::optional<std::string>& text) {
  if (!text || text->empty() || !std::isdigit(static_cast<unsigned char>(text->front())))
    return std::nullopt;
  int major = 0;
  for (char c : *text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    major = major * 10 + (c - '0');
    if (major > 9999) return std::nullopt;
  }
  return major;
}

}  // namespace

std::optional<PageDisplayKind> ForcedPageDisplay(const char* switchText) {
  if (!switchText) return std::nullopt;
  const std::string_view text(switchText);
  if (text == "browser") return PageDisplayKind::kBrowserControl;
  if (text == "pageview") return PageDisplayKind::kPageView;
  return std::nullopt;
}

PageDisplayKind ChoosePageDisplay(const std::optional<std::string>& serviceVersion,
                                  const std::optional<std::string>& version) {
  std::optional<int> major = MajorVersion(serviceVersion);
  if (!major) major = MajorVersion(version);
  return major && *major <= kLastVersionWithTransitions ? PageDisplayKind::kBrowserControl
                                                        : PageDisplayKind::kPageView;
}

}  // namespace brisander
