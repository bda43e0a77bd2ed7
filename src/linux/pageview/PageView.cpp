#include "linux/pageview/PageView.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QRegion>
#include <QScreen>
#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace brisander {
namespace {

constexpr double kDefaultRefreshRate = 60.0;

const QColor kFrameColour(0x80, 0x80, 0x80);
const QColor kScrollBarColour(0xD4, 0xD0, 0xC8);

FrameView ViewOf(QImage& image) {
  return {image.bits(), image.width(), image.height(), image.bytesPerLine()};
}

}  // namespace

PageView::PageView(QWidget* parent, RegistryBackend& registry)
    : QWidget(parent), registry_(registry) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &PageView::ShowNextFrame);
  if (const char* log = std::getenv("BRISANDER_FRAME_LOG"); log && *log)
    frameLog_ = std::fopen(log, "a");
  FollowSize();
}

PageView::~PageView() {
  if (frameLog_) std::fclose(frameLog_);
}

int PageView::ClientWidth() const { return width() - 2 * kPageViewFrame; }

void PageView::SetClientWidth(int width) { resize(width + 2 * kPageViewFrame, height()); }

QRect PageView::PageArea() const {
  const int inset = kPageViewFrame;
  return {inset, inset, std::max(0, width() - 2 * inset - kScrollBarArrowSize),
          std::max(0, height() - 2 * inset - kScrollBarArrowSize)};
}

QImage PageView::PageImage() const {
  const Frame& page = model_.Page();
  return QImage(reinterpret_cast<const uchar*>(page.Row(0)), page.Width(), page.Height(),
                page.Width() * 4, QImage::Format_RGB32);
}

void PageView::Navigate(const std::string& path) {
  LogEvent("navigate");
  const bool transitionsOn = PageTransitionsOn(registry_);
  navigationSound_.Play();
  // A hidden widget hears of its size only once shown.
  FollowSize();
  model_.Navigate(path, transitionsOn, QRandomGenerator::global()->generate64(),
                  PageClock::now());
  if (model_.TransitionRunning()) {
    if (transitionFrame_.size() != PageArea().size()) {
      transitionFrame_ = QImage(PageArea().size(), QImage::Format_RGB32);
      frameHoldsLastRender_ = false;
    }
    timer_.setInterval(FrameIntervalMs());
    timer_.start();
    ShowNextFrame();
  } else {
    timer_.stop();
    transitionFrame_ = QImage();
    update(PageArea());
  }
}

// Renders the frame of this moment and repaints what it changed.
void PageView::ShowNextFrame() {
  if (!model_.TransitionRunning() || transitionFrame_.isNull()) {
    timer_.stop();
    return;
  }
  const ChangedRegion changed =
      model_.RenderFrame(PageClock::now(), ViewOf(transitionFrame_), frameHoldsLastRender_);
  frameHoldsLastRender_ = true;
  QRegion dirty;
  for (const PixelRect& rect : changed) dirty += QRect(rect.x, rect.y, rect.width, rect.height);
  if (!model_.TransitionRunning()) {
    // The last frame is the page, which is drawn from the model from now on.
    timer_.stop();
    transitionFrame_ = QImage();
  }
  update(dirty.translated(PageArea().topLeft()));
}

// One frame per refresh of the screen the view is on.
int PageView::FrameIntervalMs() const {
  const QScreen* display = screen();
  const double rate =
      display && display->refreshRate() > 1.0 ? display->refreshRate() : kDefaultRefreshRate;
  return std::clamp(static_cast<int>(1000.0 / rate), 4, 40);
}

void PageView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect area = PageArea();
  if (!area.contains(event->rect())) {
    // The frame and the two scroll-bar strips with their corner.
    painter.fillRect(rect(), kFrameColour);
    painter.fillRect(area.right() + 1, area.top(), kScrollBarArrowSize,
                     area.height() + kScrollBarArrowSize, kScrollBarColour);
    painter.fillRect(area.left(), area.bottom() + 1, area.width(), kScrollBarArrowSize,
                     kScrollBarColour);
  }
  painter.setClipRegion(event->region());
  painter.drawImage(area.topLeft(), transitionFrame_.isNull() ? PageImage() : transitionFrame_);
  LogEvent("frame");
}

void PageView::resizeEvent(QResizeEvent*) { FollowSize(); }

void PageView::FollowSize() {
  const QSize size = PageArea().size();
  if (size == QSize(model_.Width(), model_.Height())) return;
  model_.Resize(size.width(), size.height());
  timer_.stop();
  transitionFrame_ = QImage();
}

void PageView::LogEvent(const char* what) {
  if (!frameLog_) return;
  const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::system_clock::now().time_since_epoch());
  std::fprintf(frameLog_, "%lld %s\n", static_cast<long long>(now.count()), what);
  std::fflush(frameLog_);
}

}  // namespace brisander
