#include "linux/slideshow/MonitorCover.h"

#include "linux/pageview/PageView.h"
#include "linux/slideshow/ShowEvents.h"

namespace brisander {

MonitorCover::MonitorCover(const QRect& monitor, RegistryBackend& registry, EventSink sink)
    : pageView_(new PageView(this, registry)), sink_(std::move(sink)) {
  // Like the show's own window: above everything, out of the window
  // manager's hands, never active.
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                 Qt::X11BypassWindowManagerHint);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(true);
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  setAutoFillBackground(true);
  setGeometry(monitor);
  // The page view as the show places its own: its frame and scroll-bar
  // strips beyond the edges. Hidden until the first page.
  pageView_->setFocusPolicy(Qt::NoFocus);
  pageView_->setAttribute(Qt::WA_TransparentForMouseEvents);
  pageView_->setGeometry(-2, -2, monitor.width() + kScrollBarArrowSize + 4,
                         monitor.height() + kScrollBarArrowSize + 4);
  pageView_->hide();
}

void MonitorCover::ShowPage(const PageForSize& pageForSize, const std::string& pageFile) {
  pageView_->show();
  pageView_->NavigateToText(pageForSize(width(), height()), pageFile);
}

bool MonitorCover::event(QEvent* event) {
  // Activation is the show's window's alone; input anywhere is the show's.
  const auto showEvent = ShowEventOf(*event);
  if (showEvent && *showEvent != ShowEvent::kActivated && *showEvent != ShowEvent::kDeactivated) {
    if (*showEvent == ShowEvent::kCloseRequest) event->ignore();
    sink_(*showEvent);
    return true;
  }
  return QWidget::event(event);
}

}  // namespace brisander
