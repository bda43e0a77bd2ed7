// The show's life cycle in TSchoner, driven through a fake platform window
// and fake system services with an in-memory registry. Scratch files and
// pictures are the real ones of the platform.

#include "slideshow/Schoner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/AppError.h"
#include "fakes/FakeSystemServices.h"
#include "base/Registry.h"
#include "config/Settings.h"
#include "resources/Pictures.h"
#include "slideshow/BrowserSettingsGuard.h"
#include "slideshow/ScratchFiles.h"

namespace brisander {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

using Log = std::vector<std::string>;

// System services of a platform that leaves the password to the screen
// saver; every write to the registry and every change of the running flag is
// logged.
class FakeServices : public FakeSystemServices {
 public:
  // Every registry call the show makes goes through store, so two FakeServices aimed at one
  // FakeRegistry behave as two processes sharing one store.
  RegistryBackend& Registry() override { return *store; }
  FakeRegistry* store = &registry;  // another show's store, when shared

  // A show of another process on the given store.
  FakeServices(Log& log, FakeRegistry& sharedStore, ProcessStamp otherProcess) : FakeServices(log) {
    store = &sharedStore;
    process = otherProcess;
  }
  explicit FakeServices(Log& log) : log_(log) {
    // Each write logs "set " plus the value name, so the sound key's unnamed value shows as "set "
    // with nothing after it.
    registry.onSet = [this](const std::string& name) { log_.push_back("set " + name); };
    // An entry with default fields for the password library; SetPasswordAccepted later changes
    // only its passwordAccepted flag.
    libraries[kPasswordCpl] = {};
  }

  // Only logs. The tests expect "running 0" on a full-screen shutdown and no such entry in
  // preview.
  void SetScreenSaverRunningParameter(uint32_t uiParam) override {
    log_.push_back("running " + std::to_string(uiParam));
  }
  void SetPasswordAccepted(bool accepted) { libraries[kPasswordCpl].passwordAccepted = accepted; }
  // Counts one check per window recorded in verifyWindows, so refused and accepted attempts both
  // count.
  int PasswordChecks() const { return static_cast<int>(verifyWindows.size()); }
  // The cursor position reported after the password dialog. Movement checks after a refused
  // attempt are measured from this point, as
  // AFailedPasswordCheckPutsTheFilterBackMeasuringFromAfterTheDialog shows.
  void SetCursorAfterDialog(TPoint point) {
    cursorX = point.X;
    cursorY = point.Y;
  }

  // Key of the libraries entry created in the constructor.
  static constexpr const char* kPasswordCpl = "C:\\WINDOWS\\SYSTEM\\PASSWORD.CPL";

 private:
  Log& log_;
};

// A window of 800 x 600 (after the maximize) that logs the core's requests.
class FakePlatform : public SlideshowPlatform {
 public:
  explicit FakePlatform(Log& log) : log_(log) {}

  // Returns the design size until Maximize or SetWindowBounds replaces it.
  int32_t WindowWidth() override { return width; }
  int32_t WindowHeight() override { return height; }
  // Fixed at 800 x 600, the size the picture-page test builds its expected page for.
  void Maximize() override {
    log_.push_back("Maximize");
    width = 800;
    height = 600;
  }
  // Adopts the new size. For example, the preview test's parent rect {100, 50, 252, 162} arrives
  // here as 0 0 152 112.
  void SetWindowBounds(int32_t left, int32_t top, int32_t w, int32_t h) override {
    log_.push_back("WindowBounds " + Numbers({left, top, w, h}));
    width = w;
    height = h;
  }
  // Empty unless a test sets parentRect.
  std::optional<TRect> ParentWindowRect() override { return parentRect; }
  void HideTaskbarEntry() override { log_.push_back("HideTaskbarEntry"); }
  void HideWindow() override { log_.push_back("HideWindow"); }
  void RequestClose() override { log_.push_back("RequestClose"); }
  TPoint CursorPos() override { return cursor; }
  void SetCapture() override { log_.push_back("SetCapture"); }
  void ReleaseCapture() override { log_.push_back("ReleaseCapture"); }
  // Fixed scroll-arrow sizes. The expected page-view bounds agree with the window size plus these
  // sizes plus 4: 800 + 17 + 4 = 821 and 600 + 16 + 4 = 620.
  int32_t ScrollArrowWidth() override { return 17; }
  int32_t ScrollArrowHeight() override { return 16; }
  void SetPageViewLeft(int32_t left) override { log_.push_back("PageViewLeft " + Numbers({left})); }
  // Keeps the width as the client width that PageViewClientWidth later returns.
  void SetPageViewBounds(int32_t left, int32_t top, int32_t w, int32_t h) override {
    log_.push_back("PageViewBounds " + Numbers({left, top, w, h}));
    pageViewClientWidth = w;
  }
  int32_t PageViewClientWidth() override { return pageViewClientWidth; }
  // Logs only; pageViewClientWidth stays as SetPageViewBounds left it.
  void SetPageViewClientWidth(int32_t w) override {
    log_.push_back("PageViewClientWidth " + Numbers({w}));
  }
  // Throws before logging or counting, so a failed navigation leaves no "Navigate" entry and does
  // not raise navigations. Otherwise it reads the page file as it is on disk at this moment, then
  // asks pageForSize for the 1280 x 1024 version of the same page.
  void Navigate(const std::string& path, const PageForSize& pageForSize) override {
    if (failNavigation) throw AppError("no page");
    log_.push_back("Navigate");
    ++navigations;
    // A missing file opens as an empty stream and is recorded as an empty page.
    std::ifstream file(path, std::ios::binary);
    navigatedPages.emplace_back(std::istreambuf_iterator<char>(file),
                                std::istreambuf_iterator<char>());
    otherMonitorPages.push_back(pageForSize(1280, 1024));
  }
  // The hook lets a test re-enter the show while it pumps messages inside a tick, for nested ticks
  // or a shutdown mid-tick.
  void ProcessMessages() override {
    if (onProcessMessages) onProcessMessages();
  }
  void StopTimer() override { log_.push_back("StopTimer"); }
  // Samples both scratch files at the moment quit is posted; this is how the tests prove the files
  // were deleted before it. schoner must point at the show by then.
  void PostQuit() override {
    log_.push_back("PostQuit");
    scratchFilesAtQuit =
        std::filesystem::exists(schoner->PagePath) || std::filesystem::exists(schoner->PicturePath);
  }
  // Logs first, then runs the hook, which stands for whatever reaches the show while the modal box
  // is up.
  void ShowError(const std::string& text) override {
    log_.push_back("ShowError " + text);
    if (whileErrorShown) whileErrorShown();
  }

