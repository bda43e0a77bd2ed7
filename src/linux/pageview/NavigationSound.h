#pragma once
// The click of the user's sound scheme when a navigation starts, as the
// browser that the page view stands for plays it. The slideshow mutes it for
// the time of a show by making the scheme name a file that does not exist.

#include <QUrl>
#include <memory>

#include "base/Registry.h"

struct ca_context;

namespace brisander {

class NavigationSound {
 public:
  explicit NavigationSound(RegistryBackend& registry) : registry_(registry) {}

  // Plays the sound file that the scheme names, where that file exists. A
  // system without a sound device plays nothing, silently.
  void Play();
  // The file played last; empty before the first.
  QUrl LastPlayed() const { return lastPlayed_; }

 private:
  struct ContextDeleter {
    void operator()(ca_context* context) const;
  };

  RegistryBackend& registry_;
  // Made at the first sound played, so that a show loads no sound system.
  std::unique_ptr<ca_context, ContextDeleter> context_;
  QUrl lastPlayed_;
};

}  // namespace brisander
