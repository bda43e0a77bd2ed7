/*
 * Finds the navigation sound that the scheme names in the registry and plays it asynchronously,
 * but only when the path names an existing file and not a directory.
 */
#include "win32/slideshow/NavigationSound.h"

#include <windows.h>

#include <mmsystem.h>

#include "base/WideText.h"
#include "slideshow/BrowserSettingsGuard.h"

namespace brisander {

std::optional<std::string> NavigationSoundFile(RegistryBackend& registry) {
  std::string path = NavigationSoundPath(registry);
  // An empty path skips the file system call and counts as no file.
  const DWORD attributes =
      path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(Wide(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
    return std::nullopt;
  return path;
}

void PlayNavigationSound(RegistryBackend& registry) {
  if (auto file = NavigationSoundFile(registry))
    PlaySoundW(Wide(*file).c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
}

}  // namespace brisander
