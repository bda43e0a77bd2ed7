#include "linux/slideshow/SlideshowWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <cstdio>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

#include "linux/ErrorBox.h"
#include "linux/pageview/PageView.h"
#include "linux/slideshow/FrameRateDisplay.h"
#include "linux/slideshow/MonitorCover.h"
#include "linux/slideshow/ShowEvents.h"

namespace brisander {
namespace {

// Input and activation: what the show's input filter watches.
bool IsInputEvent(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
      return true;
    default:
      return false;
  }
}

}  // namespace

SlideshowWindow::SlideshowWindow(const ShowWindowMode& mode, RegistryBackend& registry)
    : runMode_(mode.runMode),
      host_(mode.host),
      hostHandlesInput_(mode.hostHandlesInput),
      ownWindow_(mode.ownWindow),
      errorsToStandardError_(mode.errorsToStandardError),
      registry_(registry),
      pageView_(new PageView(this, registry)) {
  // The full-screen show keeps out of the window manager's hands, as screen
  // savers do: nothing is drawn over it and it has no taskbar entry. A
  // window of the user's own is an ordinary one.
  Qt::WindowFlags flags = Qt::Window;
  if (!ownWindow_) flags |= Qt::FramelessWindowHint;
  if (!host_ && !ownWindow_) flags |= Qt::WindowStaysOnTopHint;
  if (runMode_ == rmRun && !host_) flags |= Qt::X11BypassWindowManagerHint;
  setWindowFlags(flags);
  setWindowTitle(QString::fromStdString(ApplicationTitleText()));
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  setAutoFillBackground(true);
  setFocusPolicy(hostHandlesInput_ ? Qt::NoFocus : Qt::StrongFocus);
  setMouseTracking(!hostHandlesInput_);
  if (ownWindow_) {
    // The design size, within three quarters of the screen; the window
    // manager places it. The pages are laid out for one size.
    const QSize screen = QGuiApplication::primaryScreen()->availableSize();
    setFixedSize(QSize(kDesignWidth, kDesignHeight).boundedTo(screen * 3 / 4));
  } else {
    setGeometry(kDesignLeft, kDesignTop, kDesignWidth, kDesignHeight);
  }

  // The page view shows pages only; input belongs to the window.
  pageView_->setFocusPolicy(Qt::NoFocus);
  pageView_->setAttribute(Qt::WA_TransparentForMouseEvents);
  pageView_->setGeometry(0, 0, kDesignWidth, kDesignHeight);
  // Hidden until the show has placed it, so that nothing of its frame is
  // ever on screen: the window shows black until the first page.
  pageView_->hide();
  if (mode.showFrameRate) new FrameRateDisplay(this, *pageView_);

  connect(&timer_, &QTimer::timeout, this,
          [this] { schoner_->Guarded([this] { schoner_->Timer1Timer(); }); });
  if (!hostHandlesInput_) {
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this, wasActive = false](Qt::ApplicationState state) mutable {
              const bool active = state == Qt::ApplicationActive;
              if (active != wasActive)
                Deliver(active ? ShowEvent::kActivated : ShowEvent::kDeactivated);
              wasActive = active;
            });
  }

  if (host_) {
    winId();
    foreignHost_.reset(QWindow::fromWinId(*host_));
    windowHandle()->setParent(foreignHost_.get());
    // A host that goes away closes the show like a close message would.
    hostWatcher_ =
        std::make_unique<HostWatcher>(*host_, [this] { Deliver(ShowEvent::kCloseRequest); });
  }
}

SlideshowWindow::~SlideshowWindow() {
  // The host window owns its children; take ours back before it is freed.
  hide();
  if (foreignHost_ && windowHandle()) windowHandle()->setParent(nullptr);
}

void SlideshowWindow::Attach(TSchoner& schoner) { schoner_ = &schoner; }

