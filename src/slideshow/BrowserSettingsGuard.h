#pragma once
// Two settings of the current user stand in the way of a show: the page
// view plays transitions only while "Page_Transitions" is on, and the sound
// scheme clicks at every navigation. The guard changes both for the time of
// a show and puts them back afterwards. The old sound path is recovered from
// the changed value itself, by cutting at the marker.

#include <string>
#include <string_view>

#include "base/Registry.h"

namespace brisander {

inline constexpr const char* kNavigationSoundKey =
    "AppEvents\\Schemes\\Apps\\Explorer\\Navigating\\.current";
inline constexpr const char* kBrowserMainKey = "Software\\Microsoft\\Internet Explorer\\Main";
inline constexpr const char* kPageTransitionsValueName = "Page_Transitions";
inline constexpr std::string_view kDeactivatedMarker = "[deactivated]";

// The sound file the scheme names for a navigation, as stored; empty where
// the key is missing or its value is no text. During a show it names no file.
std::string NavigationSoundPath(RegistryBackend& registry);

// Page transitions are on unless the user switched them off, as in the
// browser the page view stands for: a store without the setting plays them.
bool PageTransitionsOn(RegistryBackend& registry);

void MuteNavigationSound(RegistryBackend& registry = CurrentUserRegistry());
void RestoreNavigationSound(RegistryBackend& registry = CurrentUserRegistry());
// Switches page transitions on; true when it found them off, so that they
// must be switched off again at the end.
bool EnablePageTransitions(RegistryBackend& registry = CurrentUserRegistry());
void RestorePageTransitions(RegistryBackend& registry = CurrentUserRegistry());

}  // namespace brisander
