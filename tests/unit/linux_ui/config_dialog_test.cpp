// The configuration dialog: its layout at 96 DPI, where a click lands, how
// it reads and stores the transition, and its keys.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextEdit>
#include <map>
#include <optional>
#include <vector>

#include "config/DialogLayout.h"
#include "config/Settings.h"
#include "fakes/FakeRegistry.h"
#include "linux/config/ConfigDialog.h"
#include "linux/config/DialogWidgets.h"

namespace brisander {
namespace {

// A QApplication must exist before any widget is built. It is created once per process and never
// deleted. argc and argv are static because QApplication keeps references to them for its
// lifetime.
void EnsureApplication() {
  static int argc = 1;
  static char name[] = "config_dialog_test";
  static char* argv[] = {name, nullptr};
  if (!QApplication::instance()) new QApplication(argc, argv);
}

// Turns a value into readable text for comparisons. For example, DwordValue(7) becomes "type "
// plus the DWORD type number, then ": 7 0 0 0".
std::string Describe(const RegValue& value) {
  std::string text = "type " + std::to_string(value.type) + ":";
  for (uint8_t byte : value.data) text += " " + std::to_string(byte);
  return text;
}

class ConfigDialogTest : public testing::Test {
 protected:
  void SetUp() override { EnsureApplication(); }

  // Writes straight into the fake registry, without going through the dialog.
  void Store(const RegValue& value) { registry.keys[kSettingsKey][kEffectValueName] = value; }
  // The stored value as type and data bytes, "none" when there is none.
  std::string Stored() {
    // operator[] adds an empty settings key if there is none, so Stored() can report "none"
    // without failing.
    auto& values = registry.keys[kSettingsKey];
    auto it = values.find(kEffectValueName);
    return it == values.end() ? "none" : Describe(it->second);
  }

  // Each call builds a new dialog in place; emplace destroys any previous one. Links and error
  // boxes are recorded in the fixture's vectors instead of being shown.
  TConfig& Open() {
    ConfigDialogServices services;
    services.registry = &registry;
    services.openLink = [this](std::string_view url) { openedLinks.emplace_back(url); };
    services.showError = [this](QWidget* owner, const std::string& text) {
      errors.push_back({owner, text});
    };
    dialog.emplace(std::move(services));
    return *dialog;
  }

  // Looks up a descendant of the dialog by object name, so Open must come first. A missing name is
  // recorded as a failure and gives null.
  template <typename Widget = QWidget>
  Widget* Find(const char* name) {
    auto* widget = dialog->findChild<Widget*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }

  QComboBox* Combo() { return Find<QComboBox>("comboEffekt"); }
  QTabWidget* Pages() { return Find<QTabWidget>("PageControl1"); }

  // The owner is kept so a test can check which window an error box belongs to.
  struct ErrorBox {
    QWidget* owner;
    std::string text;
  };

