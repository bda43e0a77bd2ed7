#pragma once
// The click of the user's sound scheme when a navigation starts, as the
// browser control plays it. The slideshow mutes it for the time of a show
// by making the scheme name a file that does not exist.

#include <optional>
#include <string>

#include "base/Registry.h"

namespace brisander {

// The file the scheme names for a navigation, where that file exists.
std::optional<std::string> NavigationSoundFile(RegistryBackend& registry);

// Plays that file without waiting for it to end; nothing where there is
// none or the system has no sound device.
void PlayNavigationSound(RegistryBackend& registry);

}  // namespace brisander