  // Joins the numbers with single spaces, e.g. {0, 0, 152, 112} gives "0 0 152 112".
  static std::string Numbers(std::initializer_list<int32_t> numbers) {
    std::string text;
    for (int32_t n : numbers) text += (text.empty() ? "" : " ") + std::to_string(n);
    return text;
  }

  // Each fixture sets this before any call that can reach PostQuit, which dereferences it.
  TSchoner* schoner = nullptr;
  int32_t width = kDesignWidth;
  int32_t height = kDesignHeight;
  int32_t pageViewClientWidth = 0;
  std::optional<TRect> parentRect;
  // The middle of the 800 x 600 window.
  TPoint cursor{400, 300};
  int navigations = 0;
  std::vector<std::string> navigatedPages;
  std::vector<std::string> otherMonitorPages;  // for a monitor of 1280 x 1024
  std::function<void()> onProcessMessages;
  std::function<void()> whileErrorShown;
  bool failNavigation = false;
  bool scratchFilesAtQuit = false;

 private:
  Log& log_;
};

// The event's name, as the log shows what the show passed on to the
// platform's default handling.
const char* NameOf(ShowEvent event) {
  // These names appear in "default <name>" log entries and, with spaces removed, in the filter
  // tests' names.
  switch (event) {
    case ShowEvent::kKeyDown:
      return "key down";
    case ShowEvent::kKeyUp:
      return "key up";
    case ShowEvent::kButtonDown:
      return "button down";
    case ShowEvent::kButtonUp:
      return "button up";
    case ShowEvent::kWheel:
      return "wheel";
    case ShowEvent::kMouseMoved:
      return "mouse moved";
    case ShowEvent::kActivated:
      return "activated";
    case ShowEvent::kDeactivated:
      return "deactivated";
    case ShowEvent::kCloseRequest:
      return "close request";
    case ShowEvent::kMinimizeCommand:
      return "minimize";
  }
  // Reached only for a value outside the listed enumerators.
  return "?";
}

// The navigation sound the fixture seeds. FormCreate is expected to append "[deactivated]" to it,
// and shutdown to put it back unchanged.
constexpr const char* kSoundPath = "C:\\WINDOWS\\MEDIA\\Start.wav";
// The show's record of itself, named after the pretend process.
constexpr const char* kRecordName = "Show 100 5000";
// The log entry that a write to that record produces through the onSet hook.
constexpr const char* kSetRecord = "set Show 100 5000";

class SchonerTest : public ::testing::Test {
 protected:
  // Seeds the store with the sound set, page transitions off (0) and effect 5, which FormCreate
  // reads into CurrentEffect.
  SchonerTest() {
    services.registry.Put(kNavigationSoundKey, "", StringValue(kSoundPath));
    services.registry.Put(kBrowserMainKey, kPageTransitionsValueName, DwordValue(0));
    services.registry.Put(kSettingsKey, kEffectValueName, DwordValue(5));
    // PostQuit reads the scratch paths through this pointer.
    platform.schoner = &schoner;
  }

  // Hands both scratch paths to DeleteScratchFile after every test, including tests that stop on a
  // failed assertion.
  ~SchonerTest() override {
    DeleteScratchFile(schoner.PagePath);
    DeleteScratchFile(schoner.PicturePath);
  }

  // The window created and shown: both handlers have run.
  void Start() {
    // Runs FormCreate before FormActivate, the order in which the window's handlers run, then
    // clears the log so tests see only what follows.
    schoner.FormCreate();
    schoner.FormActivate();
    log.clear();
  }

  // Ticks until the next slide; returns how many ticks it took.
  int TicksToNextSlide() {
    // A slide is detected as a change in the navigation count; -1 means no slide came within 1000
    // ticks. Right after Start the answer is 21, since TicksLeft is 20.
    const int before = platform.navigations;
    for (int ticks = 1; ticks <= 1000; ++ticks) {
      schoner.Timer1Timer();
      if (platform.navigations != before) return ticks;
    }
    return -1;
  }

  // The photo number whose embedded bytes the picture file holds, or -1.
  int PhotoInPictureFile() {
    // Compares the file byte for byte with each of the kPhotoCount embedded photos from
    // kFirstPhoto on. A missing file reads as empty and matches none, giving -1.
    std::ifstream file(schoner.PicturePath, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file),
                               std::istreambuf_iterator<char>()};
    for (int n = 0; n < kPhotoCount; ++n) {
      auto photo = FindPictureResource(kFirstPhoto + n);
      if (std::equal(bytes.begin(), bytes.end(), photo.begin(), photo.end())) return n;
    }
    return -1;
  }

  // Hands the event to the show; one it does not deal with is logged as
  // "default <event>", the platform's default handling.
  void Send(ShowEvent event) {
    // Dispatch returns false for an event the show leaves to the platform.
    if (!schoner.Dispatch(event)) log.push_back(std::string("default ") + NameOf(event));
  }

  int Count(const std::string& entry) {
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
  }
  // PagePath is empty until FormActivate fills it, and an empty path counts as absent.
  bool Exists(const std::string& path) { return !path.empty() && std::filesystem::exists(path); }

  // Reads the value's bytes as a C string, or returns "<missing>" when the value is absent.
  std::string SoundValue() {
    auto value = services.registry.Get(kNavigationSoundKey, "");
    return value ? std::string(reinterpret_cast<const char*>(value->data.data())) : "<missing>";
  }
  int32_t PageTransitions() {
    // Reads only the first byte of a DWORD, which is enough for 0 and 1. A missing value, or one
    // of another type such as the string "0", gives -1.
    auto value = services.registry.Get(kBrowserMainKey, kPageTransitionsValueName);
    return value && value->type == kRegDword ? value->data[0] : -1;
  }

