#include "linux/pageview/PageView.h"

#include <QBackingStore>
#include <QPaintEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QRegion>
#include <QScreen>
#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "slideshow/BrowserSettingsGuard.h"

namespace brisander {
namespace {

constexpr double kDefaultRefreshRate = 60.0;
constexpr double kLowestRefreshRate = 24.0;
constexpr double kHighestRefreshRate = 250.0;

const QColor kFrameColour(QRgb{kPageViewFrameColour});
const QColor kScrollBarColour(QRgb{kScrollBarStripColour});

FrameView ViewOf(QImage& image) {
  return {image.bits(), image.width(), image.height(), image.bytesPerLine()};
}

// The frame's pixels as an image, without a copy.
QImage ImageOf(const Frame& frame) {
  return QImage(reinterpret_cast<const uchar*>(frame.Row(0)), frame.Width(), frame.Height(),
                frame.Width() * 4, QImage::Format_RGB32);
}

QRegion RegionOf(const ChangedRegion& changed) {
  QRegion region;
  for (const PixelRect& rect : changed) region += QRect(rect.x, rect.y, rect.width, rect.height);
  return region;
}

}  // namespace

PageView::PageView(QWidget* parent, RegistryBackend& registry)
    : QWidget(parent), registry_(registry) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, [this] { ShowFrame(PageClock::now()); });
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
  const PixelRect area = PageAreaOf(width(), height(), kScrollBarArrowSize, kScrollBarArrowSize);
  return {area.x, area.y, area.width, area.height};
}

QImage PageView::PageImage() const {
  QImage image(model_.Width(), model_.Height(), QImage::Format_RGB32);
  model_.Page().CopyTo(ViewOf(image));
  return image;
}

void PageView::Navigate(const std::string& path) {
  LogEvent("navigate");
  // A hidden widget hears of its size only once shown.
  FollowSize();
  model_.Navigate(path, PageTransitionsOn(registry_), QRandomGenerator::global()->generate64());
  StartShowing();
}

void PageView::NavigateToText(const std::string& text, const std::string& pageFile) {
  FollowSize();
  model_.NavigateToText(text, pageFile, PageTransitionsOn(registry_),
                        QRandomGenerator::global()->generate64());
  StartShowing();
}

void PageView::StartShowing() {
  ownFrame_ = QImage();
  // The transition's time and its frame pacing start with this first frame.
  pacingStart_ = PageClock::now();
  ShowFrame(pacingStart_);
}

std::optional<FrameView> PageView::BackingStoreArea() {
  QBackingStore* store = isVisible() ? window()->backingStore() : nullptr;
  QPaintDevice* device = store ? store->paintDevice() : nullptr;
  if (!device || device->devType() != QInternal::Image) return std::nullopt;
  auto* image = static_cast<QImage*>(device);
  const QRect area(mapTo(window(), PageArea().topLeft()), PageArea().size());
  // Every pixel of a frame is opaque, so it is the same in the premultiplied
  // form that X11 backing stores use.
  const bool sameLayout = image->format() == QImage::Format_RGB32 ||
                          image->format() == QImage::Format_ARGB32_Premultiplied;
  if (!sameLayout || image->devicePixelRatio() != 1.0 || !image->rect().contains(area))
    return std::nullopt;
  return FrameView{image->bits() + area.y() * image->bytesPerLine() + area.x() * 4, area.width(),
                   area.height(), image->bytesPerLine()};
}

// Renders the frame of `now` where the screen takes it from, and sends on
// what it changed.
void PageView::ShowFrame(PageClock::time_point now) {
  shownTime_ = now;
  const QPoint areaInWindow = mapTo(window(), PageArea().topLeft());
  if (const std::optional<FrameView> area = BackingStoreArea()) {
    QBackingStore* store = window()->backingStore();
    store->beginPaint(QRect(areaInWindow, PageArea().size()));
    const QRegion changed = RegionOf(model_.RenderFrame(shownTime_, *area, true));
    store->endPaint();
    if (!changed.isEmpty()) {
      store->flush(changed.translated(areaInWindow), window()->windowHandle());
      LogEvent("frame");
      emit FrameShown();
    }
  } else if (model_.TransitionRunning()) {
    if (ownFrame_.size() != PageArea().size()) {
      ownFrame_ = QImage(PageArea().size(), QImage::Format_RGB32);
      ownFrameHoldsLastRender_ = false;
    }
    const QRegion changed =
        RegionOf(model_.RenderFrame(shownTime_, ViewOf(ownFrame_), ownFrameHoldsLastRender_));
    ownFrameHoldsLastRender_ = true;
    update(changed.translated(PageArea().topLeft()));
  } else {
    update(PageArea());
  }
  if (model_.TransitionRunning()) {
    ScheduleNextFrame();
  } else {
    timer_.stop();
    ownFrame_ = QImage();  // the page is drawn from the model from now on
  }
}

// One frame per refresh of the screen the view is on. Frames are due at
// whole refresh periods from the transition's first, so that they keep in
// step with the display instead of beating against it (a 16 ms timer puts
// two frames into one 60 Hz refresh now and then); a late frame waits for
// the next period rather than catching up.
void PageView::ScheduleNextFrame() {
  const QScreen* display = screen();
  const double rate = std::clamp(
      display && display->refreshRate() > 1.0 ? display->refreshRate() : kDefaultRefreshRate,
      kLowestRefreshRate, kHighestRefreshRate);
  const auto period =
      std::chrono::duration_cast<PageClock::duration>(std::chrono::duration<double>(1.0 / rate));
  const PageClock::time_point now = PageClock::now();
  const PageClock::time_point due = pacingStart_ + ((now - pacingStart_) / period + 1) * period;
  timer_.start(std::chrono::ceil<std::chrono::milliseconds>(due - now));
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
  if (!ownFrame_.isNull()) {
    painter.drawImage(area.topLeft(), ownFrame_);
  } else if (!model_.TransitionRunning()) {
    const ComposedPage& page = model_.Page();
    painter.fillRect(area, QColor(QRgb{page.Background()}));
    const PixelRect& picture = page.PictureRect();
    if (picture.width > 0)
      painter.drawImage(area.topLeft() + QPoint(picture.x, picture.y), ImageOf(page.Picture()));
  } else {
    // The frame shown last, drawn again whole: the parts outside this
    // repaint are the same as on screen already.
    QImage frame(area.size(), QImage::Format_RGB32);
    model_.RenderFrame(shownTime_, ViewOf(frame), false);
    painter.drawImage(area.topLeft(), frame);
  }
  LogEvent("frame");
  emit FrameShown();
}

void PageView::resizeEvent(QResizeEvent*) { FollowSize(); }

void PageView::FollowSize() {
  const QSize size = PageArea().size();
  if (size == QSize(model_.Width(), model_.Height())) return;
  model_.Resize(size.width(), size.height());
  timer_.stop();
  ownFrame_ = QImage();
}

void PageView::LogEvent(const char* what) {
  if (!frameLog_) return;
  const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::system_clock::now().time_since_epoch());
  const QRect area = PageArea();
  std::fprintf(frameLog_, "%lld %s %dx%d\n", static_cast<long long>(now.count()), what,
               area.width(), area.height());
  std::fflush(frameLog_);
}

}  // namespace brisander