  FakeRegistry registry;
  std::vector<std::string> openedLinks;
  std::vector<ErrorBox> errors;
  // Held in an optional so Open can rebuild the dialog several times within one test.
  std::optional<TConfig> dialog;
};

// ---- Layout ----------------------------------------------------------------

// The text a widget shows for its caption in the table.
std::string CaptionOf(QWidget* widget) {
  // Only group boxes, buttons and labels show a caption. Every other widget gives "", which must
  // then be the table's caption.
  if (auto* box = qobject_cast<QGroupBox*>(widget)) return box->title().toStdString();
  if (auto* button = qobject_cast<QPushButton*>(widget)) return button->text().toStdString();
  if (auto* label = qobject_cast<QLabel*>(widget)) return label->text().toStdString();
  return "";
}

// Checks that a widget is of the kind the layout table names. Pages and panels accept any widget;
// the final return covers values outside the listed kinds.
bool IsOfKind(QWidget* widget, ComponentKind kind) {
  switch (kind) {
    case ComponentKind::PageControl:
      return qobject_cast<QTabWidget*>(widget);
    case ComponentKind::GroupBox:
      return qobject_cast<QGroupBox*>(widget);
    case ComponentKind::DropDownList:
      return qobject_cast<QComboBox*>(widget);
    case ComponentKind::Picture:
      return dynamic_cast<PictureBox*>(widget);
    case ComponentKind::Shape:
      return qobject_cast<QFrame*>(widget);
    case ComponentKind::Memo:
      return qobject_cast<QTextEdit*>(widget);
    case ComponentKind::LinkLabel:
      return dynamic_cast<LinkLabel*>(widget);
    case ComponentKind::Button:
      return qobject_cast<QPushButton*>(widget);
    case ComponentKind::Page:
    case ComponentKind::Panel:
      return true;
  }
  return false;
}

// Checks each entry of kDialogLayout for kind, parent, geometry, caption and hand cursor. Pages
// are checked by tab index and tab text instead. Each parent's expected children are collected in
// table order.
TEST_F(ConfigDialogTest, BuildsEveryComponentOfTheLayoutTableInItsOrder) {
  Open();
  std::map<std::string, std::vector<std::string>> expectedChildren;
  for (const DialogComponent& component : kDialogLayout) {
    const std::string name(component.name);
    QWidget* widget = Find(name.c_str());
    // A missing widget has already been reported by Find.
    if (!widget) continue;
    EXPECT_TRUE(IsOfKind(widget, component.kind)) << name;
    if (component.kind == ComponentKind::Page) {
      const int index = Pages()->indexOf(widget);
      EXPECT_EQ(index, PageIndex(component.name)) << name;
      EXPECT_EQ(Pages()->tabText(index).toStdString(), component.caption) << name;
      continue;
    }
    // The parent is identified by object name.
    EXPECT_EQ(widget->parentWidget()->objectName().toStdString(), component.parent) << name;
    const auto& b = component.bounds;
    EXPECT_EQ(widget->geometry(), QRect(b.left, b.top, b.width, b.height)) << name;
    EXPECT_EQ(CaptionOf(widget), component.caption) << name;
    EXPECT_EQ(widget->cursor().shape() == Qt::PointingHandCursor,
              component.cursor == DialogCursor::Hand)
        << name;
    expectedChildren[std::string(component.parent)].push_back(name);
  }
  // Creation order among siblings is the stacking order, bottom to top.
  for (const auto& [parent, order] : expectedChildren) {
    std::vector<std::string> actual;
    // Components whose parent is kDialogName sit directly on the dialog.
    QWidget* container = parent == kDialogName ? &*dialog : Find(parent.c_str());
    // children() lists objects in creation order. Non-widget children such as layouts or timers
    // are skipped.
    for (QObject* child : container->children()) {
      if (child->isWidgetType()) actual.push_back(child->objectName().toStdString());
    }
    EXPECT_EQ(actual, order) << parent;
  }
  // Button9 is the default button, so Enter presses it (see the key test below).
  EXPECT_TRUE(Find<QPushButton>("Button9")->isDefault());
  EXPECT_FALSE(Find<QPushButton>("Button10")->isDefault());
}

TEST_F(ConfigDialogTest, WindowHasTheFixedSizeFontAndFrameOfTheLayout) {
  TConfig& config = Open();
  // A minimum size equal to the maximum size fixes the window at 513 by 401.
  EXPECT_EQ(config.size(), QSize(513, 401));
  EXPECT_EQ(config.minimumSize(), config.maximumSize());
  EXPECT_EQ(config.font().pixelSize(), 11);
  const Qt::WindowFlags flags = config.windowFlags();
  // The title bar is kept, while the close, minimise, maximise, system-menu and help buttons are
  // all absent.
  EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
  EXPECT_TRUE(flags & Qt::WindowTitleHint);
  EXPECT_FALSE(flags & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint |
                        Qt::WindowSystemMenuHint | Qt::WindowContextHelpButtonHint));
}

TEST_F(ConfigDialogTest, ListOffersTheTransitionsInEffectOrder) {
  Open();
  QComboBox* combo = Combo();
  EXPECT_FALSE(combo->isEditable());
  // Twenty entries show before the list scrolls.
  EXPECT_EQ(combo->maxVisibleItems(), 20);
  ASSERT_EQ(combo->count(), static_cast<int>(kEffectNames.size()));
  for (int i = 0; i < combo->count(); ++i) {
    EXPECT_EQ(combo->itemText(i).toStdString(), kEffectNames[i]) << i;
  }
}

TEST_F(ConfigDialogTest, AboutTextHasOneCentredLineEvery13PixelsUnderItsLinkLabels) {
  // The dialog is shown and page t3 is made current so the memo is laid out at its real size.
  Open().show();
  Pages()->setCurrentWidget(Find("t3"));
  QApplication::processEvents();
  auto* memo = Find<QTextEdit>("Memo1");
  EXPECT_TRUE(memo->isReadOnly());
  QTextDocument* text = memo->document();
  // Forces the layout, so blockBoundingRect gives real positions.
  text->documentLayout()->documentSize();  // lays the text out
  ASSERT_EQ(text->blockCount(), static_cast<int>(kAboutLines.size()));
  for (int line = 1; line <= text->blockCount(); ++line) {
    QTextBlock block = text->findBlockByNumber(line - 1);
    EXPECT_EQ(block.text().toStdString(), kAboutLines[line - 1]) << line;
    EXPECT_EQ(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    const QRectF bounds = text->documentLayout()->blockBoundingRect(block);
    EXPECT_EQ(memo->y() + bounds.top(), 32 + 13 * (line - 1)) << line;
    EXPECT_EQ(bounds.height(), 13) << line;
  }
  // Each link label sits exactly over one 1-based line of the about text and shows the same words.
  const std::pair<const char*, AboutLinkLabel> labels[] = {{"StaticText2", kAboutNameLabel},
                                                           {"StaticText1", kAboutPhotosLabel},
                                                           {"StaticText5", kAboutCodingLabel}};
  for (const auto& [name, label] : labels) {
    auto* linkLabel = Find<QLabel>(name);
    EXPECT_EQ(linkLabel->y(), 32 + 13 * (label.line - 1)) << name;
    EXPECT_EQ(linkLabel->text().toStdString(), kAboutLines[label.line - 1]) << name;
    EXPECT_TRUE(linkLabel->font().underline()) << name;
    // The text is centred on the memo's centre line, as the line it covers.
    const QRect textArea = linkLabel->contentsRect().translated(linkLabel->pos());
    // Equal sums of left and right edges mean equal centres, without halving odd widths.
    EXPECT_EQ(textArea.left() + textArea.right(),
              memo->geometry().left() + memo->geometry().right())
        << name;
  }
}

// ---- Links -------------------------------------------------------------------

struct ClickCase {
  const char* page;
  // Where two regions overlap, the later-created child is on top, so page->childAt returns it.
  QPoint point;  // relative to the page
  DialogLink link;
};

// Points inside one region and on pixels that two regions share, where the
// upper one takes the click.
const ClickCase kClicks[] = {
    {"t1", {12 + 4 + 100, 14 + 60 + 100}, DialogLink::Image1Click},
    {"t2", {400, 100}, DialogLink::Image5Click},       // Image9
    {"t2", {296, 30}, DialogLink::Image3Click},        // Image3 over Image9
    {"t2", {296, 150}, DialogLink::Image5Click},       // Image5 over Image9
    {"t2", {100, 30}, DialogLink::Image3Click},        // Image3
    {"t2", {100, 80}, DialogLink::StaticText5Click},   // Image4 over Image3
    {"t2", {100, 144}, DialogLink::StaticText5Click},  // Image4 over Image5
    {"t2", {100, 208}, DialogLink::Image5Click},       // Image5 over Image6
    {"t2", {100, 272}, DialogLink::Image6Click},       // Image6 over Image7
    {"t2", {100, 283}, DialogLink::Image7Click},       // Image7
    {"t2", {100, 300}, DialogLink::Image8Click},       // Image8
    {"t3", {394, 150}, DialogLink::StaticText5Click},  // Image10
    {"t3", {176, 50}, DialogLink::Image1Click},        // StaticText2
    {"t3", {168, 205}, DialogLink::StaticText1Click},  // StaticText1
    {"t3", {168, 244}, DialogLink::StaticText5Click},  // StaticText5
    {"t4", {300, 200}, DialogLink::Image11Click},
    {"t4", {100, 200}, DialogLink::Image12Click},
    {"t4", {100, 50}, DialogLink::Image13Click},
};

// Sends press and then release straight to the target without the event loop. local is in the
// target's own coordinates.
void Click(QWidget* target, QPoint local) {
  const QPoint global = target->mapToGlobal(local);
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(target, &release);
}

TEST_F(ConfigDialogTest, EachClickablePlaceOpensItsPage) {
  TConfig& config = Open();
  config.show();
  for (const ClickCase& c : kClicks) {
    QWidget* page = Find(c.page);
    Pages()->setCurrentWidget(page);
    // childAt returns the topmost visible child at the point, which is how the overlap cases test
    // stacking.
    QWidget* target = page->childAt(c.point);
    ASSERT_NE(target, nullptr) << c.page << " " << c.point.x() << "," << c.point.y();
    // Cleared for each case, so exactly one opened link is expected per click.
    openedLinks.clear();
    Click(target, target->mapFrom(page, c.point));
    EXPECT_EQ(openedLinks, std::vector<std::string>{std::string(LinkUrl(c.link))})
        << c.page << " " << c.point.x() << "," << c.point.y() << " on "
        << target->objectName().toStdString();
  }
  openedLinks.clear();
  // Button1 opens its link and leaves the dialog open.
  Find<QPushButton>("Button1")->click();
  EXPECT_EQ(openedLinks, std::vector<std::string>{std::string(LinkUrl(DialogLink::Button1Click))});
  EXPECT_TRUE(config.isVisible());
}

// Clicks on page backgrounds and plain text must open no link at all.
TEST_F(ConfigDialogTest, BackgroundsAndTextTakeNoClicks) {
  TConfig& config = Open();
  config.show();
  const std::pair<const char*, QPoint> quiet[] = {
      {"t2", {6, 10}}, {"t3", {20, 20}}, {"t3", {100, 100}}, {"t4", {8, 160}}};
  for (const auto& [pageName, point] : quiet) {
    QWidget* page = Find(pageName);
    Pages()->setCurrentWidget(page);
    QWidget* target = page->childAt(point);
    ASSERT_NE(target, nullptr) << pageName;
    Click(target, target->mapFrom(page, point));
  }
  EXPECT_TRUE(openedLinks.empty());
}

// ---- Reading and storing the transition -------------------------------------

struct LoadCase {
  const char* what;
  std::optional<RegValue> stored;
  int selected;
  const char* error;  // the error box's text, or nothing
};

// The default 23 is selected when nothing is stored. Values 0 to 24 select that entry. Larger
// DWORDs, including 0xFFFFFFFF, select nothing without an error. A string value or 8 bytes of data
// selects nothing and shows an error box with the matching message.
const LoadCase kLoads[] = {
    {"missing", std::nullopt, 23, nullptr},
    {"first", DwordValue(0), 0, nullptr},
    {"stored 7", DwordValue(7), 7, nullptr},
    {"last", DwordValue(24), 24, nullptr},
    {"past the list", DwordValue(25), -1, nullptr},
    {"far past", DwordValue(1000), -1, nullptr},
    {"no selection", DwordValue(0xFFFFFFFF), -1, nullptr},
    {"string", RegValue{kRegSz, {'7', 0}}, -1, "Ungültiger Datentyp für 'Effect'"},
    {"long data", RegValue{kRegBinary, std::vector<uint8_t>(8, 1)}, -1,
     "Fehler beim Holen der Daten für 'Effect'"},
};

// Opening creates the settings key and always starts on page t4. After an error box the title is
// "Vorlage" instead of the usual title. Image1 gets its picture in every case.
TEST_F(ConfigDialogTest, OpensOnTipsWithTheStoredTransitionSelected) {
  for (const LoadCase& c : kLoads) {
    registry.keys.clear();
    errors.clear();
    if (c.stored) Store(*c.stored);
    TConfig& config = Open();
    EXPECT_TRUE(registry.HasKey(kSettingsKey)) << c.what;
    EXPECT_EQ(Pages()->currentWidget()->objectName().toStdString(), "t4") << c.what;
    EXPECT_EQ(Combo()->currentIndex(), c.selected) << c.what;
    if (c.error) {
      ASSERT_EQ(errors.size(), 1u) << c.what;
      EXPECT_EQ(errors[0].text, c.error);
      EXPECT_EQ(config.windowTitle().toStdString(), "Vorlage") << c.what;
    } else {
      EXPECT_TRUE(errors.empty()) << c.what;
      EXPECT_EQ(config.windowTitle().toStdString(), "Quennick - Marrowdale") << c.what;
    }
    EXPECT_FALSE(Find<PictureBox>("Image1")->Picture().isNull()) << c.what;
  }
}

// A key that refuses to open behaves like a missing value: the default 23 is selected and no error
// is shown.
TEST_F(ConfigDialogTest, KeyThatCannotBeOpenedCountsAsMissing) {
  registry.refuseOpen = true;
  Open();
  EXPECT_EQ(Combo()->currentIndex(), 23);
  EXPECT_TRUE(errors.empty());
}

struct SaveCase {
  std::optional<RegValue> stored;
  // -1 would mean no selection, so -2 marks "leave the selection alone".
  int choose;  // the entry chosen before OK; -2 leaves the selection alone
  uint32_t expected;
};

// OK always writes a DWORD. The untouched default gives 23, and an unusable stored value left
// alone gives 0xFFFFFFFF (no selection). A chosen entry gives its index, even over a stored
// string.
const SaveCase kSaves[] = {
    {std::nullopt, -2, 23},
    {DwordValue(7), 12, 12},
    {DwordValue(7), 0, 0},
    {DwordValue(1000), -2, 0xFFFFFFFF},
    {RegValue{kRegSz, {'x', 0}}, -2, 0xFFFFFFFF},
    {RegValue{kRegSz, {'x', 0}}, 3, 3},
};

TEST_F(ConfigDialogTest, OkStoresTheSelectionAndCloses) {
  for (const SaveCase& c : kSaves) {
    registry.keys.clear();
    if (c.stored) Store(*c.stored);
    TConfig& config = Open();
    config.show();
    if (c.choose != -2) Combo()->setCurrentIndex(c.choose);
    Find<QPushButton>("Button9")->click();
    // The expected number tags each case in a failure message.
    EXPECT_EQ(Stored(), Describe(DwordValue(c.expected))) << c.expected;
    EXPECT_EQ(config.result(), QDialog::Accepted);
    EXPECT_FALSE(config.isVisible());
  }
}

// refuseOpen is set only after opening, so only the write fails. The error box is owned by the
// dialog, and the dialog stays open. Once writes are allowed again, a second OK stores the
// unchanged 7 and closes the dialog.
TEST_F(ConfigDialogTest, FailedWriteKeepsTheDialogOpen) {
  Store(DwordValue(7));
  TConfig& config = Open();
  config.show();
  registry.refuseOpen = true;
  Find<QPushButton>("Button9")->click();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].text, "Fehler beim Setzen der Daten für 'Effect'");
  EXPECT_EQ(errors[0].owner, &config);
  EXPECT_TRUE(config.isVisible());