  // Members are built in declaration order: the log before the fakes that keep references to it,
  // and schoner after everything it is given.
  Log log;
  FakeServices services{log};
  FakePlatform platform{log};
  Random random;
  // A full-screen run unless a test says otherwise before FormCreate.
  ParsedCommandLine commandLine{rmRun, 0};
  TSchoner schoner{platform, services, commandLine, random};
};

// --- Creation, activation and shutdown ------------------------------------

TEST_F(SchonerTest, FormCreateChangesSettingsThenSetsUpTheFullScreenWindow) {
  // After this call the sound should be deactivated and transitions turned on, with the effect
  // read from the seeded 5.
  schoner.FormCreate();
  // The record is written first, and again once it knows its duty.
  EXPECT_THAT(log, ElementsAre(kSetRecord, "set ", "set Page_Transitions", kSetRecord,
                               "PageViewLeft 720", "Maximize", "HideTaskbarEntry"));
  EXPECT_EQ(SoundValue(), std::string(kSoundPath) + "[deactivated]");
  EXPECT_EQ(PageTransitions(), 1);
  // 20 ticks are left before the first slide.
  EXPECT_EQ(schoner.TicksLeft, 20);
  EXPECT_EQ(schoner.CurrentEffect, 5);
}

TEST_F(SchonerTest, ATransitionOfThisRunTakesThePlaceOfTheStoredChoice) {
  // Set before Start, so the first slide's page carries tag 12 while the stored effect stays 5.
  schoner.TransitionOfThisRun = 12;
  Start();
  TicksToNextSlide();
  EXPECT_THAT(platform.navigatedPages.back(), HasSubstr(MakeTransitionTag(12)));
  EXPECT_EQ(ReadEffectSetting(services.registry), 5);
}

TEST_F(SchonerTest, FormCreateInPreviewTakesTheParentsSizeAtTheOrigin) {
  commandLine.RunMode = rmPreview;
  commandLine.ParentWindow = 1234;
  platform.parentRect = TRect{100, 50, 252, 162};
  // The window takes the parent's 152 x 112 size but not its 100, 50 offset.
  schoner.FormCreate();
  EXPECT_THAT(log, ElementsAre(kSetRecord, "set ", "set Page_Transitions", kSetRecord,
                               "PageViewLeft 720", "WindowBounds 0 0 152 112", "HideTaskbarEntry"));
}

TEST_F(SchonerTest, FormActivateWritesTheBlankPageThenPlacesThePageViewThenCaptures) {
  schoner.FormCreate();
  log.clear();
  // The cursor position at activation becomes the starting point for movement checks.
  platform.cursor = {123, 456};
  schoner.FormActivate();
  EXPECT_THAT(log,
              ElementsAre(kSetRecord, "Navigate", "PageViewBounds -2 -2 821 620", "SetCapture"));
  EXPECT_EQ(schoner.StartCursorPos.X, 123);
  EXPECT_EQ(schoner.StartCursorPos.Y, 456);
  // The first navigation is the blank page, carrying the stored effect's transition tag.
  EXPECT_EQ(platform.navigatedPages.at(0), MakeBlankPage(MakeTransitionTag(5)));
  // Twelve entries, one per photo, with PlaylistPos at the end of the list.
  EXPECT_THAT(schoner.Playlist,
              ElementsAre("0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"));
  EXPECT_EQ(schoner.PlaylistPos, 12);
  EXPECT_TRUE(schoner.PicturePath.ends_with(".jpg"));
  EXPECT_TRUE(schoner.PagePath.ends_with(".htm"));
  // The picture file is written only with the first slide.
  EXPECT_FALSE(Exists(schoner.PicturePath));
}

TEST_F(SchonerTest, FormActivateInASmallPreviewWidensThePageViewAndDoesNotCapture) {
  commandLine.RunMode = rmPreview;
  commandLine.ParentWindow = 1234;
  platform.parentRect = TRect{0, 0, 152, 112};
  schoner.FormCreate();
  log.clear();
  // In this small preview the log has no SetCapture, and the client width is set to 700.
  schoner.FormActivate();
  EXPECT_THAT(log, ElementsAre(kSetRecord, "Navigate", "PageViewBounds -2 -2 173 132",
                               "PageViewClientWidth 700"));
}

TEST_F(SchonerTest, ShutdownRestoresEverythingInOrderAndDeletesTheScratchFilesBeforeQuitting) {
  Start();
  TicksToNextSlide();
  ASSERT_TRUE(Exists(schoner.PicturePath));
  log.clear();
  schoner.ShutdownSlideshow();
  // Running flag, timer, sound, transitions, then quit: every restore finishes before PostQuit.
  EXPECT_THAT(log,
              ElementsAre("running 0", "StopTimer", "set ", "set Page_Transitions", "PostQuit"));
  EXPECT_FALSE(platform.scratchFilesAtQuit);
  EXPECT_EQ(SoundValue(), kSoundPath);
  EXPECT_EQ(PageTransitions(), 0);
}

TEST_F(SchonerTest, ShutdownLeavesTransitionsOnThatWereOnAndTheRunningFlagOutsideTheFullScreen) {
  // Transitions are already on, so the show has nothing to turn back off and logs no "set
  // Page_Transitions"; in preview there is no "running 0" either.
  services.registry.Put(kBrowserMainKey, kPageTransitionsValueName, DwordValue(1));
  commandLine.RunMode = rmPreview;
  Start();
  schoner.ShutdownSlideshow();
  EXPECT_THAT(log, ElementsAre("StopTimer", "set ", "PostQuit"));
  EXPECT_EQ(PageTransitions(), 1);
}

// --- Slides -----------------------------------------------------------------

TEST_F(SchonerTest, FirstSlideComesWithThe21stTickThenAfterTicksLeftPlusOne) {
  Start();
  // The 20 ticks count down and the slide comes on the 21st.
  EXPECT_EQ(TicksToNextSlide(), 21);
  for (int slide = 0; slide < 25; ++slide) {
    // After each slide TicksLeft is reset to a value from 60 to 89, and the slide comes on the
    // tick after it runs out; 60 gives 61 ticks.
    const int32_t countdown = schoner.TicksLeft;
    ASSERT_GE(countdown, 60);
    ASSERT_LE(countdown, 89);
    ASSERT_EQ(TicksToNextSlide(), countdown + 1);
  }
}

