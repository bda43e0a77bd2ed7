#include "slideshow/Schoner.h"

#include <cstdlib>
#include <optional>

#include "base/AppError.h"
#include "config/Settings.h"
#include "slideshow/BrowserSettingsGuard.h"
#include "slideshow/ScratchFiles.h"

namespace brisander {
namespace {

// The store held for several steps that are one change for every other
// show. A failing step does not stop the others. Their failures are kept
// and shown once the store is let go, so that no other process waits for
// the user to dismiss a box.
class StoreChange {
 public:
  explicit StoreChange(RegistryBackend& registry)
      : registry_(registry), hold_(registry.HoldExclusively()) {
    if (!hold_) Refused();
  }

  bool Held() const { return hold_ != nullptr; }

  // Runs the step; true when it succeeded.
  template <typename Step>
  bool Run(Step&& step) {
    try {
      step();
      return true;
    } catch (const std::exception& error) {
      failures_.push_back(error.what());
      return false;
    }
  }

  // Makes the steps lasting and lets the store go; false when nothing was
  // held or the store refused, and then nothing was changed where the
  // store can undo it.
  bool Finish() {
    if (!hold_) return false;
    const bool committed = hold_->Commit();
    hold_.reset();
    if (!committed) Refused();
    return committed;
  }

  const std::vector<std::string>& Failures() const { return failures_; }

 private:
  void Refused() {
    std::string failure = registry_.LastFailure();
    failures_.push_back(failure.empty() ? kStoreRefusedMessage : failure);
  }

