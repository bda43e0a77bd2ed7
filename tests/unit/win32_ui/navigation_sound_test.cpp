/*
 * Checks which file NavigationSoundFile takes from a fake registry's navigation-sound key. Only a
 * default value naming an existing file, plain or expandable, gives a path. A muted name, a
 * folder, an empty text, a number, a missing value or a missing key give none.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "fakes/FakeRegistry.h"
#include "slideshow/BrowserSettingsGuard.h"
#include "win32/slideshow/NavigationSound.h"

namespace brisander {
namespace {

namespace fs = std::filesystem;

TEST(NavigationSound, PlaysOnlyAFileThatExists) {
  const fs::path folder = fs::temp_directory_path() / "brisander-sound-test";
  fs::create_directories(folder);
  const std::string sound = (folder / "ding.wav").string();
  // The file only needs to exist for these cases.
  std::ofstream(sound, std::ios::binary) << "RIFF";

  struct Case {
    const char* what;
    std::optional<RegValue> value;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"an existing file", StringValue(sound), sound},
      {"an expandable text", StringValue(sound, kRegExpandSz), sound},
      // What the guard leaves during a show.
      {"a muted file", StringValue(sound + std::string(kDeactivatedMarker)), std::nullopt},
      {"a folder", StringValue(folder.string()), std::nullopt},
      {"an empty text", StringValue(""), std::nullopt},
      {"a number", DwordValue(1), std::nullopt},
      {"no value", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    FakeRegistry registry;
    // Creates the key with no values, so "no value" differs from noKey below, where the key itself
    // is missing.
    registry.keys[kNavigationSoundKey];
    // The sound is the key's default value, whose name is empty.
    if (c.value) registry.Put(kNavigationSoundKey, "", *c.value);
    EXPECT_EQ(NavigationSoundFile(registry), c.expected) << c.what;
  }
  FakeRegistry noKey;
  EXPECT_EQ(NavigationSoundFile(noKey), std::nullopt);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace brisander