  registry.refuseOpen = false;
  Find<QPushButton>("Button9")->click();
  EXPECT_EQ(Stored(), Describe(DwordValue(7)));
  EXPECT_FALSE(config.isVisible());
}

// Cancel closes with Rejected and leaves the stored 7, even though entry 2 was chosen.
TEST_F(ConfigDialogTest, CancelStoresNothing) {
  Store(DwordValue(7));
  TConfig& config = Open();
  config.show();
  Combo()->setCurrentIndex(2);
  Find<QPushButton>("Button10")->click();
  EXPECT_EQ(Stored(), Describe(DwordValue(7)));
  EXPECT_EQ(config.result(), QDialog::Rejected);
  EXPECT_FALSE(config.isVisible());
}

// Sends press and release straight to the target. Plain letters carry no text, but Escape and
// Return only need the key code.
void PressKey(QWidget* target, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(target, &release);
}

// QDialog normally rejects on Escape; here Escape must leave the dialog open and store nothing.
// Return presses the default Button9, which stores the chosen 9 and closes the dialog.
TEST_F(ConfigDialogTest, EscapeIsBoundToNothingAndEnterPressesOk) {
  Store(DwordValue(7));
  TConfig& config = Open();
  config.show();
  Combo()->setCurrentIndex(9);
  PressKey(&config, Qt::Key_Escape);
  EXPECT_TRUE(config.isVisible());
  EXPECT_EQ(Stored(), Describe(DwordValue(7)));
  PressKey(&config, Qt::Key_Return);
  EXPECT_FALSE(config.isVisible());
  EXPECT_EQ(Stored(), Describe(DwordValue(9)));
}

TEST_F(ConfigDialogTest, NoOwnerWithoutAWindowToOwnTheDialog) {
  // BindToOwner with either of these parent values must leave the dialog non-modal.
  for (int32_t parent : {0, 1234}) {
    TConfig& config = Open();
    config.BindToOwner(parent);
    EXPECT_EQ(config.windowModality(), Qt::NonModal) << parent;
  }
}

}  // namespace
}  // namespace brisander
