// The page view's portable part: the layout of a
// page with its photo, the transition clock, and the model a presenter
// drives through navigations and frames.

#include "pageview/PageViewModel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "fixtures/TinyJpegs.h"
#include "pageview/PageImage.h"
#include "slideshow/PageComposer.h"

namespace brisander {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// Page size shared by the fixture's Resize, PictureLayout's cell and the screen frame, so
// expectations such as the 800 x 400 gray picture band follow from it.
constexpr int32_t kPageWidth = 800;
constexpr int32_t kPageHeight = 600;
// Opaque black in the 0xAARRGGBB layout that Channel reads: alpha 0xFF, colour bytes zero.
constexpr uint32_t kBlack = 0xFF000000u;

// Shift binds tighter than &, so the pixel is shifted first and then masked to one byte: shift 16
// gives red, 8 green, 0 blue, as the red-photo checks bear out; for example, Channel(0xFF10A0FF,
// 8) is 0xA0.
uint32_t Channel(uint32_t pixel, int shift) { return pixel >> shift & 0xFF; }

// Flattens a composed page into a whole frame through CopyTo, so a test can compare entire screens
// with one equality.
Frame Pixels(const ComposedPage& page) {
  Frame frame(page.Width(), page.Height());
  page.CopyTo(frame.View());
  return frame;
}

// ---- The page image ------------------------------------------------------

struct FitCase {
  // The photo's pixel size and the fit asked for, with the rectangle the photo should take as x,
  // y, width and height.
  int32_t photoWidth;
  int32_t photoHeight;
  PictureFit fit;
  PixelRect shown;  // in the 800 x 600 cell
};

TEST(ShownPictureRect, FitsOneSideAndCentresInTheCell) {
  const PixelRect cell{0, 0, kPageWidth, kPageHeight};
  // Worked cases: 1024 x 284 fitted to the width scales by 800/1024, giving 221.875 rows rounded
  // to 222, centred at (600 - 222) / 2 = 189; 576 x 768 fitted to the height scales by 600/768 to
  // 450 wide, centred at (800 - 450) / 2 = 175; 1600 x 300 fitted to the height doubles to 3200 x
  // 600 and, being wider than the cell, is not centred.
  for (const FitCase& c : {FitCase{1024, 768, PictureFit::kWidth, {0, 0, 800, 600}},
                           FitCase{1024, 284, PictureFit::kWidth, {0, 189, 800, 222}},
                           FitCase{576, 768, PictureFit::kHeight, {175, 0, 450, 600}},
                           FitCase{400, 100, PictureFit::kNone, {200, 250, 400, 100}},
                           // Larger than the cell: from its top left, cut off.
                           FitCase{1600, 300, PictureFit::kHeight, {0, 0, 3200, 600}}})
    EXPECT_EQ(ShownPictureRect(c.fit, cell, c.photoWidth, c.photoHeight), c.shown)
        << c.photoWidth << "x" << c.photoHeight;
}

// The length comes from sizeof, so this only gives the whole length when a real array, such as a
// fixture's byte array, is passed.
std::span<const uint8_t> Bytes(const auto& array) { return {array, sizeof(array)}; }

// A layout whose cell is the whole page and whose fit is chosen by the caller; the tests hand the
// photo's bytes to ComposePageImage separately.
PageLayout PictureLayout(PictureFit fit) {
  PageLayout layout;
  layout.cellWidth = kPageWidth;
  layout.cellHeight = kPageHeight;
  layout.picturePath = "photo.jpg";
  layout.fit = fit;
  return layout;
}

// Worked case: 16 x 8 scaled by 50 to the 800-pixel width is 400 high, centred at (600 - 400) / 2
// = 100.
TEST(ComposePageImage, DrawsThePhotoFittedOnTheBackground) {
  // The 16 x 8 gray photo fitted to the width: 800 x 400, 100 pixels down.
  const ComposedPage grayPage = ComposePageImage(
      PictureLayout(PictureFit::kWidth), Bytes(fixtures::kGrayJpeg), kPageWidth, kPageHeight);
  // The page keeps only the picture's pixels.
  EXPECT_EQ(grayPage.PictureRect(), (PixelRect{0, 100, 800, 400}));
  // The picture is stored only at its shown size; everything outside PictureRect comes from the
  // background colour.
  EXPECT_EQ(grayPage.Picture().Width() * grayPage.Picture().Height(), 800 * 400);
  const Frame gray = Pixels(grayPage);
  ASSERT_EQ(gray.Width(), kPageWidth);
  ASSERT_EQ(gray.Height(), kPageHeight);
  // Corners and centre of the band: each colour channel must be within 4 of 128, which allows for
  // JPEG decoding and scaling error.
  for (auto [x, y] : {std::pair{0, 100}, {799, 499}, {400, 300}})
    for (int shift : {0, 8, 16})
      EXPECT_NEAR(Channel(gray.Pixel(x, y), shift), 128, 4) << x << "," << y;
  // Rows 99 and 500 lie just outside the band 100..499, so they show the layout's default
  // background, black.
  for (auto [x, y] : {std::pair{0, 99}, {400, 0}, {799, 500}, {400, 599}})
    EXPECT_EQ(gray.Pixel(x, y), kBlack) << x << "," << y;

  // The 9 x 5 red photo fitted to the height is wider than the cell: it
  // covers the page.
  const ComposedPage redPage =
      ComposePageImage(PictureLayout(PictureFit::kHeight), Bytes(fixtures::kProgressiveRedJpeg),
                       kPageWidth, kPageHeight);
  // Fitting 9 x 5 to 600 rows scales by 120, giving 1080 x 600, which is placed at the top left;
  // the page keeps only the part inside it, the full 800 x 600.
  EXPECT_EQ(redPage.PictureRect(), (PixelRect{0, 0, kPageWidth, kPageHeight}));
  const Frame red = Pixels(redPage);
  for (auto [x, y] : {std::pair{0, 0}, {799, 599}, {400, 300}}) {
    // Red is high and blue is low at every sample, with a margin for JPEG colour error.
    EXPECT_GT(Channel(red.Pixel(x, y), 16), 230u);
    EXPECT_LT(Channel(red.Pixel(x, y), 0), 30u);
  }
}

// Runs split each row where the picture starts and ends, and every way of
// reading gives the same pixels.
TEST(ComposedPage, ReadsThePictureInsideItsRectangleAndTheBackgroundAround) {
  // Each picture pixel encodes its own position, with y in the green byte and x in the blue byte,
  // so a pixel copied to the wrong place shows up.
  Frame picture(3, 2);
  for (int32_t y = 0; y < 2; ++y)
    for (int32_t x = 0; x < 3; ++x) picture.Row(y)[x] = 0xFF000000u | (y << 8 | x);
  const uint32_t kBlue = 0xFF0000FFu;
  // An 8 x 4 blue page with the 3 x 2 picture at x 4, y 1, covering columns 4..6 of rows 1 and 2.
  const ComposedPage page(8, 4, kBlue, {4, 1, 3, 2}, picture);
  // RunAt gives the run from x to an exclusive end with a single source: on row 1 the background
  // stops at 4, the picture at 7, and the background again at 8; row 0 holds no picture, so one
  // run reaches 8.
  EXPECT_EQ(page.RunAt(0, 1).end, 4);
  EXPECT_EQ(page.RunAt(4, 1).end, 7);
  EXPECT_EQ(page.RunAt(7, 1).end, 8);
  EXPECT_EQ(page.RunAt(2, 0).end, 8);
  // Page point (5, 2) is picture column 1 of picture row 1, and the run points into the picture's
  // own row rather than into a copy.
  EXPECT_EQ(page.RunAt(5, 2).pixels, page.Picture().Row(1) + 1) << "the picture read in place";

  Frame expected(8, 4, kBlue);
  for (int32_t y = 0; y < 2; ++y)
    for (int32_t x = 0; x < 3; ++x) expected.Row(1 + y)[4 + x] = picture.Pixel(x, y);
  EXPECT_EQ(Pixels(page), expected);
  for (int32_t y = 0; y < 4; ++y) {
    for (int32_t x = 0; x < 8; ++x) EXPECT_EQ(page.Pixel(x, y), expected.Pixel(x, y));
    std::vector<uint32_t> row(8, 0);
    // CopyRow fills only columns 3..5, because the end 6 is exclusive, and writes them at the same
    // offsets in the buffer; the zeros around them must stay.
    page.CopyRow(y, 3, 6, row.data());
    EXPECT_EQ(row, (std::vector<uint32_t>{0, 0, 0, expected.Pixel(3, y), expected.Pixel(4, y),
                                          expected.Pixel(5, y), 0, 0}));
  }
  // A page built from a whole frame reads back as exactly that frame.
  EXPECT_EQ(Pixels(ComposedPage(expected)), expected);
}

TEST(ComposePageImage, PageWithoutAUsablePictureIsItsBackground) {
  PageLayout layout = PictureLayout(PictureFit::kWidth);
  layout.background = 0xFF10A0FFu;
  const uint8_t notAJpeg[] = {'G', 'I', 'F', '8', '9', 'a', 0, 0};
  // No bytes, a GIF header and a JPEG cut after 40 bytes each compose to the plain background page
  // instead of raising an error.
  for (std::span<const uint8_t> picture :
       {std::span<const uint8_t>{}, std::span<const uint8_t>(notAJpeg),
        Bytes(fixtures::kGrayJpeg).first(40)})
    EXPECT_EQ(ComposePageImage(layout, picture, 64, 32), ComposedPage(64, 32, 0xFF10A0FFu));
  // A zero width gives an empty page even when the photo is valid.
  EXPECT_TRUE(ComposePageImage(layout, Bytes(fixtures::kGrayJpeg), 0, 32).Empty());
}

// ---- The transition clock ------------------------------------------------

TEST(TransitionClock, ProgressRunsFromZeroToOneOverTheDuration) {
  // Time points start 1000 ms after the epoch, so the check 5 ms before the start still has a
  // valid time.
  const PageClock::time_point start{milliseconds(1000)};
  TransitionClock clock;
  EXPECT_FALSE(clock.Running());
  // An idle clock reports full progress, 1.0.
  EXPECT_EQ(clock.Progress(start), 1.0);
  clock.Start(3.0, start);
  EXPECT_TRUE(clock.Running());
  EXPECT_EQ(clock.Progress(start - milliseconds(5)), 0.0);
  EXPECT_EQ(clock.Progress(start), 0.0);
  // The duration is given in seconds: 3.0 means 3000 ms, and 750 / 3000 = 0.25. Times before the
  // start clamp to 0, and times after the end clamp to 1.
  EXPECT_DOUBLE_EQ(clock.Progress(start + milliseconds(750)), 0.25);
  EXPECT_FALSE(clock.Finished(start + milliseconds(2999)));
  // Finished holds from exactly the duration on; 1 ms earlier it does not.
  EXPECT_TRUE(clock.Finished(start + milliseconds(3000)));
  EXPECT_EQ(clock.Progress(start + milliseconds(9000)), 1.0);
  // A zero-length transition is finished at its start.
  clock.Start(0.0, start);
  EXPECT_TRUE(clock.Finished(start));
}

// ---- The model -------------------------------------------------------------

class PageViewModelTest : public testing::Test {
 protected:
  void SetUp() override {
    // One folder per test name keeps tests from sharing files; it is removed first to clear
    // anything an earlier run left behind.
    folder_ = fs::temp_directory_path() /
              ("brisander-pageview-" +
               std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    // The model gets the page size before any navigation, so every page composes to 800 x 600.
    model_.Resize(kPageWidth, kPageHeight);
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string PathOf(const char* name) const { return (folder_ / name).string(); }

  // A page showing `photo` fitted to the width, leaving with `tag`.
  std::string WritePicturePage(std::span<const uint8_t> photo, std::string_view tag) {
    // The photo and page names are fixed, so each call overwrites the previous page. The page
    // names the photo by its full path and fits it to the width.
    std::ofstream(PathOf("photo.jpg"), std::ios::binary)
        .write(reinterpret_cast<const char*>(photo.data()),
               static_cast<std::streamsize>(photo.size()));
    WritePageFile(PathOf("page.htm"),
                  MakePicturePage(tag, kPageWidth, kPageHeight, PathOf("photo.jpg"), kFitWidth));
    return PathOf("page.htm");
  }

  std::string WriteBlankPage(std::string_view tag) {
    // The blank page has its own file name, so it and a picture page can both exist when
    // navigating from one to the other.
    WritePageFile(PathOf("blank.htm"), MakeBlankPage(tag));
    return PathOf("blank.htm");
  }

  ChangedRegion Render(PageClock::time_point now, bool holdsLastFrame = true) {
    // holdsLastFrame tells the model whether the target still shows its last frame; when it is
    // false, the whole page is reported as changed.
    return model_.RenderFrame(now, screen_.View(), holdsLastFrame);
  }

  fs::path folder_;
  PageViewModel model_;
  // The screen starts green, so any pixel the model never wrote can be recognised, as in the
  // resize test.
  Frame screen_{kPageWidth, kPageHeight, 0xFF00FF00u};  // what the presenter shows
  // All render times are offsets from this 5000 ms point.
  const PageClock::time_point start_{milliseconds(5000)};
};

TEST_F(PageViewModelTest, ReadsPageAndPhotoAfreshAtEveryNavigation) {
  const std::string page = WritePicturePage(Bytes(fixtures::kGrayJpeg), "");
  // The same page path is opened twice with a new photo written between; the red centre seen the
  // second time shows nothing was kept from the first read.
  model_.Navigate(page, true, 1);
  EXPECT_EQ(model_.Layout().fit, PictureFit::kWidth);
  EXPECT_NEAR(Channel(model_.Page().Pixel(400, 300), 8), 128, 4);
  WritePicturePage(Bytes(fixtures::kProgressiveRedJpeg), "");
  model_.Navigate(page, true, 1);
  EXPECT_GT(Channel(model_.Page().Pixel(400, 300), 16), 230u);
  // Neither file is held: both can go at once.
  EXPECT_TRUE(fs::remove(PathOf("page.htm")));
  EXPECT_TRUE(fs::remove(PathOf("photo.jpg")));
}

TEST_F(PageViewModelTest, PicturePathWithoutAFolderIsTakenBesideThePage) {
  const std::string page = WritePicturePage(Bytes(fixtures::kGrayJpeg), "");
  // The page is rewritten to name the bare "photo.jpg"; the gray centre shows the photo was found
  // in the page's folder.
  WritePageFile(page, MakePicturePage("", kPageWidth, kPageHeight, "photo.jpg", kFitWidth));
  model_.Navigate(page, true, 1);
  EXPECT_NEAR(Channel(model_.Page().Pixel(400, 300), 8), 128, 4);
}

TEST_F(PageViewModelTest, UnreadablePageShowsBlackAndPlaysNothingOnLeaving) {
  // The page left carries a blend, so the next navigation still plays it even though the new page
  // cannot be read.
  model_.Navigate(WritePicturePage(Bytes(fixtures::kGrayJpeg), kBlendElement), true, 1);
  model_.Navigate(PathOf("missing.htm"), true, 1);
  EXPECT_TRUE(model_.TransitionRunning());  // the left page's blend
  // The unreadable page composes to black and has no exit transition, so the second navigation
  // away from it plays nothing.
  EXPECT_EQ(model_.Page(), ComposedPage(kPageWidth, kPageHeight, kBlack));
  EXPECT_EQ(model_.Layout().exitTransition.kind, TransitionKind::kNone);
  model_.Navigate(PathOf("missing.htm"), true, 1);
  EXPECT_FALSE(model_.TransitionRunning());
}

TEST_F(PageViewModelTest, PlaysTheLeftPagesTransitionOnlyWhenOn) {
  struct Case {
    bool transitionsOn;
    std::string_view leftPageTag;
    bool plays;
  };
  // The blend and random-reveal elements play when transitions are on; switching transitions off
  // stops them; this Page-Exit meta and an empty tag play nothing.
  for (const Case& c :
       {Case{true, kBlendElement, true}, Case{true, kRandomRevealElement, true},
        Case{false, kBlendElement, false},
        Case{true, "<meta http-equiv=Page-Exit content=revealTrans(Duration=3,transition=24)>",
             false},
        Case{true, "", false}}) {
    // The transition belongs to the page left, so each case leaves a blank page carrying the tag
    // for a plain gray page.
    model_.Navigate(WriteBlankPage(c.leftPageTag), c.transitionsOn, 1);
    model_.Navigate(WritePicturePage(Bytes(fixtures::kGrayJpeg), ""), c.transitionsOn, 1);
    EXPECT_EQ(model_.TransitionRunning(), c.plays) << c.leftPageTag;
  }
}

TEST_F(PageViewModelTest, FramesFollowTheClockAndEndOnThePage) {
  const std::string gray = WritePicturePage(Bytes(fixtures::kGrayJpeg), "");
  model_.Navigate(WriteBlankPage(kBlendElement), true, 1);
  // The first frame into a target that holds nothing reports the whole page and shows the black
  // blank page.
  EXPECT_EQ(Render(start_, false), (ChangedRegion{{0, 0, kPageWidth, kPageHeight}}));
  EXPECT_EQ(screen_.Pixel(400, 300), kBlack);
  // An unchanged page with a held frame reports no region.
  EXPECT_EQ(Render(start_), ChangedRegion{});  // nothing new to show

  model_.Navigate(gray, true, 1);
  ASSERT_TRUE(model_.TransitionRunning());
  // The transition's time starts with its first frame, however late that
  // comes: it shows the page left, which the screen holds already.
  EXPECT_EQ(Render(start_), ChangedRegion{});
  EXPECT_EQ(screen_.Pixel(400, 300), kBlack);
  EXPECT_FALSE(Render(start_ + milliseconds(1500)).empty());
  // At 1500 ms of the 3000 ms blend, the centre's green lies half way between black's 0 and gray's
  // 128.
  EXPECT_NEAR(Channel(screen_.Pixel(400, 300), 8), 64, 3);  // half way from black to gray
  // Row 50 is above the gray band 100..499, so it is black on both pages and stays black
  // throughout the blend.
  EXPECT_EQ(screen_.Pixel(400, 50), kBlack);                // black on both pages

  // At 3000 ms the transition ends, and the whole page is reported once more.
  EXPECT_EQ(Render(start_ + milliseconds(3000)), (ChangedRegion{{0, 0, kPageWidth, kPageHeight}}));
  EXPECT_FALSE(model_.TransitionRunning());
  EXPECT_EQ(screen_, Pixels(model_.Page()));
}

// A navigation during a transition starts the next one from the frame on
// screen, and a presenter that kept its frame gets only the changes.
TEST_F(PageViewModelTest, NextTransitionStartsFromTheFrameOnScreen) {
  model_.Navigate(WriteBlankPage(kBlendElement), true, 1);
  // The first render covers the whole blank page.
  Render(start_, false);
  model_.Navigate(WritePicturePage(Bytes(fixtures::kGrayJpeg),
                                   "<meta http-equiv=Page-Exit content=revealTrans(Duration=2,"
                                   "transition=6)>"),
                  true, 1);
  // This frame starts the blend's clock at start_, so 1500 ms is half way through the blend.
  Render(start_);
  Render(start_ + milliseconds(1500));
  const Frame midBlend = screen_;

  // The gray page's exit wipe now runs from the mid-blend frame, not from the gray page.
  model_.Navigate(WriteBlankPage(""), true, 1);
  ASSERT_TRUE(model_.TransitionRunning());
  // The wipe's clock starts here at 2000 ms, and its first frame equals what the screen already
  // holds.
  EXPECT_EQ(Render(start_ + milliseconds(2000)), ChangedRegion{});
  EXPECT_EQ(model_.Renderer().Pattern(), kWipeRight);
  // Half way through the 2-second wipe: only the band that turned black.
  EXPECT_EQ(Render(start_ + milliseconds(3000)), (ChangedRegion{{0, 0, 400, kPageHeight}}));
  EXPECT_EQ(screen_.Pixel(399, 300), kBlack);
  // Column 400 still shows the mid-blend frame, which the next check proves is not black.
  EXPECT_EQ(screen_.Pixel(400, 300), midBlend.Pixel(400, 300));
  EXPECT_NE(midBlend.Pixel(400, 300), kBlack);
}

TEST_F(PageViewModelTest, ResizeComposesThePageAgainAndEndsTheTransition) {
  model_.Navigate(WriteBlankPage(kBlendElement), true, 1);
  model_.Navigate(WritePicturePage(Bytes(fixtures::kGrayJpeg), ""), true, 1);
  ASSERT_TRUE(model_.TransitionRunning());
  // Resizing ends the running transition and composes the page again at 400 x 300.
  model_.Resize(400, 300);
  EXPECT_FALSE(model_.TransitionRunning());
  EXPECT_EQ(model_.Page().Width(), 400);
  // The cell keeps the page's 800 x 600: the photo is cut at the view's edge.
  EXPECT_NEAR(Channel(model_.Page().Pixel(200, 150), 8), 128, 4);
  // A target of another size is left alone.
  EXPECT_EQ(Render(start_, false), ChangedRegion{});
  EXPECT_EQ(screen_.Pixel(0, 0), 0xFF00FF00u);
}

}  // namespace
}  // namespace brisander
