#include "linux/pageview/NavigationSound.h"

#include <canberra.h>

#include <QFileInfo>

#include "slideshow/BrowserSettingsGuard.h"

namespace brisander {

void NavigationSound::ContextDeleter::operator()(ca_context* context) const {
  ca_context_destroy(context);
}

void NavigationSound::Play() {
  const std::string path = NavigationSoundPath(registry_);
  const QString file = QString::fromStdString(path);
  if (path.empty() || !QFileInfo(file).isFile()) return;
  lastPlayed_ = QUrl::fromLocalFile(file);
  if (!context_) {
    ca_context* made = nullptr;
    if (ca_context_create(&made) != CA_SUCCESS) return;
    context_.reset(made);
  }
  // Without a sound device or with a file it cannot read, the library
  // reports an error and plays nothing; the navigation goes on regardless.
  ca_context_play(context_.get(), 0, CA_PROP_MEDIA_FILENAME, path.c_str(), nullptr);
}

}  // namespace brisander
