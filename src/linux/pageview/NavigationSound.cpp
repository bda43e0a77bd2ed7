#include "linux/pageview/NavigationSound.h"

#include <QFileInfo>
#include <QUrl>

#include "slideshow/BrowserSettingsGuard.h"

namespace brisander {

void NavigationSound::Play() {
  const std::string path = NavigationSoundPath(registry_);
  const QString file = QString::fromStdString(path);
  if (path.empty() || !QFileInfo(file).isFile()) return;
  const QUrl source = QUrl::fromLocalFile(file);
  if (effect_.source() != source) effect_.setSource(source);
  effect_.play();
}

}  // namespace brisander
