// The dialog's layout table holds the configuration dialog's documented
// layout: names, parents, kinds, bounds, captions, stacking order, cursors,
// pictures and click handlers.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "config/DialogLayout.h"

namespace brisander {
namespace {

using K = ComponentKind;
using H = DialogHandler;
using L = DialogLink;

// One expected row. The link is only compared when the handler is H::Link.
struct Expected {
  const char* name;
  const char* parent;
  ComponentKind kind;
  DialogBounds bounds;
  const char* caption;
  // Compared with DialogCursor::Hand, so any other cursor counts as false.
  bool handCursor;
  H handler;
  // Left as {} where the handler is not Link, because the test skips it there.
  L link;
};

// In stacking order, bottom to top, within each parent.
const Expected kDocumentedLayout[] = {
    {"PageControl1", "TConfig", K::PageControl, {5, 5, 502, 354}, "", false, H::None, {}},
    {"t1", "PageControl1", K::Page, {}, "Options", false, H::None, {}},
    {"t2", "PageControl1", K::Page, {}, "Links", false, H::None, {}},
    {"t3", "PageControl1", K::Page, {}, "About", false, H::None, {}},
    {"t4", "PageControl1", K::Page, {}, "Tips", false, H::None, {}},
    {"GroupBox4", "t1", K::GroupBox, {4, 3, 485, 54}, " Transition  ", false, H::None, {}},
    {"comboEffekt", "GroupBox4", K::DropDownList, {10, 20, 447, 21}, "", false, H::None, {}},
    {"GroupBox10", "t1", K::GroupBox, {4, 60, 485, 261}, " Info  ", false, H::None, {}},
    {"Image1", "GroupBox10", K::Picture, {12, 14, 445, 241}, "", true, H::Link, L::Image1Click},
    {"Image2", "t2", K::Picture, {4, 8, 486, 313}, "", false, H::None, {}},
    {"Image9", "t2", K::Picture, {296, 16, 193, 305}, "", true, H::Link, L::Image5Click},
    {"Image7", "t2", K::Picture, {8, 272, 289, 22}, "", true, H::Link, L::Image7Click},
    {"Image8", "t2", K::Picture, {8, 294, 289, 22}, "", true, H::Link, L::Image8Click},
    {"Image6", "t2", K::Picture, {8, 208, 289, 65}, "", true, H::Link, L::Image6Click},
    {"Image5", "t2", K::Picture, {8, 144, 289, 65}, "", true, H::Link, L::Image5Click},
    {"Image3", "t2", K::Picture, {8, 16, 289, 65}, "", true, H::Link, L::Image3Click},
    {"Image4", "t2", K::Picture, {8, 80, 289, 65}, "", true, H::Link, L::StaticText5Click},
    {"AboutShape4", "t3", K::Shape, {4, 8, 486, 310}, "", false, H::None, {}},
    {"Image10", "t3", K::Picture, {344, 100, 100, 100}, "", true, H::Link, L::StaticText5Click},
    {"Memo1", "t3", K::Memo, {6, 32, 323, 273}, "", false, H::None, {}},
    {"StaticText5",
     "t3",
     K::LinkLabel,
     {124, 240, 89, 17},
     "Jonas Tellwright",
     true,
     H::Link,
     L::StaticText5Click},
    {"StaticText1",
     "t3",
     K::LinkLabel,
     {124, 201, 89, 17},
     "Mira Quennick",
     true,
     H::Link,
     L::StaticText1Click},
    {"StaticText2",
     "t3",
     K::LinkLabel,
     {103, 45, 147, 17},
     "Brisander",
     true,
     H::Link,
     L::Image1Click},
    {"Button1", "t3", K::Button, {344, 229, 100, 25}, "Donate...", false, H::Link, L::Button1Click},
    {"Image14", "t4", K::Picture, {4, 8, 486, 313}, "", false, H::None, {}},
    {"Image11", "t4", K::Picture, {256, 176, 225, 137}, "", true, H::Link, L::Image11Click},
    {"Image12", "t4", K::Picture, {16, 176, 217, 137}, "", true, H::Link, L::Image12Click},
    {"Image13", "t4", K::Picture, {16, 14, 465, 137}, "", true, H::Link, L::Image13Click},
    {"Panel1", "TConfig", K::Panel, {0, 360, 513, 41}, "", false, H::None, {}},
    {"Button10", "Panel1", K::Button, {424, 8, 83, 25}, "Cancel", false, H::Button10Click, {}},
    {"Button9", "Panel1", K::Button, {332, 8, 83, 25}, "OK", false, H::Button9Click, {}},
};

// Rows are compared by index, so order matters: a component out of place fails even when all its
// fields are right. The ASSERT on size stops the loop from indexing past the shorter table.
TEST(DialogLayout, HoldsEveryDocumentedComponentInStackingOrder) {
  ASSERT_EQ(kDialogLayout.size(), std::size(kDocumentedLayout));
  for (size_t i = 0; i < kDialogLayout.size(); ++i) {
    const DialogComponent& actual = kDialogLayout[i];
    const Expected& expected = kDocumentedLayout[i];
    EXPECT_EQ(actual.name, expected.name) << i;
    EXPECT_EQ(actual.parent, expected.parent) << expected.name;
    EXPECT_EQ(actual.kind, expected.kind) << expected.name;
    EXPECT_EQ(actual.bounds, expected.bounds) << expected.name;
    EXPECT_EQ(actual.caption, expected.caption) << expected.name;
    EXPECT_EQ(actual.cursor == DialogCursor::Hand, expected.handCursor) << expected.name;
    EXPECT_EQ(actual.handler, expected.handler) << expected.name;
    // Rows without a link handler carry a default link, so comparing it would prove nothing.
    if (expected.handler == H::Link) {
      EXPECT_EQ(actual.link, expected.link) << expected.name;
    }
  }
}

// Walks the layout once, recording each name. A parent must already be recorded, either the dialog
// itself (seeded at 0) or an earlier row. A failed emplace means a name appears twice. Positions
// start at i + 1 so that the dialog keeps 0.
TEST(DialogLayout, EveryParentComesBeforeItsChildren) {
  std::map<std::string_view, size_t> position{{kDialogName, 0}};
  for (size_t i = 0; i < kDialogLayout.size(); ++i) {
    ASSERT_TRUE(position.count(kDialogLayout[i].parent)) << kDialogLayout[i].name;
    EXPECT_TRUE(position.emplace(kDialogLayout[i].name, i + 1).second)
        << "twice: " << kDialogLayout[i].name;
  }
}

// Exactly three components carry a picture, and they are the ones listed with their ids.
TEST(DialogLayout, PicturesAndTextsOfTheLayout) {
  const std::pair<const char*, int> pictures[] = {
      {"Image2", kLinksPicture}, {"Image10", kLogoPicture}, {"Image14", kTipsPicture}};
  int withPicture = 0;
  // Counts the components whose picture id is nonzero; 0 means no picture.
  for (const auto& component : kDialogLayout) withPicture += component.picture != 0;
  EXPECT_EQ(withPicture, 3);
  for (const auto& [name, picture] : pictures)
    EXPECT_EQ(FindDialogComponent(name)->picture, picture) << name;
  // The memo's only cursor is the arrow; each link label repeats the memo
  // line it covers.
  EXPECT_EQ(FindDialogComponent("Memo1")->cursor, DialogCursor::Arrow);
  // A link label sits at the memo's top of 32 plus 13 pixels for each memo line above it. For
  // memoLine 2 that is 32 + 13 * 1 = 45, which is StaticText2's top, and its caption must equal
  // kAboutLines[1].
  for (const auto& component : kDialogLayout) {
    if (component.kind != K::LinkLabel) continue;
    EXPECT_EQ(component.caption, kAboutLines[size_t(component.memoLine - 1)]) << component.name;
    EXPECT_EQ(component.bounds.top, 32 + 13 * (component.memoLine - 1)) << component.name;
  }
  // PageIndex gives a page's zero-based position among t1 to t4.
  EXPECT_EQ(PageIndex(kLayoutActivePage), 2);    // "About"
  EXPECT_EQ(PageIndex(kSettingsActivePage), 3);  // "Tips"
}

}  // namespace
}  // namespace brisander