void SlideshowWindow::StartShow() {
  // Another client may destroy the window: the show ends as on SIGTERM.
  ownWindowWatcher_ = std::make_unique<HostWatcher>(
      static_cast<uint32_t>(winId()),
      [this] { schoner_->Guarded([this] { schoner_->ShutdownSlideshow(); }); },
      HostWatcher::Owner::Us);
  windowHandle()->installEventFilter(this);
  show();
  for (auto& cover : covers_) cover->show();
  // Above the host's own children, so that a click into the preview reaches it.
  if (host_) raise();
}

bool SlideshowWindow::eventFilter(QObject* watched, QEvent* event) {
  // The show starts once the window is on screen, where it can take the
  // focus and the mouse.
  if (watched == windowHandle() && event->type() == QEvent::Expose && !started_ &&
      windowHandle()->isExposed()) {
    started_ = true;
    QTimer::singleShot(0, this, [this] { Activate(); });
  }
  return QWidget::eventFilter(watched, event);
}

void SlideshowWindow::Activate() {
  // A preview leaves the keyboard with its host (the settings dialog) until
  // the user clicks into it.
  if (!hostHandlesInput_ && !(host_ && runMode_ == rmPreview)) {
    activateWindow();
    setFocus();
  }
  schoner_->Guarded([this] { schoner_->FormActivate(); });
  if (!schoner_->Ended()) timer_.start(kTimerInterval);
}

bool SlideshowWindow::event(QEvent* event) {
  // The host's owner ends the show on input; the show's filter sees none.
  if (hostHandlesInput_ && IsInputEvent(event->type())) return QWidget::event(event);
  // A click into the preview gives it the keyboard, so that a key can end it.
  if (event->type() == QEvent::MouseButtonPress && host_ && runMode_ == rmPreview) {
    ActivateX11Window(static_cast<uint32_t>(winId()));
    setFocus();
  }
  if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized)) {
    setWindowState(windowState() & ~Qt::WindowMinimized);
    Deliver(ShowEvent::kMinimizeCommand);
  }
  const auto showEvent = ShowEventOf(*event);
  if (!showEvent) {
    // Input that is no event of the show's still stays with the window.
    return IsInputEvent(event->type()) || QWidget::event(event);
  }
  // The close goes the way of the window's events; the window closes when
  // the show has ended.
  if (*showEvent == ShowEvent::kCloseRequest) event->ignore();
  Deliver(*showEvent);
  // Activation changes go on to Qt as well.
  if (*showEvent == ShowEvent::kActivated || *showEvent == ShowEvent::kDeactivated)
    return QWidget::event(event);
  return true;
}

void SlideshowWindow::Deliver(ShowEvent showEvent) {
  if (!schoner_) return;
  schoner_->Guarded([&] { schoner_->Dispatch(showEvent); });
}

void SlideshowWindow::RequestClose() {
  // The close event follows once the message in progress has been handled,
  // and only once however many requests come.
  if (closeRequested_) return;
  closeRequested_ = true;
  QTimer::singleShot(0, this, [this] {
    schoner_->Guarded([this] { schoner_->FormClose(); });
    hide();
  });
}

// Maximized inside a host is the host's whole inside.
void SlideshowWindow::Maximize() {
  if (!host_) {
    setGeometry(QGuiApplication::primaryScreen()->geometry());
    if (runMode_ == rmRun) {
      CoverOtherMonitors();
      // Monitors that come, go or change are covered afresh.
      for (auto signal : {&QGuiApplication::screenAdded, &QGuiApplication::screenRemoved,
                          &QGuiApplication::primaryScreenChanged})
        connect(qGuiApp, signal, this, [this] { CoverOtherMonitors(); });
    }
  } else if (auto host = QueryHostGeometry(*host_)) {
    setGeometry(0, 0, host->width, host->height);
  }
}

void SlideshowWindow::SetWindowBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  setGeometry(left, top, width, height);
}