TEST_F(SchonerTest, EveryPassOfTwelveSlidesShowsEachPhotoOnce) {
  Start();
  // Three passes, so the rule must hold after the playlist is refilled, not only for the first
  // order.
  for (int pass = 0; pass < 3; ++pass) {
    std::set<int> shown;
    for (int slide = 0; slide < kPhotoCount; ++slide) {
      ASSERT_GT(TicksToNextSlide(), 0);
      shown.insert(PhotoInPictureFile());
    }
    EXPECT_EQ(shown.size(), 12u) << "pass " << pass;
    EXPECT_FALSE(shown.contains(-1));
  }
}

TEST_F(SchonerTest, EachSlideWritesThePicturePageForTheWindowAndThePhoto) {
  Start();
  // The blank page is the same on every monitor.
  EXPECT_EQ(platform.otherMonitorPages.back(), platform.navigatedPages.back());
  // The picture page's size attribute is chosen from the photo's JPEG header dimensions and the
  // target size.
  TicksToNextSlide();
  auto photo = FindPictureResource(kFirstPhoto + PhotoInPictureFile());
  auto header = ReadJpegHeader(photo);
  EXPECT_EQ(platform.navigatedPages.back(),
            MakePicturePage(MakeTransitionTag(5), 800, 600, schoner.PicturePath,
                            ChooseSizeAttribute(800, 600, header.width, header.height)));
  // Another monitor gets the same photo and transition, fitted to its size.
  EXPECT_EQ(platform.otherMonitorPages.back(),
            MakePicturePage(MakeTransitionTag(5), 1280, 1024, schoner.PicturePath,
                            ChooseSizeAttribute(1280, 1024, header.width, header.height)));
}

TEST_F(SchonerTest, ANestedTickNeverShowsASecondSlide) {
  Start();
  bool nested = false;
  // Each pump inside a tick runs one nested tick; the nested flag keeps that nested tick's own
  // pumps from recursing further.
  platform.onProcessMessages = [&] {
    if (nested) return;
    nested = true;
    schoner.Timer1Timer();
    nested = false;
  };
  int slides = 0;
  // 300 ticks cover the first slide at 21 plus at most 90 more for the second, so at least 2
  // slides arrive without relying on nested ticks.
  for (int tick = 0; tick < 300; ++tick) {
    const int before = platform.navigations;
    schoner.Timer1Timer();
    // Whatever the nested tick does, one outer tick brings at most one navigation.
    ASSERT_LE(platform.navigations - before, 1) << "tick " << tick;
    slides += platform.navigations - before;
  }
  EXPECT_GE(slides, 2);
}

// --- Ending the show ----------------------------------------------------------

struct ClosePath {
  // Used as the instantiated test's name.
  const char* name;
  TRunMode mode;
  // The action that should end the show, run after the first slide.
  std::function<void(TSchoner&)> trigger;
};

class SchonerClosePathTest : public SchonerTest, public ::testing::WithParamInterface<ClosePath> {};

TEST_P(SchonerClosePathTest, RunsShutdownExactlyOnce) {
  // ParentWindow is 0 even for the preview case.
  commandLine.RunMode = GetParam().mode;
  commandLine.ParentWindow = 0;
  Start();
  TicksToNextSlide();
  GetParam().trigger(schoner);
  // The platform answers a close request with the close event.
  if (Count("RequestClose") > 0) schoner.FormClose();
  // Whichever path was taken: exactly one quit, both files gone and the sound restored.
  EXPECT_EQ(Count("PostQuit"), 1);
  EXPECT_FALSE(Exists(schoner.PagePath));
  EXPECT_FALSE(Exists(schoner.PicturePath));
  EXPECT_EQ(SoundValue(), kSoundPath);

  // Whatever comes afterwards ends nothing a second time.
  Send(ShowEvent::kKeyDown);
  // A second close, shutdown or tick after the end must not post quit or stop the timer again.
  schoner.FormClose();
  schoner.ShutdownSlideshow();
  schoner.Timer1Timer();
  EXPECT_EQ(Count("PostQuit"), 1);
  EXPECT_EQ(Count("StopTimer"), 1);
}

