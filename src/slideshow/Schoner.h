#pragma once
// TSchoner: the state and the life cycle of a show, independent of the
// platform. The platform creates it with its window, hands every event of
// the window to Dispatch, calls the event handlers at the moments their
// names say, and answers the core's requests through SlideshowPlatform.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "protocol/ScreenSaver.h"
#include "resources/Pictures.h"
#include "slideshow/PageComposer.h"
#include "slideshow/RunningShows.h"
#include "slideshow/SlideshowPlatform.h"

namespace brisander {

inline constexpr int32_t kFirstSlideTicks = 20;
inline constexpr int32_t kTimerInterval = 100;  // milliseconds
inline constexpr int32_t kDesignLeft = 774;
inline constexpr int32_t kDesignTop = 365;
inline constexpr int32_t kDesignWidth = 720;
inline constexpr int32_t kDesignHeight = 664;
inline constexpr int32_t kPageViewMinimumWidth = 700;
// When the store gives no reason of its own for refusing to be held.
inline constexpr const char* kStoreRefusedMessage =
    "Die Einstellungen können nicht gesperrt werden";

// Shuffles by as many random exchanges as the list has entries; reseeds the
// process's generator first.
void ShuffleStrings(std::vector<std::string>& list, Random& random = ProcessRandom());

class TSchoner {
 public:
  // The command line is the process's own; it outlives the show.
  TSchoner(SlideshowPlatform& platform, SystemServices& services,
           const ParsedCommandLine& commandLine, Random& random = ProcessRandom());

  // Window events.
  void FormCreate();
  void FormActivate();
  void Timer1Timer();
  void FormKeyDown();
  void FormClose();
  // The system command to minimize: it hides the window.
  void WMSysCommand();

  // An event of the window. While the input filter watches (a full-screen
  // show, once activated, outside the password check), the filter takes
  // it; otherwise the window's own handling does, as its class would: a
  // key goes down to FormKeyDown, a close request closes, a minimize hides.
  // True when the event was dealt with; false when the platform's default
  // handling is due.
  bool Dispatch(ShowEvent event);

  // Ends the show: running flag, timer, browser settings (left to another
  // show that still runs), scratch files, the show's record, and the quit
  // request. Runs once; later calls do nothing.
  void ShutdownSlideshow();
  bool Ended() const { return ended_; }

  // Runs an event handler; an error that escapes it is shown in the error
  // box and the show goes on.
  template <typename Handler>
  void Guarded(Handler&& handler) {
    try {
      handler();
    } catch (const std::exception& error) {
      ReportError(error);
    }
  }

  // The state of a show.
  std::string PagePath;
  std::string PicturePath;
  int32_t TicksLeft = 0;
  EffectIndex CurrentEffect = 0;
  int32_t PlaylistPos = 0;
  std::string TransitionTag;
  std::vector<std::string> Playlist;  // the hidden list box's items
  TJPEGImage Image1;                  // the photo of the current slide
  // Where the mouse was when the show started watching it; a movement is
  // measured from here.
  TPoint StartCursorPos;

  // A transition picked on the command line for this run: it takes the
  // place of the stored choice, which is then neither read nor changed.
  std::optional<EffectIndex> TransitionOfThisRun;

  // It found "Page_Transitions" off (or took over the duty from a show that
  // did), and so must switch it off again at the end.
  bool PageTransitionsWereOff() const { return record_.transitionsWereOff; }

 private:
  // The input filter: true when it takes the event, which every input
  // does that could mean the user is back.
  bool FilterEvent(ShowEvent event);
  // The window's own handling; true when it did something with the event.
  bool HandleOwnEvent(ShowEvent event);
  void FillPlaylist();
  void ShowNextSlide();
  void AttemptClose();
  void LoadEffect();
  void ReportError(const std::exception& error);
  void ReportFailures(const std::vector<std::string>& failures);

  SlideshowPlatform& platform_;
  SystemServices& services_;
  const ParsedCommandLine& commandLine_;
  Random& random_;
  RunningShows shows_;
  ShowRecord record_;
  bool activated_ = false;
  bool ended_ = false;
  // The input filter watches the window's events.
  bool filtering_ = false;
  // It changed the store at its start: its record and the settings.
  bool entered_ = false;
  // The error box is up: no slide is written until it is dismissed.
  bool showingError_ = false;
  // Who has the activation, as far as an error box is concerned. After the
  // box took it, losing it is no reason to end until the window has had it
  // back and kept it up to the next tick: when the box's window goes, the
  // window manager may move the focus once more (to nowhere, for a moment)
  // after the window system gave the activation back, and that loss is not
  // the user's doing.
  enum class Activation {
    kOwn,          // losing it ends the show
    kTakenByBox,   // the box took it, or the window manager once more
    kBackFromBox,  // back from the box; the next tick makes it the window's own
  };
  Activation activation_ = Activation::kOwn;
};

}  // namespace brisander
