#pragma once
// The Qt window of the slideshow: full screen in the run mode (or inside
// the screen saver daemon's window), inside the host's window (or as a
// plain window) in the preview. It carries the page
// view, answers the core's requests, and hands its events to the core as
// the window messages of the Windows build.

#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdint>
#include <memory>
#include <csignal>
#include <optional>
#include <string>
#include <vector>

#include "linux/X11Windows.h"
#include "slideshow/Schoner.h"

namespace brisander {

class MonitorCover;
class PageView;

// Where the window shows and how it takes part.
struct ShowWindowMode {
  TRunMode runMode = rmRun;
  // The window to show in; nothing for a window of its own.
  std::optional<uint32_t> host;
  // The host's owner watches the input: the window takes no focus, grabs
  // nothing and hands no input to the show.
  bool hostHandlesInput = false;
  // A preview without a host that is the user's own window: framed,
  // managed, closed by the user.
  bool ownWindow = false;
  // The frame rate in the lower left corner.
  bool showFrameRate = false;
  // Nobody could see a box: an error goes to standard error and ends the
  // show, which then gives exit code 1.
  bool errorsToStandardError = false;
};

class SlideshowWindow : public QWidget, public SlideshowPlatform {
  Q_OBJECT

 public:
  SlideshowWindow(const ShowWindowMode& mode, RegistryBackend& registry);
  ~SlideshowWindow() override;

  void Attach(TSchoner& schoner);
  // Shows the window; once it is on screen the show starts (FormActivate,
  // then the timer).
  void StartShow();
  bool QuitRequested() const { return quitRequested_; }
  // An error went to standard error: the run ends with exit code 1.
  bool Failed() const { return failed_; }
  // The X11 connection is gone: nothing more can be shown, and errors go to
  // standard error.
  void LoseDisplay() { displayLost_ = true; }
  // The process is asked to end (from a signal handler, so it only notes
  // it): nobody may be there to answer a box, so errors go to standard
  // error from now on.
  static void NoteTerminationRequest() { terminationRequested_ = 1; }
  // Once the request is handled: a box that is up goes away unanswered.
  void CloseErrorBox();

  // SlideshowPlatform.
  int32_t WindowWidth() override { return width(); }
  int32_t WindowHeight() override { return height(); }
  void Maximize() override;
  void SetWindowBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;
  std::optional<TRect> ParentWindowRect() override;
  void HideTaskbarEntry() override;
  void HideWindow() override;
  void RequestClose() override;
  TPoint CursorPos() override;
  void SetCapture() override;
  void ReleaseCapture() override;
  int32_t ScrollArrowWidth() override;
  int32_t ScrollArrowHeight() override;
  void SetPageViewLeft(int32_t left) override;
  void SetPageViewBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;
  int32_t PageViewClientWidth() override;
  void SetPageViewClientWidth(int32_t width) override;
  void Navigate(const std::string& path, const PageForSize& pageForSize) override;
  void ProcessMessages() override;
  void StopTimer() override { timer_.stop(); }
  void PostQuit() override;
  void ShowError(const std::string& text) override;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Deliver(ShowEvent showEvent);
  // A full-screen show's window is on the primary monitor; a cover takes
  // every other one, showing the same slide.
  void CoverOtherMonitors();
  void Activate();

  TSchoner* schoner_ = nullptr;
  const TRunMode runMode_;
  std::optional<uint32_t> host_;
  bool hostHandlesInput_;
  bool ownWindow_;
  bool errorsToStandardError_;
  std::unique_ptr<QWindow> foreignHost_;
  std::unique_ptr<HostWatcher> hostWatcher_;
  std::unique_ptr<HostWatcher> ownWindowWatcher_;
  RegistryBackend& registry_;
  PageView* pageView_;
  std::vector<std::unique_ptr<MonitorCover>> covers_;
  // The page shown last, for a monitor that comes later.
  struct ShownPage {
    std::string path;
    PageForSize pageForSize;
  };
  std::optional<ShownPage> shownPage_;
  QTimer timer_;
  bool started_ = false;
  bool captured_ = false;
  bool closeRequested_ = false;
  bool quitRequested_ = false;
  bool displayLost_ = false;
  bool failed_ = false;
  static inline volatile std::sig_atomic_t terminationRequested_ = 0;
};

}  // namespace brisander