std::optional<TRect> SlideshowWindow::ParentWindowRect() {
  if (!host_) return std::nullopt;
  auto host = QueryHostGeometry(*host_);
  if (!host) return std::nullopt;
  return TRect{host->x, host->y, host->x + host->width, host->y + host->height};
}

void SlideshowWindow::HideTaskbarEntry() {
  // The full-screen window is unmanaged and a preview's is a child; only the
  // preview without a host is a managed window that taskbars would list. A
  // window of the user's own keeps its entry.
  if (!host_ && !ownWindow_ && !(windowFlags() & Qt::X11BypassWindowManagerHint))
    setWindowFlag(Qt::Tool);
}

TPoint SlideshowWindow::CursorPos() {
  const QPoint position = QCursor::pos();
  return TPoint{position.x(), position.y()};
}

void SlideshowWindow::SetCapture() {
  if (hostHandlesInput_) return;
  grabMouse();
  grabKeyboard();
  captured_ = true;
}

void SlideshowWindow::ReleaseCapture() {
  if (hostHandlesInput_) return;
  releaseMouse();
  releaseKeyboard();
  captured_ = false;
}

int32_t SlideshowWindow::ScrollArrowWidth() { return kScrollBarArrowSize; }
int32_t SlideshowWindow::ScrollArrowHeight() { return kScrollBarArrowSize; }

void SlideshowWindow::SetPageViewLeft(int32_t left) { pageView_->move(left, pageView_->y()); }

void SlideshowWindow::SetPageViewBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  pageView_->setGeometry(left, top, width, height);
  pageView_->show();
}

int32_t SlideshowWindow::PageViewClientWidth() { return pageView_->ClientWidth(); }

void SlideshowWindow::SetPageViewClientWidth(int32_t width) { pageView_->SetClientWidth(width); }

void SlideshowWindow::Navigate(const std::string& path, const PageForSize& pageForSize) {
  pageView_->Navigate(path);
  shownPage_ = {path, pageForSize};
  for (auto& cover : covers_) cover->ShowPage(pageForSize, path);
}

void SlideshowWindow::HideWindow() {
  hide();
  for (auto& cover : covers_) cover->hide();
}

void SlideshowWindow::CoverOtherMonitors() {
  covers_.clear();
  QScreen* own = QGuiApplication::primaryScreen();
  for (QScreen* screen : QGuiApplication::screens()) {
    connect(screen, &QScreen::geometryChanged, this, &SlideshowWindow::CoverOtherMonitors,
            Qt::UniqueConnection);
    if (screen == own) continue;
    auto cover = std::make_unique<MonitorCover>(screen->geometry(), registry_,
                                                [this](ShowEvent event) { Deliver(event); });
    if (shownPage_) cover->ShowPage(shownPage_->pageForSize, shownPage_->path);
    if (isVisible()) cover->show();
    covers_.push_back(std::move(cover));
  }
}

void SlideshowWindow::ProcessMessages() { QCoreApplication::processEvents(); }

void SlideshowWindow::PostQuit() {
  quitRequested_ = true;
  QCoreApplication::exit(0);
}

void SlideshowWindow::CloseErrorBox() {
  if (QWidget* box = QApplication::activeModalWidget()) box->close();
}

void SlideshowWindow::ShowError(const std::string& text) {
  if (displayLost_ || terminationRequested_ || errorsToStandardError_) {
    std::fprintf(stderr, "%s: %s\n", ApplicationTitleText().c_str(), text.c_str());
    // Under a daemon the show ends at its first error, with all put back.
    if (errorsToStandardError_ && !failed_) {
      failed_ = true;
      QTimer::singleShot(0, this,
                         [this] { schoner_->Guarded([this] { schoner_->ShutdownSlideshow(); }); });
    }
    return;
  }
  // The box needs the keyboard and the mouse while it is up.
  const bool captured = captured_;
  if (captured) ReleaseCapture();
  ShowErrorBox(this, text);
  if (captured && !quitRequested_) {
    activateWindow();
    SetCapture();
  }
}

}  // namespace brisander