  RegistryBackend& registry_;
  std::unique_ptr<RegistryBackend::Hold> hold_;
  std::vector<std::string> failures_;
};

}  // namespace

void ShuffleStrings(std::vector<std::string>& list, Random& random) {
  random.SeedFromClock();
  const auto count = static_cast<int32_t>(list.size());
  if (count <= 0) return;
  for (int32_t i = 0; i < count; ++i) {
    int32_t a = random.Next(count);
    int32_t b = random.Next(count);
    std::swap(list[a], list[b]);
  }
}

TSchoner::TSchoner(SlideshowPlatform& platform, SystemServices& services,
                   const ParsedCommandLine& commandLine, Random& random)
    : platform_(platform),
      services_(services),
      commandLine_(commandLine),
      random_(random),
      shows_(services) {
  record_.process = services_.CurrentProcess();
}

void TSchoner::ReportFailures(const std::vector<std::string>& failures) {
  for (const auto& failure : failures) {
    // A show ended while a box was up shows no more boxes.
    if (ended_) return;
    ReportError(AppError(failure));
  }
}

void TSchoner::ReportError(const std::exception& error) {
  const bool nested = showingError_;
  showingError_ = true;
  activation_ = Activation::kTakenByBox;
  platform_.ShowError(ErrorBoxText(error.what()));
  showingError_ = nested;
  // The user may have moved the mouse to the box; movement counts from here.
  if (!nested) StartCursorPos = platform_.CursorPos();
}

void TSchoner::FormCreate() {
  // Every step runs even when an earlier one fails, so that the window is
  // always set up completely: placed, without taskbar entry, with a valid
  // procedure for the input filter to hand messages on to. Each failure is
  // shown in the error box; a failed LoadEffect leaves CurrentEffect at 0.
  auto& registry = services_.Registry();
  StoreChange change(registry);
  if (change.Held()) {
    // The record comes first, so that a show killed from here on is
    // finished by the next one; it takes over what ended shows left undone.
    change.Run([&] { shows_.Start(record_); });
    change.Run([&] { MuteNavigationSound(registry); });
    bool foundOff = false;
    change.Run([&] { foundOff = EnablePageTransitions(registry); });
    if (foundOff && !PageTransitionsWereOff()) {
      record_.transitionsWereOff = true;
      change.Run([&] { shows_.Write(record_); });
    }
  }
  // A store that could not be held was not changed: the show runs without
  // touching the user's settings, and its end has nothing to put back.
  entered_ = change.Finish();
  platform_.SetPageViewLeft(platform_.WindowWidth());
  if (commandLine_.RunMode == rmPreview) {
    // Preview without a host (ParentWindow 0) keeps the design bounds: a
    // plain window. A host that vanished before this point is left to the
    // launcher, which ends the show quietly.
    if (auto rect = platform_.ParentWindowRect())
      platform_.SetWindowBounds(0, 0, rect->Right - rect->Left, rect->Bottom - rect->Top);
  } else {
    platform_.Maximize();
  }
  platform_.HideTaskbarEntry();
  TicksLeft = kFirstSlideTicks;
  Guarded([&] { LoadEffect(); });
  ReportFailures(change.Failures());
}

void TSchoner::LoadEffect() {
  CurrentEffect =
      TransitionOfThisRun ? *TransitionOfThisRun : ReadEffectSetting(services_.Registry());
}

void TSchoner::FillPlaylist() {
  random_.SeedFromClock();
  Playlist.clear();
  for (int i = 0; i < kPhotoCount; ++i) Playlist.push_back(std::to_string(i));
  PlaylistPos = static_cast<int32_t>(Playlist.size());
}

void TSchoner::FormActivate() {
  // The show starts once: a later activation (the launcher's main loop shows
  // the window again after the modal show) must not make new scratch files
  // that nothing would delete.
  if (activated_ || ended_) return;
  activated_ = true;

  FillPlaylist();
  StartCursorPos = platform_.CursorPos();
  try {
    PicturePath = MakeScratchName("jpg");
    PagePath = MakeScratchName("htm");
  } catch (const std::exception& error) {
    // Without two scratch paths no slide can be shown: report it and end
    // the show cleanly, the user's settings restored.
    ReportError(error);
    ShutdownSlideshow();
    return;
  }
  record_.picturePath = PicturePath;
  record_.pagePath = PagePath;
  if (entered_) {
    StoreChange change(services_.Registry());
    if (change.Held()) change.Run([&] { shows_.Write(record_); });
    change.Finish();
    ReportFailures(change.Failures());
    // The show may have been ended while a failure was shown.
    if (ended_) return;
  }
  TransitionTag = MakeTransitionTag(CurrentEffect, random_);
  // A page that cannot be written (a full folder) is reported once the show
  // is set up, so that input still ends it.
  std::optional<std::string> pageError;
  try {
    const std::string blankPage = MakeBlankPage(TransitionTag);
    WritePageFile(PagePath, blankPage);
    platform_.Navigate(PagePath, [blankPage](int32_t, int32_t) { return blankPage; });
  } catch (const std::exception& error) {
    pageError = error.what();
  }

  const int32_t width = platform_.WindowWidth();
  const int32_t height = platform_.WindowHeight();
  platform_.SetPageViewBounds(-2, -2, platform_.ScrollArrowWidth() + width + 4,
                              platform_.ScrollArrowHeight() + height + 4);
  if (platform_.PageViewClientWidth() < kPageViewMinimumWidth)
    platform_.SetPageViewClientWidth(kPageViewMinimumWidth);

  filtering_ = true;
  if (commandLine_.RunMode == rmRun) platform_.SetCapture();
  if (pageError) ReportError(AppError(*pageError));
}

void TSchoner::Timer1Timer() {
  platform_.ProcessMessages();
  // The window system has handed the activation back from the error box
  // and nothing it still had to say took it away again.
  if (activation_ == Activation::kBackFromBox && !showingError_) activation_ = Activation::kOwn;
  // The show may have ended while the messages were handled; nothing is
  // written after that, so no scratch file outlives the show. A tick before
  // the show started has no playlist and no scratch names to work with.
  // While the error box is up no slide is written, so it is not followed
  // by another.
  if (ended_ || !activated_ || showingError_) return;
  if (TicksLeft > 0)
    --TicksLeft;
  else
    ShowNextSlide();
  platform_.ProcessMessages();
}

void TSchoner::ShowNextSlide() {
  ++PlaylistPos;
  if (PlaylistPos >= static_cast<int32_t>(Playlist.size())) {
    PlaylistPos = 0;
    ShuffleStrings(Playlist, random_);
  }
  TicksLeft = 60 + random_.Next(30);
  const int32_t picture = StrToInt(Playlist.at(PlaylistPos));

  Image1.LoadFromResource(kFirstPhoto + picture);
  SaveToFile(Image1, PicturePath);
  const int32_t width = platform_.WindowWidth();
  const int32_t height = platform_.WindowHeight();
  TransitionTag = MakeTransitionTag(CurrentEffect, random_);
  // The photo fitted to a window, or to a monitor, of that size.
  auto pageForSize = [tag = TransitionTag, picture = PicturePath, photoWidth = Image1.Width(),
                      photoHeight = Image1.Height()](int32_t pageWidth, int32_t pageHeight) {
    return MakePicturePage(tag, pageWidth, pageHeight, picture,
                           ChooseSizeAttribute(pageWidth, pageHeight, photoWidth, photoHeight));
  };
  WritePageFile(PagePath, pageForSize(width, height));
  platform_.Navigate(PagePath, pageForSize);
}

void TSchoner::FormKeyDown() { platform_.RequestClose(); }

void TSchoner::FormClose() { ShutdownSlideshow(); }

void TSchoner::WMSysCommand() { platform_.HideWindow(); }

bool TSchoner::Dispatch(ShowEvent event) {
  if (FilterEvent(event)) return true;
  return HandleOwnEvent(event);
}

bool TSchoner::HandleOwnEvent(ShowEvent event) {
  switch (event) {
    case ShowEvent::kKeyDown:
      FormKeyDown();
      return true;
    case ShowEvent::kCloseRequest:
      platform_.RequestClose();
      return true;
    case ShowEvent::kMinimizeCommand:
      WMSysCommand();
      return true;
    default:
      return false;
  }
}

bool TSchoner::FilterEvent(ShowEvent event) {
  if (!filtering_ || commandLine_.RunMode != rmRun) return false;
  switch (event) {
    case ShowEvent::kActivated:
      if (activation_ == Activation::kTakenByBox) activation_ = Activation::kBackFromBox;
      return true;
    case ShowEvent::kDeactivated:
      if (activation_ != Activation::kOwn)
        activation_ = Activation::kTakenByBox;
      else
        AttemptClose();
      return true;
    case ShowEvent::kKeyDown:
    case ShowEvent::kKeyUp:
    case ShowEvent::kButtonDown:
      AttemptClose();
      return true;
    case ShowEvent::kMouseMoved: {
      TPoint cursor = platform_.CursorPos();
      if (std::abs(cursor.X - StartCursorPos.X) > MouseTolerance ||
          std::abs(cursor.Y - StartCursorPos.Y) > MouseTolerance)
        AttemptClose();
      return true;
    }
    default:
      return false;
  }
}

void TSchoner::AttemptClose() {
  platform_.ReleaseCapture();
  // The password dialog's events go the window's own way.
  filtering_ = false;
  if (VerifyPassword(services_)) {
    ShutdownSlideshow();
  } else {
    // The mouse may have moved in the password dialog: movement counts
    // from its place now.
    services_.GetCursorPos(StartCursorPos.X, StartCursorPos.Y);
    filtering_ = true;
  }
  platform_.SetCapture();
}

void TSchoner::ShutdownSlideshow() {
  if (ended_) return;
  ended_ = true;
  // A failing step does not stop the others: whatever can be restored is
  // restored, the scratch files are deleted and the loop is ended. The
  // first failure is shown before the quit request.
  std::optional<std::string> failure;
  auto& registry = services_.Registry();
  if (commandLine_.RunMode == rmRun) SetScreenSaverRunning(services_, false);
  platform_.StopTimer();
  // A show that did not change the store has nothing to put back.
  if (entered_) {
    StoreChange change(registry);
    if (change.Held()) {
      bool last = true;
      const bool left = change.Run([&] { last = shows_.Leave(record_); });
      if (last) {
        bool restored = change.Run([&] { RestoreNavigationSound(registry); });
        if (PageTransitionsWereOff())
          restored = change.Run([&] { RestorePageTransitions(registry); }) && restored;
        // The record stays until the settings are back, so that the next
        // show finishes the job.
        if (!restored && left) change.Run([&] { shows_.Write(record_); });
        if (restored && left) shows_.RemoveEmptyKeys();
      }
    }
    change.Finish();
    if (!change.Failures().empty()) failure = change.Failures().front();
  }
  DeleteScratchFile(PagePath);
  DeleteScratchFile(PicturePath);
  if (failure) ReportError(AppError(*failure));
  platform_.PostQuit();
}

}  // namespace brisander
