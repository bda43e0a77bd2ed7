// The page view's Qt presenter: its place in the slideshow window, the
// store's transitions setting, the frames it paints.

#include "linux/pageview/PageView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBackingStore>
#include <QTemporaryDir>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "fakes/FakeRegistry.h"
#include "slideshow/BrowserSettingsGuard.h"
#include "slideshow/PageComposer.h"

namespace brisander {
namespace {

// One flat colour over the whole image, so any pixel inside the shown photo should have that
// colour, give or take JPEG loss.
QImage Solid(QRgb colour, int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

// QApplication keeps references to argc and argv, so both are static and outlive it. The
// application is made once per process and stays alive for every later test.
void EnsureApplication() {
  static int argc = 1;
  static char name[] = "pageview_test";
  static char* argv[] = {name, nullptr};
  if (!QApplication::instance()) new QApplication(argc, argv);
}

constexpr int kViewWidth = 800;
constexpr int kViewHeight = 600;
const QRgb kPhotoColour = qRgb(255, 255, 255);

class PageViewTest : public testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication();
    ASSERT_TRUE(folder.isValid());
    view = std::make_unique<PageView>(nullptr, registry);
    // Placed at minus the frame, with the frame and scroll-bar strip added to its size, the view's
    // page area lands on the parent's origin at exactly kViewWidth x kViewHeight.
    view->setGeometry(-kPageViewFrame, -kPageViewFrame, kViewWidth + kScrollBarArrowSize + 4,
                      kViewHeight + kScrollBarArrowSize + 4);
  }

  std::string PathOf(const char* name) const { return folder.filePath(name).toStdString(); }

  // Writes a photo of that size and a page that shows it the way the
  // slideshow does, and returns the page's path.
  std::string WritePicturePage(int photoWidth, int photoHeight, QRgb colour = kPhotoColour,
                               std::string_view tag = kBlendElement) {
    const std::string picture = PathOf("photo.jpg");
    EXPECT_TRUE(
        Solid(colour, photoWidth, photoHeight).save(QString::fromStdString(picture), "JPEG", 95));
    const std::string page = PathOf("page.htm");
    // ChooseSizeAttribute picks the page's size attribute from the view and photo sizes, so how
    // the photo is scaled is decided by the page.
    WritePageFile(page, MakePicturePage(
                            tag, kViewWidth, kViewHeight, picture,
                            ChooseSizeAttribute(kViewWidth, kViewHeight, photoWidth, photoHeight)));
    return page;
  }

  // The store holds a DWORD, so a negative setting is kept as its two's-complement bit pattern,
  // for example -1 as 0xFFFFFFFF.
  void SetPageTransitions(int32_t value) {
    registry.Put(kBrowserMainKey, kPageTransitionsValueName,
                 DwordValue(static_cast<uint32_t>(value)));
  }

  // More than 240 on every channel counts as the white photo, which leaves room for JPEG loss and
  // for the blur of scaling.
  bool IsPhoto(QPoint p) const {
    QRgb pixel = view->PageImage().pixel(p);
    return qRed(pixel) > 240 && qGreen(pixel) > 240 && qBlue(pixel) > 240;
  }
  bool IsBlack(QPoint p) const { return view->PageImage().pixel(p) == qRgb(0, 0, 0); }

