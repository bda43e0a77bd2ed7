/*
 * Maps Qt event types one to one onto the show's events; any other type, a double click's second
 * press included, maps to nothing.
 */
#include "linux/slideshow/ShowEvents.h"

#include <QMouseEvent>

namespace brisander {

std::optional<ShowEvent> ShowEventOf(const QEvent& event) {
  switch (event.type()) {
    case QEvent::KeyPress:
      return ShowEvent::kKeyDown;
    case QEvent::KeyRelease:
      return ShowEvent::kKeyUp;
    case QEvent::MouseButtonPress: {
      // The left, right or middle button; the others are no input the
      // show knows, as on Windows.
      const auto button = static_cast<const QMouseEvent&>(event).button();
      if (button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton)
        return ShowEvent::kButtonDown;
      return std::nullopt;
    }
    case QEvent::MouseButtonRelease:
      // Unlike the press, the release of any button counts.
      return ShowEvent::kButtonUp;
    case QEvent::MouseMove:
      return ShowEvent::kMouseMoved;
    case QEvent::Wheel:
      return ShowEvent::kWheel;
    case QEvent::WindowActivate:
      return ShowEvent::kActivated;
    case QEvent::WindowDeactivate:
      return ShowEvent::kDeactivated;
    case QEvent::Close:
      return ShowEvent::kCloseRequest;
    default:
      return std::nullopt;
  }
}

}  // namespace brisander