// Five paths; each name becomes the test's name.
INSTANTIATE_TEST_SUITE_P(
    Paths, SchonerClosePathTest,
    ::testing::Values(
        ClosePath{"FilterKey", rmRun, [](TSchoner& s) { s.Dispatch(ShowEvent::kKeyDown); }},
        ClosePath{"FilterDeactivation", rmRun,
                  [](TSchoner& s) { s.Dispatch(ShowEvent::kDeactivated); }},
        ClosePath{"KeyInPreview", rmPreview, [](TSchoner& s) { s.Dispatch(ShowEvent::kKeyDown); }},
        ClosePath{"CloseRequest", rmRun, [](TSchoner& s) { s.FormClose(); }},
        ClosePath{"DirectCall", rmRun, [](TSchoner& s) { s.ShutdownSlideshow(); }}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(SchonerTest, KeyInPreviewClosesWithoutAPasswordCheck) {
  commandLine.RunMode = rmPreview;
  // A password is required and would be refused, yet a key in preview only asks the platform to
  // close.
  services.registry.Put("Control Panel\\desktop", "ScreenSaveUsePassword", DwordValue(1));
  services.SetPasswordAccepted(false);
  Start();
  Send(ShowEvent::kKeyDown);
  EXPECT_THAT(log, ElementsAre("RequestClose"));
  EXPECT_EQ(services.PasswordChecks(), 0);
}

TEST_F(SchonerTest, MinimizeHidesTheWindowAndTheShowGoesOn) {
  Start();
  Send(ShowEvent::kMinimizeCommand);
  EXPECT_THAT(log, ElementsAre("HideWindow"));
  // Minimizing only hides the window; Ended stays false.
  EXPECT_FALSE(schoner.Ended());
}

// The filter in full-screen mode, with a password that is asked for and
// refused, so that every attempt shows as one check and the show goes on.
struct FilterCase {
  ShowEvent event;
  // True when the event should lead to one password check.
  bool attempts;
  // What follows the event: nothing when the filter withholds it, else the
  // window's own handling or the platform's default one.
  std::vector<std::string> after;
};

class SchonerRefusedPasswordTest : public SchonerTest {
 protected:
  // The cursor after the dialog equals the cursor now, so a refused check does not shift the point
  // that movement is measured from.
  void SetUp() override {
    services.registry.Put("Control Panel\\desktop", "ScreenSaveUsePassword", DwordValue(1));
    services.SetPasswordAccepted(false);
    services.SetCursorAfterDialog(platform.cursor);
    Start();
  }
};

class SchonerFilterTest : public SchonerRefusedPasswordTest,
                          public ::testing::WithParamInterface<FilterCase> {};

TEST_P(SchonerFilterTest, WithholdsOrHandsOn) {
  const auto& c = GetParam();
  Send(c.event);
  // Every attempt here is refused, so the show must still be running afterwards.
  EXPECT_EQ(services.PasswordChecks(), c.attempts ? 1 : 0);
  if (c.attempts) {
    // Capture is released for the password dialog and taken back once the password is refused.
    EXPECT_THAT(log, ElementsAre("ReleaseCapture", "SetCapture"));
  } else {
    EXPECT_EQ(log, c.after);
  }
  EXPECT_FALSE(schoner.Ended());
}

// Deactivation, key down, key up and button down each attempt. Activation and a move within the
// tolerance are withheld. Button up and wheel go to the default handling. Close and minimize reach
// the window's own handling.
INSTANTIATE_TEST_SUITE_P(
    Events, SchonerFilterTest,
    ::testing::Values(FilterCase{ShowEvent::kDeactivated, true, {}},
                      FilterCase{ShowEvent::kActivated, false, {}},
                      FilterCase{ShowEvent::kKeyDown, true, {}},
                      FilterCase{ShowEvent::kKeyUp, true, {}},
                      FilterCase{ShowEvent::kButtonDown, true, {}},
                      FilterCase{ShowEvent::kMouseMoved, false, {}},  // within the tolerance
                      FilterCase{ShowEvent::kButtonUp, false, {"default button up"}},
                      FilterCase{ShowEvent::kWheel, false, {"default wheel"}},
                      FilterCase{ShowEvent::kCloseRequest, false, {"RequestClose"}},
                      FilterCase{ShowEvent::kMinimizeCommand, false, {"HideWindow"}}),
    [](const auto& test) {
      // For example, "button down" becomes "buttondown", because gtest test names may not contain
      // spaces.
      std::string name = NameOf(test.param.event);
      std::erase(name, ' ');
      return name;
    });

struct MouseCase {
  int32_t dx;
  int32_t dy;
  // True when the move should bring a password check.
  bool attempts;
};

class SchonerMouseTest : public SchonerRefusedPasswordTest,
                         public ::testing::WithParamInterface<MouseCase> {};

TEST_P(SchonerMouseTest, MovementBeyondFivePixelsOnEitherAxisAttempts) {
  const auto& move = GetParam();
  // The offset is taken from the cursor recorded at activation.
  platform.cursor = {schoner.StartCursorPos.X + move.dx, schoner.StartCursorPos.Y + move.dy};
  Send(ShowEvent::kMouseMoved);
  EXPECT_EQ(services.PasswordChecks(), move.attempts ? 1 : 0);
  // A move is never handed to the default handling, whether it attempts or not.
  EXPECT_EQ(Count("default mouse moved"), 0);
}

// Five pixels on both axes stays within the tolerance; six on either single axis, in either
// direction, attempts.
INSTANTIATE_TEST_SUITE_P(Moves, SchonerMouseTest,
                         ::testing::Values(MouseCase{5, 5, false}, MouseCase{-5, -5, false},
                                           MouseCase{6, 0, true}, MouseCase{0, 6, true},
                                           MouseCase{-6, 0, true}, MouseCase{0, -6, true}));

TEST_F(SchonerTest, AFailedPasswordCheckPutsTheFilterBackMeasuringFromAfterTheDialog) {
  services.registry.Put("Control Panel\\desktop", "ScreenSaveUsePassword", DwordValue(1));
  services.SetPasswordAccepted(false);
  Start();
  // Set after Start, so only the dialog of the coming check moves the measuring point to 100, 100.
  services.SetCursorAfterDialog({100, 100});
  Send(ShowEvent::kKeyUp);
  EXPECT_EQ(services.PasswordChecks(), 1);
  EXPECT_THAT(log, ElementsAre("ReleaseCapture", "SetCapture"));

  // 5 and -5 from 100, 100 stay within the tolerance, so no new check.
  platform.cursor = {105, 95};
  Send(ShowEvent::kMouseMoved);
  EXPECT_EQ(services.PasswordChecks(), 1);
  // 6 on X brings the second check.
  platform.cursor = {106, 100};
  Send(ShowEvent::kMouseMoved);
  EXPECT_EQ(services.PasswordChecks(), 2);

  // The third check is accepted and ends the show, with one PostQuit.
  services.SetPasswordAccepted(true);
  Send(ShowEvent::kButtonDown);
  EXPECT_EQ(services.PasswordChecks(), 3);
  EXPECT_TRUE(schoner.Ended());
  EXPECT_EQ(Count("PostQuit"), 1);

  // A passed check leaves the filter out.
  Send(ShowEvent::kKeyUp);
  // Key up now reaches the default handling without a check.
  EXPECT_EQ(services.PasswordChecks(), 3);
  EXPECT_EQ(Count("default key up"), 1);
}

TEST_F(SchonerTest, InPreviewTheFilterHandsEverythingOn) {
  commandLine.RunMode = rmPreview;
  services.registry.Put("Control Panel\\desktop", "ScreenSaveUsePassword", DwordValue(1));
  Start();
  // Every event, including those that would attempt in full screen, goes to the default handling.
  for (ShowEvent event : {ShowEvent::kActivated, ShowEvent::kDeactivated, ShowEvent::kKeyUp,
                          ShowEvent::kMouseMoved, ShowEvent::kButtonDown})
    Send(event);
  EXPECT_THAT(log, ElementsAre("default activated", "default deactivated", "default key up",
                               "default mouse moved", "default button down"));
  EXPECT_EQ(services.PasswordChecks(), 0);
}

// --- Nothing written after the end ------------------------------------------

struct LateShutdown {
  // Used as the test's name.
  const char* name;
  bool afterFirstSlide;     // the tick in question shows the second slide
  int processMessagesCall;  // the shutdown runs in this pumping of that tick
};

class SchonerLateShutdownTest : public SchonerTest,
                                public ::testing::WithParamInterface<LateShutdown> {};

TEST_P(SchonerLateShutdownTest, NoScratchFileRemains) {
  Start();
  // TicksLeft at 0 means the next tick shows a slide; the page file already exists from the blank
  // page or the first slide.
  if (GetParam().afterFirstSlide) TicksToNextSlide();
  while (schoner.TicksLeft > 0) schoner.Timer1Timer();
  ASSERT_TRUE(Exists(schoner.PagePath));
  log.clear();
  int calls = 0;
  // The shutdown runs inside the first or second pump of that tick.
  platform.onProcessMessages = [&] {
    if (++calls == GetParam().processMessagesCall) schoner.ShutdownSlideshow();
  };
  schoner.Timer1Timer();
  schoner.FormActivate();  // the window shown once more after the show
  EXPECT_TRUE(schoner.Ended());
  EXPECT_FALSE(Exists(schoner.PagePath));
  EXPECT_FALSE(Exists(schoner.PicturePath));
  // The navigation falls between the first and second pumps. A shutdown in the first pump stops
  // it; one in the second comes after it.
  EXPECT_EQ(Count("Navigate"), GetParam().processMessagesCall == 2 ? 1 : 0);
}

// Four cases: the tick that would show the first or the second slide, with the shutdown in its
// first or second pump.
INSTANTIATE_TEST_SUITE_P(Ticks, SchonerLateShutdownTest,
                         ::testing::Values(LateShutdown{"BeforeTheFirstSlide", false, 1},
                                           LateShutdown{"AfterTheFirstSlide", false, 2},
                                           LateShutdown{"BeforeTheSecondSlide", true, 1},
                                           LateShutdown{"AfterTheSecondSlide", true, 2}),
                         [](const auto& test) { return std::string(test.param.name); });

// --- Failing steps ------------------------------------------------------------

struct BadValue {
  const char* name;
  // Key and value name that receive a value of the wrong type.
  const char* key;
  const char* value;
  RegValue data;
  EffectIndex effect;  // CurrentEffect afterwards
};

class SchonerBadCreateTest : public SchonerTest, public ::testing::WithParamInterface<BadValue> {};

TEST_P(SchonerBadCreateTest, TheWindowIsSetUpAllTheSame) {
  const auto& bad = GetParam();
  // Overwrites the seeded value; a bad effect, stored as the string "5", leaves CurrentEffect at
  // 0.
  services.registry.Put(bad.key, bad.value, bad.data);
  // No other show waits for the store while the user reads a box.
  platform.whileErrorShown = [&] { EXPECT_FALSE(services.registry.held); };
  schoner.FormCreate();
  // One box, whose text names the bad value through kInvalidDataTypeMessage.
  EXPECT_EQ(Count("ShowError " + FormatPattern(kInvalidDataTypeMessage, bad.value)), 1);
  EXPECT_EQ(Count("Maximize"), 1);
  EXPECT_EQ(Count("HideTaskbarEntry"), 1);
  // The countdown is set up as in a good start.
  EXPECT_EQ(schoner.TicksLeft, 20);
  EXPECT_EQ(schoner.CurrentEffect, bad.effect);

  // The filter watches and hands on what it does not take.
  schoner.FormActivate();
  Send(ShowEvent::kWheel);
  EXPECT_EQ(Count("default wheel"), 1);
}

// The sound's value name is empty, so its message is formatted with "".
INSTANTIATE_TEST_SUITE_P(
    Values, SchonerBadCreateTest,
    ::testing::Values(BadValue{"Sound", kNavigationSoundKey, "", DwordValue(1), 5},
                      BadValue{"Transitions", kBrowserMainKey, kPageTransitionsValueName,
                               StringValue("1"), 5},
                      BadValue{"Effect", kSettingsKey, kEffectValueName, StringValue("5"), 0}),
    [](const auto& test) { return std::string(test.param.name); });

struct BadShutdown {
  const char* name;
  // Damages the store after the first slide, before the shutdown.
  std::function<void(FakeRegistry&)> spoil;
  // Texts of the expected error boxes, in order.
  std::vector<std::string> errors;
  int32_t transitionsAfter;
};

class SchonerBadShutdownTest : public SchonerTest,
                               public ::testing::WithParamInterface<BadShutdown> {};

TEST_P(SchonerBadShutdownTest, RestoresWhatItCanAndEnds) {
  Start();
  TicksToNextSlide();
  GetParam().spoil(services.registry);
  schoner.ShutdownSlideshow();
  std::vector<std::string> errors;
  // Drops the 10 characters of "ShowError " to keep only each box's text.
  for (const auto& entry : log)
    if (entry.starts_with("ShowError ")) errors.push_back(entry.substr(10));
  EXPECT_EQ(errors, GetParam().errors);
  EXPECT_EQ(PageTransitions(), GetParam().transitionsAfter);
  // Despite the failures, quit is still the last step and both scratch files are gone.
  EXPECT_EQ(log.back(), "PostQuit");
  EXPECT_FALSE(platform.scratchFilesAtQuit);
}

// A wrong-type sound gives one box and still lets transitions go back to 0. Refused writes fail
// first on the show's record, give one box and leave transitions at 1.
INSTANTIATE_TEST_SUITE_P(Steps, SchonerBadShutdownTest,
                         ::testing::Values(BadShutdown{"SoundOfWrongType",
                                                       [](FakeRegistry& r) {
                                                         r.Put(kNavigationSoundKey, "",
                                                               DwordValue(1));
                                                       },
                                                       {FormatPattern(kInvalidDataTypeMessage, "")},
                                                       0},
                                           BadShutdown{
                                               "StoreRefusesWrites",
                                               [](FakeRegistry& r) { r.refuseWrites = true; },
                                               // One box, with the first failure.
                                               {FormatPattern(kWriteFailedMessage, kRecordName)},
                                               1}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(SchonerTest, AnErrorInATickIsReportedAndTheShowGoesOn) {
  Start();
  // After 20 ticks the next tick is a slide tick.
  for (int i = 0; i < 20; ++i) schoner.Timer1Timer();
  const std::string pagePath = schoner.PagePath;
  // A page path inside a directory that does not exist, so writing the page fails.
  schoner.PagePath =
      (std::filesystem::path(pagePath).parent_path() / "missing" / "page.htm").string();
  // Guarded reports the tick's error in one box.
  schoner.Guarded([&] { schoner.Timer1Timer(); });
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [](const std::string& e) { return e.starts_with("ShowError "); }),
            1);
  // The countdown is reset even though the slide failed.
  EXPECT_GE(schoner.TicksLeft, 60);
  schoner.PagePath = pagePath;
  const int32_t countdown = schoner.TicksLeft;
  // With the path restored, the next slide keeps the usual timing.
  EXPECT_EQ(TicksToNextSlide(), countdown + 1);
}

// --- Failures the user must be able to read and end -----------------------------

TEST_F(SchonerTest, AFailedBlankPageIsReportedOnceTheShowCanBeEndedByInput) {
  schoner.FormCreate();
  log.clear();
  platform.failNavigation = true;
  schoner.FormActivate();
  // There is no "Navigate" entry because the fake throws first. The box comes after SetCapture, so
  // the filter is in place, and its text adds a full stop to the AppError's.
  EXPECT_THAT(log, ElementsAre(kSetRecord, "PageViewBounds -2 -2 821 620", "SetCapture",
                               "ShowError no page."));
  // No password is required here, so a six-pixel move ends the show at once.
  platform.cursor.X += 6;
  Send(ShowEvent::kMouseMoved);
  EXPECT_EQ(Count("PostQuit"), 1);
}

TEST_F(SchonerTest, TheErrorBoxTakesTheActivationWithoutEndingTheShowOrBringingSlides) {
  Start();
  // The next tick is a slide tick, and its navigation fails.
  for (int i = 0; i < 20; ++i) schoner.Timer1Timer();
  platform.failNavigation = true;
  int slidesUnderTheBox = 0;
  // Runs once while the box is up: two deactivations, then 100 ticks with navigation working
  // again, then a cursor move as the user reaches for OK.
  platform.whileErrorShown = [&] {
    platform.whileErrorShown = nullptr;
    Send(ShowEvent::kDeactivated);
    Send(ShowEvent::kDeactivated);
    platform.failNavigation = false;
    for (int i = 0; i < 100; ++i) schoner.Timer1Timer();
    // navigations includes the blank page from Start, so 1 means no slide came under the box.
    slidesUnderTheBox = platform.navigations;
    platform.cursor = {20, 20};  // the user clicks OK
  };
  schoner.Guarded([&] { schoner.Timer1Timer(); });
  EXPECT_EQ(Count("ShowError no page."), 1);
  EXPECT_EQ(slidesUnderTheBox, 1);  // the blank page only
  // Until the window has the activation back, losing it ends nothing.
  Send(ShowEvent::kDeactivated);
  EXPECT_EQ(Count("PostQuit"), 0);
  // Movement counts from where the box left the cursor.
  platform.cursor = {25, 25};
  Send(ShowEvent::kMouseMoved);
  // 5 on both axes from 20, 20 stays within the tolerance.
  EXPECT_EQ(Count("PostQuit"), 0);
  // The window manager may take the activation once more as the box's
  // window goes, before the next tick: that ends nothing either.
  Send(ShowEvent::kActivated);
  Send(ShowEvent::kDeactivated);
  // The tick comes after the deactivation, so the activation was not kept up to a tick.
  schoner.Timer1Timer();
  EXPECT_EQ(Count("PostQuit"), 0);
  // Back, and kept up to a tick: from then on losing it ends the show.
  Send(ShowEvent::kActivated);
  // This time the activation holds through a tick.
  schoner.Timer1Timer();
  Send(ShowEvent::kDeactivated);
  EXPECT_EQ(Count("PostQuit"), 1);
}

TEST_F(SchonerTest, EveryChangeOfTheStoreIsMadeWhileItIsHeld) {
  Start();
  TicksToNextSlide();
  schoner.ShutdownSlideshow();
  // The shutdown's writes count as well; none is made without the store held.
  EXPECT_THAT(services.registry.heldWrites, ::testing::Not(IsEmpty()));
  EXPECT_THAT(services.registry.unheldWrites, IsEmpty());
}

TEST_F(SchonerTest, AStoreThatCannotBeHeldIsLeftAsItWasAndTheShowRuns) {
  // The fake's text for the refused hold; the test checks that it never reaches a box.
  services.registry.refuseHold = true;
  services.registry.lastFailure = "the store is locked";
  Start();
  EXPECT_EQ(SoundValue(), kSoundPath);
  // Nothing was written: the sound is unchanged, transitions stay 0, and the settings key holds
  // only the effect, with no show record.
  EXPECT_EQ(PageTransitions(), 0);
  EXPECT_EQ(services.registry.keys[kSettingsKey].size(), 1u);  // the effect only
  // Slides come all the same.
  EXPECT_GT(TicksToNextSlide(), 0);
  // Allowing the hold again at shutdown still brings no writes, since the show changed nothing.
  services.registry.refuseHold = false;
  log.clear();
  schoner.ShutdownSlideshow();
  EXPECT_THAT(services.registry.heldWrites, IsEmpty());
  EXPECT_THAT(services.registry.unheldWrites, IsEmpty());
  EXPECT_THAT(log, ::testing::Contains("PostQuit"));
  EXPECT_EQ(Count("ShowError the store is locked"), 0);
}

TEST_F(SchonerTest, AShowEndedWhileABoxIsUpChangesNothingMoreAndShowsNoMoreBoxes) {
  // Both the sound and the transitions have wrong types, so FormCreate meets two bad values.
  services.registry.Put(kNavigationSoundKey, "", DwordValue(1));
  services.registry.Put(kBrowserMainKey, kPageTransitionsValueName, StringValue("0"));
  // The first box is up when the show is asked to end.
  platform.whileErrorShown = [&] {
    platform.whileErrorShown = nullptr;
    // Clears itself first, so the shutdown's own box does not run it again.
    schoner.ShutdownSlideshow();
  };
  schoner.FormCreate();
  schoner.FormActivate();
  std::vector<std::string> boxes;
  for (const auto& entry : log)
    if (entry.starts_with("ShowError ")) boxes.push_back(entry.substr(10));
  // The box of the sound, then the end's own failure with the sound: no
  // box of the transitions' failure after the end.
  EXPECT_THAT(boxes, ElementsAre(FormatPattern(kInvalidDataTypeMessage, ""),
                                 FormatPattern(kInvalidDataTypeMessage, "")));
  // The show ended inside FormCreate: FormActivate navigates nowhere and sets no scratch paths.
  EXPECT_EQ(platform.navigations, 0);
  EXPECT_TRUE(schoner.PagePath.empty());
  // The transitions value is still the seeded string "0".
  EXPECT_EQ(services.registry.Get(kBrowserMainKey, kPageTransitionsValueName)->data,
            StringValue("0").data);
}

// --- Several shows on one store ---------------------------------------------------

// A second show, in a process of its own, on the same store.
struct OtherShow {
  // Own log, platform and random, but services on the given store under kOtherProcess.
  explicit OtherShow(FakeRegistry& store) : services(log, store, kOtherProcess) {
    platform.schoner = &schoner;
  }
  // Differs from the fixture's own process, after which kRecordName is named.
  static constexpr ProcessStamp kOtherProcess{200, 6000};
  Log log;
  FakeServices services;
  FakePlatform platform{log};
  Random random;
  ParsedCommandLine commandLine{rmRun, 0};
  TSchoner schoner{platform, services, commandLine, random};
};

class SchonerSharedStoreTest : public SchonerTest {
 protected:
  void StartBoth() {
    // Each side lists the other's process, so each sees the other as running.
    services.otherProcesses = {OtherShow::kOtherProcess};
    other.services.otherProcesses = {services.process};
    Start();
    other.schoner.FormCreate();
    other.schoner.FormActivate();
  }
  bool RecordsLeft() {
    // True when any value under the settings key has a name that starts with the record prefix.
    for (const auto& [name, value] : services.registry.keys[kSettingsKey])
      if (name.starts_with(kShowRecordPrefix)) return true;
    return false;
  }
  // Built after the base fixture's services, so services.registry exists when this show takes it.
  OtherShow other{services.registry};
};

class SchonerEndOrderTest : public SchonerSharedStoreTest,
                            public ::testing::WithParamInterface<bool> {};

TEST_P(SchonerEndOrderTest, TheLastShowToEndRestores) {
  StartBoth();
  const bool firstEndsFirst = GetParam();
  TSchoner& first = firstEndsFirst ? schoner : other.schoner;
  TSchoner& second = firstEndsFirst ? other.schoner : schoner;

  // The first show to end leaves the store as changed: transitions on, sound still deactivated and
  // records kept, since the other show is still running.
  first.ShutdownSlideshow();
  EXPECT_EQ(PageTransitions(), 1);
  EXPECT_TRUE(SoundValue().starts_with(std::string(kSoundPath) + "[deactivated]"));
  EXPECT_TRUE(RecordsLeft());

  (firstEndsFirst ? other.services : services).otherProcesses.clear();
  second.ShutdownSlideshow();
  // The last show restores the store and removes every record.
  EXPECT_EQ(PageTransitions(), 0);
  EXPECT_EQ(SoundValue(), kSoundPath);
  EXPECT_FALSE(RecordsLeft());
}

// Both orders; each name states which show ends first.
INSTANTIATE_TEST_SUITE_P(Order, SchonerEndOrderTest, ::testing::Bool(), [](const auto& test) {
  return test.param ? "FirstEndsFirst" : "SecondEndsFirst";
});

TEST_F(SchonerSharedStoreTest, AKilledShowIsFinishedByTheNextOne) {
  // Neither side lists the other process here.
  Start();
  TicksToNextSlide();
  ASSERT_TRUE(Exists(schoner.PicturePath));
  // The first show's process is killed: nothing of its end runs.
  other.schoner.FormCreate();
  other.schoner.FormActivate();
  EXPECT_FALSE(Exists(schoner.PicturePath));
  EXPECT_FALSE(Exists(schoner.PagePath));
  // It also does the restore that the killed show never did.
  other.schoner.ShutdownSlideshow();
  EXPECT_EQ(PageTransitions(), 0);
  EXPECT_EQ(SoundValue(), kSoundPath);
  EXPECT_FALSE(RecordsLeft());
}

TEST_F(SchonerSharedStoreTest, ADutyHandedOverBeforeTheOtherShowIsActivatedIsKept) {
  services.otherProcesses = {OtherShow::kOtherProcess};
  other.services.otherProcesses = {services.process};
  Start();
  // The other show starts and finds the transitions on.
  other.schoner.FormCreate();
  // Transitions were already on from the first show, so by this show's own start they were not
  // off.
  EXPECT_FALSE(other.schoner.PageTransitionsWereOff());
  // This show ends before the other one adds its scratch paths.
  schoner.ShutdownSlideshow();
  // The restoring duty handed over by the ended show is picked up at activation.
  other.schoner.FormActivate();
  EXPECT_TRUE(other.schoner.PageTransitionsWereOff());
  other.services.otherProcesses.clear();
  // Cleared first so that this show counts as the last one.
  other.schoner.ShutdownSlideshow();
  EXPECT_EQ(PageTransitions(), 0);
  EXPECT_EQ(SoundValue(), kSoundPath);
  EXPECT_FALSE(RecordsLeft());
}

TEST_F(SchonerSharedStoreTest, ARestoreThatFailsKeepsTheRecordForTheNextShow) {
  Start();
  // Writes are refused after Start, so the restore at shutdown fails, starting with the record
  // write.
  services.registry.refuseWrites = true;
  schoner.ShutdownSlideshow();
  // One box. The show still posts quit last, and it keeps its record with transitions on.
  EXPECT_EQ(Count("ShowError " + ErrorBoxText(FormatPattern(kWriteFailedMessage, kRecordName))), 1);
  EXPECT_EQ(log.back(), "PostQuit");
  EXPECT_EQ(PageTransitions(), 1);
  EXPECT_TRUE(RecordsLeft());

  // The next show on the store finishes the restore from that record.
  services.registry.refuseWrites = false;
  other.schoner.FormCreate();
  other.schoner.FormActivate();
  other.schoner.ShutdownSlideshow();
  EXPECT_EQ(PageTransitions(), 0);
  EXPECT_EQ(SoundValue(), kSoundPath);
  EXPECT_FALSE(RecordsLeft());
}

}  // namespace
}  // namespace brisander