  QTemporaryDir folder;
  FakeRegistry registry;
  std::unique_ptr<PageView> view;  // made once the application exists
};

TEST_F(PageViewTest, PlacedBeyondTheWindowItsPageAreaIsTheWindow) {
  // The page area sits inside the frame, and mapped to the parent it starts at (0, 0) because the
  // view was moved left and up by the frame.
  EXPECT_EQ(view->PageArea(), QRect(kPageViewFrame, kPageViewFrame, kViewWidth, kViewHeight));
  EXPECT_EQ(view->mapToParent(view->PageArea().topLeft()), QPoint(0, 0));
  EXPECT_EQ(view->ClientWidth(), kViewWidth + kScrollBarArrowSize);
  view->show();
  // The client width is the widget width less 4: 700 gives a widget 704 wide, and the page image
  // is narrower than the client width by the scroll-bar strip.
  view->SetClientWidth(700);
  EXPECT_EQ(view->ClientWidth(), 700);
  EXPECT_EQ(view->width(), 704);
  EXPECT_EQ(view->PageImage().size(), QSize(700 - kScrollBarArrowSize, kViewHeight));
}

struct FitCase {
  int photoWidth;
  int photoHeight;
  QRect shown;  // where the photo lies in the 800 x 600 page
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.photoWidth << "x" << c.photoHeight; }

class PageViewFit : public PageViewTest, public testing::WithParamInterface<FitCase> {};

TEST_P(PageViewFit, ScalesAndCentresThePhotoOnBlack) {
  const FitCase& c = GetParam();
  view->Navigate(WritePicturePage(c.photoWidth, c.photoHeight));
  ASSERT_EQ(view->PageImage().size(), QSize(kViewWidth, kViewHeight));
  // Inside the photo, a few pixels away from its edges (scaling blurs them).
  const QRect inside = c.shown.adjusted(3, 3, -3, -3);
  for (QPoint p : {inside.topLeft(), inside.topRight(), inside.bottomLeft(), inside.bottomRight(),
                   inside.center()})
    EXPECT_TRUE(IsPhoto(p)) << p.x() << "," << p.y();
  // The black bars around it.
  const QRect outside = c.shown.adjusted(-3, -3, 3, 3);
  for (QPoint p :
       {QPoint(outside.left(), c.shown.center().y()), QPoint(outside.right(), c.shown.center().y()),
        QPoint(c.shown.center().x(), outside.top()),
        QPoint(c.shown.center().x(), outside.bottom())})
    if (view->PageImage().rect().contains(p)) {
      EXPECT_TRUE(IsBlack(p)) << p.x() << "," << p.y();
    }
}

// Each expected rectangle fits the photo into 800 x 600 while keeping its shape. 1024 x 284 scales
// by 800/1024 = 0.78125 to 800 x 221.875, which rounds to 222, and is centred at (600 - 222) / 2 =
// 189. 576 x 768 scales by 600/768 to 450 wide, centred at (800 - 450) / 2 = 175.
INSTANTIATE_TEST_SUITE_P(
    Photos, PageViewFit,
    testing::Values(FitCase{1024, 768, QRect(0, 0, 800, 600)},    // fills the page
                    FitCase{1024, 284, QRect(0, 189, 800, 222)},  // bars above and below
                    FitCase{576, 768, QRect(175, 0, 450, 600)}),  // bars left and right
    [](const testing::TestParamInfo<FitCase>& test) {
      return "Photo" + std::to_string(test.param.photoWidth) + "x" +
             std::to_string(test.param.photoHeight);
    });

// Transitions are on unless the setting says otherwise; a store without it plays them.
TEST_F(PageViewTest, PlaysTheLeftPagesTransitionOnlyWhileTransitionsAreOn) {
  // An empty setting means the store has no value; an empty leftPageTag means the left page asks
  // for no transition.
  struct Case {
    std::optional<int32_t> setting;
    std::string_view leftPageTag;
    bool plays;
  };
  const std::string blank = PathOf("blank.htm");
  for (const Case& c : {Case{1, kBlendElement, true}, Case{0, kBlendElement, false},
                        Case{std::nullopt, kRandomRevealElement, true}, Case{1, "", false}}) {
    // Clearing the store keeps one case's setting from leaking into the next, which the
    // std::nullopt case needs.
    registry.keys.clear();
    if (c.setting) SetPageTransitions(*c.setting);
    WritePageFile(blank, MakeBlankPage(c.leftPageTag));
    view->Navigate(blank);
    view->Navigate(WritePicturePage(1024, 768));
    EXPECT_EQ(view->TransitionRunning(), c.plays)
        << c.leftPageTag << " setting " << c.setting.value_or(-99);
  }
}

// A shown view writes each page into its window's backing store at once and
// sends it on, without waiting for a repaint.
TEST_F(PageViewTest, DrawsStraightIntoTheWindowsBackingStore) {
  // With transitions off, the test expects the finished page in the store right after Navigate.
  SetPageTransitions(0);
  QWidget window;
  window.resize(kViewWidth, kViewHeight);
  auto* shown = new PageView(&window, registry);
  // Same geometry as the fixture's view, so the page area starts at the window's origin and (400,
  // 300) is the page's centre.
  shown->setGeometry(view->geometry());
  window.show();
  // Lets the window be shown, so it has a backing store before its paint device is read.
  QCoreApplication::processEvents();
  auto* store = static_cast<QImage*>(window.backingStore()->paintDevice());
  // The cast above is only valid for an image-backed store, so the test stops otherwise.
  ASSERT_EQ(store->devType(), QInternal::Image);

  shown->Navigate(WritePicturePage(1024, 768, qRgb(255, 255, 255)));
  EXPECT_GT(qRed(store->pixel(400, 300)), 240);
  // A page that cannot be found leaves the whole page black, corner included.
  shown->Navigate(PathOf("missing.htm"));
  EXPECT_EQ(store->pixel(400, 300), qRgb(0, 0, 0));
  EXPECT_EQ(store->pixel(0, 0), qRgb(0, 0, 0));
}

TEST_F(PageViewTest, FrameLogGetsOneLinePerPaintAndPerNavigation) {
  const std::string log = PathOf("frames.log");
  // The variable is set only around the construction and removed right after, yet the later lines
  // appear, so the view reads it when it is built.
  setenv("BRISANDER_FRAME_LOG", log.c_str(), 1);
  PageView logged(nullptr, registry);
  unsetenv("BRISANDER_FRAME_LOG");
  logged.resize(100, 100);
  // Each grab forces a paint and so gives one frame line; the navigation between the two grabs
  // gives the navigate line.
  logged.grab();
  logged.Navigate(PathOf("missing.htm"));
  logged.grab();
  std::ifstream lines(log);
  std::string line;
  std::vector<std::string> events;
  long long previous = 0;
  // Each line names the view by its page area's size.
  const PixelRect area = PageAreaOf(100, 100, kScrollBarArrowSize, kScrollBarArrowSize);
  const std::string size = std::to_string(area.width) + "x" + std::to_string(area.height);
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    long long ms = 0;
    std::string what, viewSize;
    // Each line holds a millisecond count, an event word and the page-area size, and the counts
    // never go backwards.
    ASSERT_TRUE(fields >> ms >> what >> viewSize) << line;
    EXPECT_GE(ms, previous);
    EXPECT_EQ(viewSize, size) << line;
    previous = ms;
    events.push_back(what);
  }
  EXPECT_EQ(events, (std::vector<std::string>{"frame", "navigate", "frame"}));
}

}  // namespace
}  // namespace brisander
