// Reading page texts: what the page view takes from the slideshow's pages
// and from anything else a page file may hold.

#include "pageview/PageParser.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

#include "slideshow/PageComposer.h"

namespace brisander {
namespace {

// An effect index given to MakeTransitionTag, and the transition ParsePage should read back from
// the page.
struct ComposedCase {
  EffectIndex effect;
  PageTransition expected;
};

// Names the case by its effect in the test output.
void PrintTo(const ComposedCase& c, std::ostream* os) { *os << "effect " << c.effect; }

class ParseComposedPage : public testing::TestWithParam<ComposedCase> {};

// Round trip through the composer and the parser. Both pages must give back the transition and an
// opaque black background. The blank page has no picture and no cell, shown by width -1. The
// picture page must give back its sizes, path and fit.
TEST_P(ParseComposedPage, ReadsTransitionTableAndPicture) {
  const ComposedCase& c = GetParam();
  Random random;
  const std::string tag = MakeTransitionTag(c.effect, random);
  const std::string path = "C:\\Temp\\a b\\tmp12.tmp";

  PageLayout blank = ParsePage(MakeBlankPage(tag));
  EXPECT_EQ(blank.exitTransition, c.expected);
  EXPECT_EQ(blank.background, 0xFF000000u);
  EXPECT_TRUE(blank.picturePath.empty());
  EXPECT_EQ(blank.cellWidth, -1);

  // Both fit texts are tried, each paired with the PictureFit it should parse to.
  for (auto [fitText, fit] :
       {std::pair{kFitWidth, PictureFit::kWidth}, std::pair{kFitHeight, PictureFit::kHeight}}) {
    PageLayout page = ParsePage(MakePicturePage(tag, 1366, 768, path, fitText));
    EXPECT_EQ(page.exitTransition, c.expected);
    EXPECT_EQ(page.background, 0xFF000000u);
    // The table is one larger than the cell, as MakePicturePage writes it.
    EXPECT_EQ(page.tableWidth, 1367);
    EXPECT_EQ(page.tableHeight, 769);
    EXPECT_EQ(page.cellWidth, 1366);
    EXPECT_EQ(page.cellHeight, 768);
    EXPECT_EQ(page.picturePath, path);
    EXPECT_EQ(page.fit, fit);
  }
}

// Composed reveal tags carry Duration=3, so the parsed duration is 3 seconds.
constexpr PageTransition Reveal(int32_t pattern) { return {TransitionKind::kReveal, 3.0, pattern}; }

// Out-of-range indexes, INT32_MIN included, come back unchanged, because the composer writes them
// as given.
INSTANTIATE_TEST_SUITE_P(
    Effects, ParseComposedPage,
    testing::Values(ComposedCase{0, Reveal(0)}, ComposedCase{12, Reveal(12)},
                    ComposedCase{22, Reveal(22)},
                    ComposedCase{kEffectFade, {TransitionKind::kBlend, 3.0, 0}},
                    ComposedCase{-1, Reveal(-1)}, ComposedCase{1000, Reveal(1000)},
                    ComposedCase{INT32_MIN, Reveal(INT32_MIN)}));

// With a fixed seed, 200 draws of the random effect must produce both kinds, and every reveal must
// carry kRandomRevealPattern.
TEST(ParsePage, RandomEffectGivesRandomRevealOrBlend) {
  Random random;
  random.Seed(7);
  std::set<TransitionKind> kinds;
  for (int i = 0; i < 200; ++i) {
    PageTransition t =
        ParsePage(MakeBlankPage(MakeTransitionTag(kEffectRandom, random))).exitTransition;
    kinds.insert(t.kind);
    if (t.kind == TransitionKind::kReveal) {
      EXPECT_EQ(t.pattern, kRandomRevealPattern);
    }
  }
  EXPECT_EQ(kinds, (std::set{TransitionKind::kBlend, TransitionKind::kReveal}));
}

// Expected fields for text that is not a composed page. Pattern and duration are only compared
// when a transition is found.
struct MalformedCase {
  const char* name;
  const char* text;
  TransitionKind kind;
  int32_t pattern;
  double duration;
  uint32_t background;
  int32_t cellWidth;
  const char* picture;
  PictureFit fit;
};

void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }

class ParseMalformedPage : public testing::TestWithParam<MalformedCase> {};

TEST_P(ParseMalformedPage, GivesDefinedLayout) {
  const MalformedCase& c = GetParam();
  PageLayout page = ParsePage(c.text);
  EXPECT_EQ(page.exitTransition.kind, c.kind);
  if (c.kind != TransitionKind::kNone) {
    EXPECT_EQ(page.exitTransition.pattern, c.pattern);
    EXPECT_DOUBLE_EQ(page.exitTransition.durationSeconds, c.duration);
  }
  EXPECT_EQ(page.background, c.background);
  EXPECT_EQ(page.cellWidth, c.cellWidth);
  EXPECT_EQ(page.picturePath, c.picture);
  EXPECT_EQ(page.fit, c.fit);
}

constexpr auto kNone = TransitionKind::kNone;
constexpr auto kBlend = TransitionKind::kBlend;
constexpr auto kReveal = TransitionKind::kReveal;
// The default background: opaque black, with the alpha in the top byte, as the Colour row's
// 0xFF10A0FF shows.
constexpr uint32_t kBlack = 0xFF000000u;

// The rows show what the parser does with text it was not built for. Unknown filters and
// Page-Enter give no transition, while names and filters ignore case and allow spaces. A negative
// or cut-off duration becomes 1.0, a huge one becomes kMaxTransitionSeconds, and a pattern that
// does not fit gives -1. A colour needs six hex digits or stays black. Cell widths in percent are
// ignored, negatives clamp to 0 and huge ones to kMaxPageDimension. An unclosed quote runs to the
// end, only 100% sets a fit, and markup inside a comment is skipped.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseMalformedPage,
    testing::Values(
        MalformedCase{"Empty", "", kNone, 0, 0, kBlack, -1, "", PictureFit::kNone},
        MalformedCase{"LoneBracket", "<", kNone, 0, 0, kBlack, -1, "", PictureFit::kNone},
        MalformedCase{"StrayMarkup", "<<<>>><//><!-- x", kNone, 0, 0, kBlack, -1, "",
                      PictureFit::kNone},
        MalformedCase{"UnknownFilter", "<meta http-equiv=Page-Exit content=fooTrans(Duration=3)>",
                      kNone, 0, 0, kBlack, -1, "", PictureFit::kNone},
        MalformedCase{"EnterNotExit", "<meta http-equiv=Page-Enter content=blendTrans(Duration=3)>",
                      kNone, 0, 0, kBlack, -1, "", PictureFit::kNone},
        MalformedCase{"CaseAndSpaces",
                      "<meta http-equiv=page-exit content=\"BLENDTRANS( duration = 2.5 )\">",
                      kBlend, 0, 2.5, kBlack, -1, "", PictureFit::kNone},
        MalformedCase{"NegativeDuration",
                      "<meta http-equiv=Page-Exit content=blendTrans(Duration=-4)>", kBlend, 0, 1.0,
                      kBlack, -1, "", PictureFit::kNone},
        MalformedCase{"HugeDuration",
                      "<meta http-equiv=Page-Exit content=blendTrans(Duration=1e300)>", kBlend, 0,
                      kMaxTransitionSeconds, kBlack, -1, "", PictureFit::kNone},
        MalformedCase{"HugePattern",
                      "<meta http-equiv=Page-Exit content=revealTrans(Duration=3,transition="
                      "99999999999)>",
                      kReveal, -1, 3.0, kBlack, -1, "", PictureFit::kNone},
        MalformedCase{"Unterminated",
                      "<meta http-equiv=Page-Exit content=revealTrans(transition=x,Duration=",
                      kReveal, -1, 1.0, kBlack, -1, "", PictureFit::kNone},
        MalformedCase{"Colour", "<body bgcolor=\"#10A0fF\">", kNone, 0, 0, 0xFF10A0FFu, -1, "",
                      PictureFit::kNone},
        MalformedCase{"BadColour", "<body bgcolor=\"#zzzzzz\">", kNone, 0, 0, kBlack, -1, "",
                      PictureFit::kNone},
        MalformedCase{"ShortColour", "<body bgcolor=#12345>", kNone, 0, 0, kBlack, -1, "",
                      PictureFit::kNone},
        MalformedCase{"PercentCell", "<td width=\"50%\">", kNone, 0, 0, kBlack, -1, "",
                      PictureFit::kNone},
        MalformedCase{"NegativeCell", "<td width=\"-7\">", kNone, 0, 0, kBlack, 0, "",
                      PictureFit::kNone},
        MalformedCase{"HugeCell", "<td width=99999999999999999999>", kNone, 0, 0, kBlack,
                      kMaxPageDimension, "", PictureFit::kNone},
        MalformedCase{"UnclosedQuote", "<img src=\"/tmp/p.jpg", kNone, 0, 0, kBlack, -1,
                      "/tmp/p.jpg", PictureFit::kNone},
        MalformedCase{"UpperCase", "<IMG SRC='a.jpg' HEIGHT=100%>", kNone, 0, 0, kBlack, -1,
                      "a.jpg", PictureFit::kHeight},
        MalformedCase{"HalfWidth", "<img width=\"50%\" src=x>", kNone, 0, 0, kBlack, -1, "x",
                      PictureFit::kNone},
        MalformedCase{"Comment",
                      "<!-- <img src=\"hidden.jpg\" width=\"100%\"> --><img src=shown.jpg>", kNone,
                      0, 0, kBlack, -1, "shown.jpg", PictureFit::kNone}));

// Parses every prefix of a composed page, from empty to whole, so text cut off anywhere must still
// parse. Once the transition tag is complete it must read back as Reveal(5).
TEST(ParsePage, EveryPrefixOfAPageParses) {
  const std::string page =
      MakePicturePage(MakeTransitionTag(5), 800, 600, "/tmp/pic.jpg", kFitHeight);
  const std::string tagEnd = "transition=5)>";
  // The position just past the tag's closing '>'. Shorter prefixes may read the transition
  // differently, so only longer ones are checked.
  const size_t transitionComplete = page.find(tagEnd) + tagEnd.size();
  for (size_t length = 0; length <= page.size(); ++length) {
    // A copy of exactly this length, so that reading past it would be seen
    // by the sanitizers.
    const std::string prefix = page.substr(0, length);
    PageLayout layout = ParsePage(prefix);
    if (length >= transitionComplete) {
      EXPECT_EQ(layout.exitTransition, Reveal(5)) << length;
    }
  }
  // The whole page also yields the height fit that kFitHeight wrote.
  EXPECT_EQ(ParsePage(page).fit, PictureFit::kHeight);
}

}  // namespace
}  // namespace brisander
