// The Linux launcher of the slideshow: full screen (/s, --root), inside a
// host window (/p <X11 window id>), inside the window handed over by the
// XScreenSaver daemon (XSCREENSAVER_WINDOW) or by --window-id, or in a
// window of its own (--window).

#include <malloc.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <QSocketNotifier>

#include "Application.h"
#include "base/AppError.h"
#include "base/LinuxHolders.h"
#include "base/LinuxStore.h"
#include "config/Settings.h"
#include "linux/ErrorBox.h"
#include "linux/GuardedApplication.h"
#include "linux/slideshow/SlideshowWindow.h"
#include "linux/X11Display.h"
#include "linux/X11Windows.h"
#include "protocol/ScreenSaver.h"
#include "slideshow/Schoner.h"

namespace brisander {
namespace {

// SIGTERM, SIGINT and SIGHUP end the show the way the input does, so that
// the settings are put back and the scratch files removed, also while an
// error box is up or the start waits for a busy store. The handler only
// notes the request and writes a byte; the show ends on the GUI thread when
// the byte is read.
class ShutdownOnSignals {
 public:
  ShutdownOnSignals(TSchoner& schoner, SlideshowWindow& window) {
    int sockets[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0) return;
    writeEnd_ = UniqueFd(sockets[0]);
    readEnd_ = UniqueFd(sockets[1]);
    fcntl(writeEnd_.get(), F_SETFL, O_NONBLOCK);
    fcntl(readEnd_.get(), F_SETFL, O_NONBLOCK);
    handlerSocket_ = writeEnd_.get();
    notifier_ = std::make_unique<QSocketNotifier>(readEnd_.get(), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this, &schoner, &window] {
      char byte;
      while (read(readEnd_.get(), &byte, 1) > 0) {
      }
      window.CloseErrorBox();
      // The end waits for a busy store: it has the settings to put back.
      SetStoreWaitsAbandoned(false);
      schoner.Guarded([&] { schoner.ShutdownSlideshow(); });
    });
    struct sigaction action {};
    action.sa_handler = [](int) {
      SlideshowWindow::NoteTerminationRequest();
      // A start that waits for the store gives up: it has changed nothing.
      SetStoreWaitsAbandoned(true);
      const char byte = 1;
      [[maybe_unused]] auto written = write(handlerSocket_, &byte, 1);
    };
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : kSignals) sigaction(signal, &action, nullptr);
  }

  ~ShutdownOnSignals() {
    if (!notifier_) return;
    for (int signal : kSignals) ::signal(signal, SIG_DFL);
    notifier_.reset();
    handlerSocket_ = -1;
  }
  ShutdownOnSignals(const ShutdownOnSignals&) = delete;
  ShutdownOnSignals& operator=(const ShutdownOnSignals&) = delete;

 private:
  static constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
  // The write end, for the handler, which reaches only static data.
  static inline int handlerSocket_ = -1;
  UniqueFd writeEnd_;
  UniqueFd readEnd_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

// Qt ends the process itself (exit) when its X11 connection breaks: the X
// server went away, or another client killed the connection (xkill). The
// show then ends at the process's exit, the way SIGTERM ends it, without a
// display for its window or a box.
class ShutdownAtExit {
 public:
  // A process runs one show.
  ShutdownAtExit(TSchoner& schoner, SlideshowWindow& window) : schoner_(schoner), window_(window) {
    active_ = this;
    std::atexit(&EndActiveShow);
  }
  ~ShutdownAtExit() { active_ = nullptr; }
  ShutdownAtExit(const ShutdownAtExit&) = delete;
  ShutdownAtExit& operator=(const ShutdownAtExit&) = delete;

 private:
  static void EndActiveShow() {
    if (!active_ || active_->schoner_.Ended()) return;
    active_->window_.LoseDisplay();
    active_->schoner_.ShutdownSlideshow();
    // The rest of the exit would tear Qt down under a window whose display
    // is gone; the show has ended as it would on SIGTERM.
    std::fflush(nullptr);
    _exit(0);
  }

  static inline ShutdownAtExit* active_ = nullptr;
  TSchoner& schoner_;
  SlideshowWindow& window_;
};

// The page view allocates and frees its pages and frames at every navigation. Left to
// itself, glibc serves them from the heap once the first one is freed, and
// the heap keeps what they leave behind, growing with each transition; a
// fixed threshold keeps every large block mapped on its own and given back
// to the system when freed.
void KeepLargeBlocksMapped() {
  constexpr int kLargeBlockBytes = 1 << 20;
  mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
}

}  // namespace

int RunSlideshow(const Invocation& invocation) {
  const ParsedCommandLine& commandLine = invocation.commandLine;
  KeepLargeBlocksMapped();
  const std::string executablePath = ExecutablePath(invocation.argc, invocation.argv);
  SetApplicationTitle(executablePath);
  auto& services = PlatformServices();

  if (!RequireX11Display(executablePath)) return 1;
  // Qt reads no argument: the command line is read.
  int argc = 1;
  GuardedApplication application(argc, invocation.argv);
  // The cursor can be hidden only once the display is open.
  if (commandLine.RunMode == rmRun) QGuiApplication::setOverrideCursor(Qt::BlankCursor);

  ShowWindowMode mode{.runMode = commandLine.RunMode,
                      .ownWindow = invocation.ownWindow,
                      .showFrameRate = invocation.showFrameRate,
                      .errorsToStandardError = invocation.errorsToStandardError};
  // The preview's host is on the command line; with none (0) the preview is
  // a plain window at the design bounds.
  if (commandLine.RunMode == rmPreview && commandLine.ParentWindow != 0)
    mode.host = static_cast<uint32_t>(commandLine.ParentWindow);
  // A window handed over (under the XScreenSaver daemon, or --window-id):
  // the show fills it. Its owner grabs the mouse and the keyboard, watches
  // the input and ends the show with SIGTERM, so the window neither grabs
  // nor hands input to the show's input filter.
  if (commandLine.RunMode == rmRun) {
    mode.host = invocation.handedOverWindow;
    mode.hostHandlesInput = mode.host.has_value();
  }
  // A host that names no window leaves nowhere to draw: the show ends
  // quietly, before any setting has been touched.
  if (mode.host && !QueryHostGeometry(*mode.host)) return 0;
  if (commandLine.RunMode == rmRun) SetScreenSaverRunning(services, true);

  SlideshowWindow window(mode, services.Registry());
  TSchoner schoner(window, services, commandLine);
  schoner.TransitionOfThisRun = invocation.transitionOfThisRun;
  window.Attach(schoner);
  ShutdownOnSignals endOnSignals(schoner, window);
  ShutdownAtExit endAtExit(schoner, window);
  std::shared_ptr<void> errorsToWindow;
  if (invocation.errorsToStandardError)
    errorsToWindow =
        application.ReportErrorsTo([&window](const std::string& text) { window.ShowError(text); });

  schoner.Guarded([&] { schoner.FormCreate(); });
  // A start that failed under a daemon shows no window and changes nothing.
  if (window.Failed()) {
    schoner.ShutdownSlideshow();
    return 1;
  }
  window.StartShow();
  if (!window.QuitRequested()) application.exec();
  return window.Failed() ? 1 : 0;
}

}  // namespace brisander
