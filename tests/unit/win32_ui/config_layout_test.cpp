// The Windows dialog builds the layout table: one control of the right
// class per component, under the right parent, at its bounds (at 96 dots
// per inch), with its caption and cursor, stacked in table order.

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "base/WideText.h"
#include "config/DialogLayout.h"
#include "config/Settings.h"
#include "win32/config/Config.h"

namespace brisander {
namespace {

// Filled in SetUp for each table name. control stays null if no window has the component's id, so
// the build test can report it.
struct Built {
  HWND control = nullptr;
  HWND parent = nullptr;  // the window the control is a child of
};

std::string ClassOf(HWND window) {
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

// Read as Unicode, so that the check sees what the user sees.
std::string TextOf(HWND window) {
  wchar_t text[256] = {};
  GetWindowTextW(window, text, std::size(text));
  return Utf8(text);
}

// The control's bounds relative to its parent's client area.
DialogBounds BoundsOf(HWND control) {
  RECT rect;
  GetWindowRect(control, &rect);
  // GetWindowRect gives screen coordinates. Mapping the rect's two corners from the screen
  // (nullptr) into the parent's client area puts them in the layout's frame of reference.
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

// An unlisted kind yields an empty name, which no window class has, so the class check fails.
const char* ExpectedClass(ComponentKind kind) {
  switch (kind) {
    case ComponentKind::PageControl:
      return WC_TABCONTROLA;
    case ComponentKind::Page:
    case ComponentKind::Panel:
      return "BrisanderContainer";
    case ComponentKind::GroupBox:
    case ComponentKind::Button:
      return "Button";
    case ComponentKind::DropDownList:
      return "ComboBox";
    case ComponentKind::Picture:
      return "BrisanderPicture";
    case ComponentKind::Shape:
    case ComponentKind::LinkLabel:
      return "Static";
    case ComponentKind::Memo:
      return "Edit";
  }
  return "";
}

class ConfigLayoutTest : public testing::Test {
 protected:
  void SetUp() override {
    // Registers the tab and standard control classes before the dialog is created, so the page
    // control can be made.
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    dialog.Create();
    window = FindWindowA("TConfig", nullptr);
    ASSERT_NE(window, nullptr);
    for (size_t index = 0; index < kDialogLayout.size(); ++index) {
      // A control's id comes from the component's index in the table, which ties each table name
      // to the window built for it.
      HWND control = FindControl(TConfig::ControlId(index));
      built[kDialogLayout[index].name] = {control, control ? GetParent(control) : nullptr};
    }
  }

  struct Search {
    int id;
    HWND found;
  };

  // Returning FALSE ends the enumeration at the first child with the wanted id; TRUE keeps
  // searching.
  static BOOL CALLBACK Visit(HWND child, LPARAM data) {
    auto* search = reinterpret_cast<Search*>(data);
    if (GetDlgCtrlID(child) != search->id) return TRUE;
    search->found = child;
    return FALSE;
  }

  // Among all descendants of the dialog.
  HWND FindControl(int id) {
    Search search{id, nullptr};
    // EnumChildWindows also walks nested children, so controls inside pages and panels are found.
    EnumChildWindows(window, Visit, reinterpret_cast<LPARAM>(&search));
    return search.found;
  }

  // The window a component's children are made in: a group box only draws
  // a frame, so what it holds lies in its own parent.
  HWND ContainerOf(std::string_view name) {
    if (name == kDialogName) return window;
    const DialogComponent* component = FindDialogComponent(name);
    // Nested group boxes recurse until they reach a container that is not a group box, or the
    // dialog.
    return component->kind == ComponentKind::GroupBox ? ContainerOf(component->parent)
                                                      : built[name].control;
  }

  // Each component where the table puts it, at `scale` times its layout
  // size.
  void ExpectBoundsOfTheTable(int scale) {
    HWND memo = built["Memo1"].control;
    for (const DialogComponent& component : kDialogLayout) {
      if (component.kind == ComponentKind::Page) continue;
      HWND control = built[component.name].control;
      DialogBounds expected = component.bounds;
      // A group box's children lie in the group box's parent, so their table bounds, given
      // relative to the box, are shifted by its left and top. A child at (5, 15) in a box at (10,
      // 20) is expected at (15, 35).
      if (const DialogComponent* parent = FindDialogComponent(component.parent);
          parent && parent->kind == ComponentKind::GroupBox) {
        expected.left += parent->bounds.left;
        expected.top += parent->bounds.top;
      }
      // At scale 2, (15, 35) with a size of 100 x 20 becomes (30, 70) with 200 x 40.
      expected = {expected.left * scale, expected.top * scale, expected.width * scale,
                  expected.height * scale};
      DialogBounds actual = BoundsOf(control);
      if (component.kind == ComponentKind::DropDownList)
        actual.height = expected.height;  // its field, closed
      if (component.kind == ComponentKind::LinkLabel) {
        // Over its line as the memo lays it out.
        const auto firstChar = SendMessageA(memo, EM_LINEINDEX, component.memoLine - 1, 0);
        const int lineTop =
            static_cast<short>(HIWORD(SendMessageA(memo, EM_POSFROMCHAR, firstChar, 0)));
        EXPECT_EQ(actual.top, BoundsOf(memo).top + lineTop) << component.name;
        // Once the top has been checked against the memo line, it is replaced, so the comparison
        // below checks only the other three values.
        actual.top = expected.top;
      }
      EXPECT_EQ(actual, expected) << component.name << " at " << actual.left << ", " << actual.top
                                  << ", " << actual.width << " x " << actual.height << " for scale "
                                  << scale;
    }
  }

  TConfig dialog;
  HWND window = nullptr;
  std::map<std::string_view, Built> built;
};

TEST_F(ConfigLayoutTest, BuildsEveryComponentOfTheTable) {
  for (const DialogComponent& component : kDialogLayout) {
    const std::string name(component.name);
    HWND control = built[component.name].control;
    ASSERT_NE(control, nullptr) << name;
    EXPECT_EQ(built[component.name].parent, ContainerOf(component.parent)) << name;
    EXPECT_STRCASEEQ(ClassOf(control).c_str(), ExpectedClass(component.kind)) << name;
    // A page is a tab item, so its caption is read from the page control at the page's index
    // instead of from a window text.
    if (component.kind == ComponentKind::Page) {
      wchar_t text[32] = {};
      TCITEMW item = {};
      item.mask = TCIF_TEXT;
      item.pszText = text;
      item.cchTextMax = std::size(text);
      SendMessageW(built["PageControl1"].control, TCM_GETITEMW, PageIndex(component.name),
                   reinterpret_cast<LPARAM>(&item));
      EXPECT_EQ(Utf8(text), component.caption) << name;
    } else if (component.kind == ComponentKind::DropDownList) {
      // A drop-down list must hold one entry per effect name. A memo's text is not compared.
      EXPECT_EQ(SendMessageA(control, CB_GETCOUNT, 0, 0), LRESULT(kEffectNames.size())) << name;
    } else if (component.kind != ComponentKind::Memo) {
      EXPECT_EQ(TextOf(control), component.caption) << name;
    }
  }
  ExpectBoundsOfTheTable(1);
}

// Moved to a monitor at 200 %, the dialog takes the size the system
// suggests and lays itself out at twice the size.
TEST_F(ConfigLayoutTest, LaysItselfOutAgainOnAMonitorOfAnotherDpi) {
  RECT frame;
  GetWindowRect(window, &frame);
  RECT client;
  GetClientRect(window, &client);
  // Growing the window by one more client size doubles the client area when the frame stays the
  // same, which is what a move to 200 % asks for.
  RECT suggested = {frame.left, frame.top, frame.right + client.right,
                    frame.bottom + client.bottom};
  // 192 is twice the 96 dots per inch the table's bounds are given for.
  SendMessageA(window, WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
  RECT moved;
  GetWindowRect(window, &moved);
  EXPECT_EQ(moved.right - moved.left, suggested.right - suggested.left);
  EXPECT_EQ(moved.bottom - moved.top, suggested.bottom - suggested.top);
  ExpectBoundsOfTheTable(2);
}

TEST_F(ConfigLayoutTest, EachComponentShowsItsCursor) {
  const HCURSOR hand = LoadCursorW(nullptr, IDC_HAND);
  for (const DialogComponent& component : kDialogLayout) {
    if (component.kind == ComponentKind::Page || component.kind == ComponentKind::PageControl)
      continue;
    HWND control = built[component.name].control;
    // Clearing the cursor first keeps a hand left by an earlier component from passing the check.
    SetCursor(nullptr);
    // Sends what the system sends when the mouse is over the control's client area: the message
    // goes to the parent, with the control as wParam.
    SendMessageA(GetParent(control), WM_SETCURSOR, reinterpret_cast<WPARAM>(control),
                 MAKELPARAM(HTCLIENT, 0));
    EXPECT_EQ(GetCursor() == hand, component.cursor == DialogCursor::Hand) << component.name;
  }
}

TEST_F(ConfigLayoutTest, SiblingsAreStackedInTableOrder) {
  std::map<HWND, std::vector<std::string_view>> expected;
  for (const DialogComponent& component : kDialogLayout)
    expected[built[component.name].parent].push_back(component.name);
  for (const auto& [parent, order] : expected) {
    std::vector<std::string_view> bottomToTop;
    // The first child is the topmost; its last sibling is the bottom of the stack, and GW_HWNDPREV
    // walks upward. The list therefore runs bottom to top and must match the table's order.
    for (HWND child = GetWindow(GetWindow(parent, GW_CHILD), GW_HWNDLAST); child;
         child = GetWindow(child, GW_HWNDPREV)) {
      // An id's offset from ControlId(0) gives its table index, and windows whose ids fall outside
      // the table are left out.
      if (const int index = GetDlgCtrlID(child) - TConfig::ControlId(0);
          index >= 0 && index < int(kDialogLayout.size()))
        bottomToTop.push_back(kDialogLayout[size_t(index)].name);
    }
    EXPECT_EQ(bottomToTop, order);
  }
}

}  // namespace
}  // namespace brisander
