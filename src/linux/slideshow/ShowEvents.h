#pragma once
// The show's events as Qt events bring them, to the show's window and to
// the covers of the other monitors alike.

#include <QEvent>
#include <optional>

#include "slideshow/SlideshowPlatform.h"

namespace brisander {

// The show's event that a Qt event of its window brings; nothing for any
// other event (a double click's second press too, as on Windows).
std::optional<ShowEvent> ShowEventOf(const QEvent& event);

}  // namespace brisander
