/*
 * Counts the page view's FrameShown signals and, once a second, shows their rate in a
 * white-on-black label held in the parent's lower left corner. The constructor wires the view's
 * signal to the counter and a one-second timer to the display, then watches the parent's resizes
 * so that the label follows the window.
 */
#include "linux/slideshow/FrameRateDisplay.h"

#include <QEvent>
#include <QFontDatabase>

#include "linux/pageview/PageView.h"

namespace brisander {
namespace {
constexpr int kMargin = 10;
constexpr int kRefreshMilliseconds = 1000;
}  // namespace

FrameRateDisplay::FrameRateDisplay(QWidget* parent, PageView& view) : QLabel(parent) {
  setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, Qt::black);
  colours.setColor(QPalette::WindowText, Qt::white);
  setPalette(colours);
  // Clicks over the label reach the window beneath it, so input stays with the show.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setMargin(2);
  connect(&view, &PageView::FrameShown, this, &FrameRateDisplay::CountFrame);
  connect(&timer_, &QTimer::timeout, this, &FrameRateDisplay::ShowRate);
  elapsed_.start();
  timer_.start(kRefreshMilliseconds);
  setText(QStringLiteral("FPS: 0.0"));
  PlaceInCorner();
  raise();
  parent->installEventFilter(this);
}

bool FrameRateDisplay::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize) PlaceInCorner();
  return QLabel::eventFilter(watched, event);
}

void FrameRateDisplay::CountFrame() {
  ++frames_;
  // A frame that the view put straight on screen may have covered the
  // corner.
  update();
}

void FrameRateDisplay::ShowRate() {
  // restart() returns the milliseconds since the last start and begins a new interval: 45 frames
  // over 1500 ms show 30.0, and a zero interval shows 0.0.
  const double seconds = static_cast<double>(elapsed_.restart()) / 1000.0;
  setText(QStringLiteral("FPS: %1").arg(seconds > 0 ? frames_ / seconds : 0.0, 0, 'f', 1));
  frames_ = 0;
  PlaceInCorner();
}

void FrameRateDisplay::PlaceInCorner() {
  // The text's width changes with the rate, so the size is taken afresh before the label is placed
  // 10 pixels in from the left and bottom edges.
  adjustSize();
  const QWidget* window = parentWidget();
  move(kMargin, window->height() - height() - kMargin);
}

}  // namespace brisander
