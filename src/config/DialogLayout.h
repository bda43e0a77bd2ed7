#pragma once
// The layout of the configuration dialog, for both platforms: every
// component with its kind, parent, bounds, caption, cursor, picture and
// click handler. Each platform's dialog builds itself from this table.
//
// The table is in creation order. Among the children of one parent that is
// both the stacking order (bottom to top: where two components share a
// pixel, the later one takes the click) and the tab order.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "config/DialogContent.h"
#include "resources/Pictures.h"

namespace brisander {

// The window's client area, and the unit of every position in the table:
// pixels at 96 dots per inch.
inline constexpr int kDialogClientWidth = 513;
inline constexpr int kDialogClientHeight = 401;
inline constexpr int kLayoutDpi = 96;
// "MS Sans Serif", 11 pixels high (8 points) at 96 dots per inch.
inline constexpr const char* kDialogFontName = "MS Sans Serif";
inline constexpr int kDialogFontPixels = 11;
// comboEffekt: entries of 13 pixels, 20 of them shown when dropped down.
inline constexpr int kEffectEntryHeight = 13;
inline constexpr int kEffectVisibleEntries = 20;
// Memo1 gives every line of the "About" text 13 pixels.
inline constexpr int kMemoLineHeight = 13;

enum class ComponentKind : uint8_t {
  PageControl,   // tabs that may wrap into several rows
  Page,          // one tab sheet; its caption is the tab's text
  Panel,         // a panel without bevel
  GroupBox,      // a frame with a caption; its children are placed inside it
  DropDownList,  // offers only its entries (the transitions), no typing
  Picture,       // shows its picture at the picture's size; without one it
                 // is an invisible hot region
  Shape,         // a white rectangle with a grey outline
  Memo,          // read-only text without border on white, lines centred
  LinkLabel,     // fixed-size text on white, blue and underlined
  Button,
};

enum class DialogCursor : uint8_t { Default, Hand, Arrow };

// What a click on a component does.
enum class DialogHandler : uint8_t {
  None,
  Button9Click,   // OK: store the choice, then close
  Button10Click,  // Cancel: close
  Link,           // open the component's web page (DialogComponent::link)
};

struct DialogBounds {
  int left, top, width, height;
  friend constexpr bool operator==(const DialogBounds&, const DialogBounds&) = default;
};

struct DialogComponent {
  std::string_view name;    // the component's name in the layout
  std::string_view parent;  // "TConfig" for the window itself
  ComponentKind kind;
  DialogBounds bounds;  // relative to the parent, at 96 dots per inch
  std::string_view caption;
  DialogCursor cursor = DialogCursor::Default;
  int picture = 0;  // one of the layout pictures of Pictures.h, or 0
  DialogHandler handler = DialogHandler::None;
  DialogLink link = {};  // when the handler is DialogHandler::Link
  int memoLine = 0;      // a link label: the line of Memo1 it repeats and covers
};

inline constexpr std::string_view kDialogName = "TConfig";

namespace layout {

constexpr DialogComponent HotRegion(std::string_view name, std::string_view page,
                                    DialogBounds bounds, DialogLink link) {
  return {
      name, page, ComponentKind::Picture, bounds, {}, DialogCursor::Hand, 0, DialogHandler::Link,
      link};
}

// A link label covers its line of Memo1 (6, 32 on "About") and shows the
// same text.
constexpr DialogComponent LinkLabel(std::string_view name, int left, int width,
                                    AboutLinkLabel label) {
  return {name,
          "t3",
          ComponentKind::LinkLabel,
          {left, 32 + kMemoLineHeight * (label.line - 1), width, 17},
          AboutLabelText(label),
          DialogCursor::Hand,
          0,
          DialogHandler::Link,
          label.link,
          label.line};
}

}  // namespace layout

inline constexpr std::array kDialogLayout = {
    DialogComponent{"PageControl1", kDialogName, ComponentKind::PageControl, {5, 5, 502, 354}, {}},
    DialogComponent{"t1", "PageControl1", ComponentKind::Page, {}, "Options"},
    DialogComponent{"t2", "PageControl1", ComponentKind::Page, {}, "Links"},
    DialogComponent{"t3", "PageControl1", ComponentKind::Page, {}, "About"},
    DialogComponent{"t4", "PageControl1", ComponentKind::Page, {}, "Tips"},

    DialogComponent{"GroupBox4", "t1", ComponentKind::GroupBox, {4, 3, 485, 54}, " Transition  "},
    DialogComponent{"comboEffekt", "GroupBox4", ComponentKind::DropDownList, {10, 20, 447, 21}, {}},
    DialogComponent{"GroupBox10", "t1", ComponentKind::GroupBox, {4, 60, 485, 261}, " Info  "},
    // Shows the info picture, loaded when the dialog is created.
    DialogComponent{"Image1",
                    "GroupBox10",
                    ComponentKind::Picture,
                    {12, 14, 445, 241},
                    {},
                    DialogCursor::Hand,
                    0,
                    DialogHandler::Link,
                    DialogLink::Image1Click},

    DialogComponent{"Image2",
                    "t2",
                    ComponentKind::Picture,
                    {4, 8, 486, 313},
                    {},
                    DialogCursor::Default,
                    kLinksPicture},
    layout::HotRegion("Image9", "t2", {296, 16, 193, 305}, DialogLink::Image5Click),
    layout::HotRegion("Image7", "t2", {8, 272, 289, 22}, DialogLink::Image7Click),
    layout::HotRegion("Image8", "t2", {8, 294, 289, 22}, DialogLink::Image8Click),
    layout::HotRegion("Image6", "t2", {8, 208, 289, 65}, DialogLink::Image6Click),
    layout::HotRegion("Image5", "t2", {8, 144, 289, 65}, DialogLink::Image5Click),
    layout::HotRegion("Image3", "t2", {8, 16, 289, 65}, DialogLink::Image3Click),
    layout::HotRegion("Image4", "t2", {8, 80, 289, 65}, DialogLink::StaticText5Click),

    DialogComponent{"AboutShape4", "t3", ComponentKind::Shape, {4, 8, 486, 310}, {}},
    DialogComponent{"Image10",
                    "t3",
                    ComponentKind::Picture,
                    {344, 100, 100, 100},
                    {},
                    DialogCursor::Hand,
                    kLogoPicture,
                    DialogHandler::Link,
                    DialogLink::StaticText5Click},
    DialogComponent{"Memo1", "t3", ComponentKind::Memo, {6, 32, 323, 273}, {}, DialogCursor::Arrow},
    layout::LinkLabel("StaticText5", 124, 89, kAboutCodingLabel),
    layout::LinkLabel("StaticText1", 124, 89, kAboutPhotosLabel),
    layout::LinkLabel("StaticText2", 103, 147, kAboutNameLabel),
    DialogComponent{"Button1",
                    "t3",
                    ComponentKind::Button,
                    {344, 229, 100, 25},
                    "Donate...",
                    DialogCursor::Default,
                    0,
                    DialogHandler::Link,
                    DialogLink::Button1Click},

    DialogComponent{"Image14",
                    "t4",
                    ComponentKind::Picture,
                    {4, 8, 486, 313},
                    {},
                    DialogCursor::Default,
                    kTipsPicture},
    layout::HotRegion("Image11", "t4", {256, 176, 225, 137}, DialogLink::Image11Click),
    layout::HotRegion("Image12", "t4", {16, 176, 217, 137}, DialogLink::Image12Click),
    layout::HotRegion("Image13", "t4", {16, 14, 465, 137}, DialogLink::Image13Click),

    DialogComponent{"Panel1", kDialogName, ComponentKind::Panel, {0, 360, 513, 41}, {}},
    DialogComponent{"Button10",
                    "Panel1",
                    ComponentKind::Button,
                    {424, 8, 83, 25},
                    "Cancel",
                    DialogCursor::Default,
                    0,
                    DialogHandler::Button10Click},
    // The default button: Enter presses it unless another button has the
    // focus.
    DialogComponent{"Button9",
                    "Panel1",
                    ComponentKind::Button,
                    {332, 8, 83, 25},
                    "OK",
                    DialogCursor::Default,
                    0,
                    DialogHandler::Button9Click},
};

// The page in front when creation stops before the stored choice is read;
// reading it brings "Tips" to the front.
inline constexpr std::string_view kLayoutActivePage = "t3";
inline constexpr std::string_view kSettingsActivePage = "t4";

// The component of that name, or nullptr.
constexpr const DialogComponent* FindDialogComponent(std::string_view name) {
  for (const auto& component : kDialogLayout)
    if (component.name == name) return &component;
  return nullptr;
}

// The position of a page among the tabs, from 0.
constexpr int PageIndex(std::string_view page) {
  int index = 0;
  for (const auto& component : kDialogLayout) {
    if (component.kind != ComponentKind::Page) continue;
    if (component.name == page) return index;
    ++index;
  }
  return -1;
}

}  // namespace brisander
