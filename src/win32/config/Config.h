#pragma once
// The configuration dialog: four pages, the choice of transition on
// "Options", links to web pages on the others; OK stores the choice.

#include <windows.h>

#include <functional>
#include <vector>

#include "base/WinHolders.h"
#include "config/DialogLayout.h"

namespace brisander {

class TConfig {
 public:
  // `parentWindow`: the window named on the command line, 0 for none.
  explicit TConfig(int32_t parentWindow = 0) : ParentWindow(parentWindow) {}
  TConfig(const TConfig&) = delete;
  TConfig& operator=(const TConfig&) = delete;

  // Creates the window with its layout, hidden, and runs FormCreate.
  void Create();
  // Shows the dialog centred and gives it the focus.
  void Show();
  // The dialog's own keys: Ctrl+Tab between pages, Tab through the
  // controls, Enter for the focused or the default button. True when the
  // message was used.
  bool HandleKey(const MSG& message);

  // The control id of the component at that place in the layout table.
  static constexpr int ControlId(size_t tableIndex) { return 100 + static_cast<int>(tableIndex); }

 private:
  struct TCreateParams {
    DWORD style;
    DWORD exStyle;
    HWND owner;
  };

  // One built component of the layout table and its window.
  struct BuiltComponent {
    const DialogComponent* component;
    HWND window;
  };

  TCreateParams CreateParams() const;
  void BuildLayout();
  HWND BuildComponent(const DialogComponent& component, int id, HWND parent);
  // Places every component for the current DPI: at first, and again when
  // the dialog moves to a monitor of another DPI.
  void PlaceComponents();
  void CreateFonts();

  void FormCreate();
  void FormClose();
  void LoadSettings();
  void SaveSettings();
  void Button9Click();
  void Button10Click();
  void LinkClick(DialogLink link);
  void Click(const DialogComponent& component);

  // Runs a handler the way the class library runs event handlers: an error
  // that escapes it is shown in the error box, and the dialog goes on.
  void RunHandler(const std::function<void()>& handler);

  int ActivePage() const;
  void SelectPage(int index);
  void ShowPage(int index);
  void MoveFocus(bool backwards);

  int Scale(int pixels) const;
  RECT Bounds(const DialogBounds& bounds) const;
  HWND Window(std::string_view name) const;
  HBITMAP KeepBitmap(UniqueBitmap bitmap);
  void Close();

  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT ControlColor(HDC dc, HWND control);
  void DpiChanged(int dpi, const RECT& suggested);

  const int32_t ParentWindow;
  HWND Handle = nullptr;
  HWND Owner = nullptr;
  HWND PageControl1 = nullptr;
  std::vector<HWND> Pages;  // in tab order
  HWND Button9 = nullptr;
  HWND comboEffekt = nullptr;
  HWND Image1 = nullptr;
  HWND Memo1 = nullptr;
  HWND FocusedControl = nullptr;           // restored when the dialog is activated again
  std::vector<BuiltComponent> Components;  // in table order

  int Dpi = kLayoutDpi;
  UniqueFont Font;
  UniqueFont LinkFont;
  std::vector<UniqueBitmap> Bitmaps;  // every picture shown, released with the dialog
  // The dialog's window; declared last, so that it goes before the fonts
  // and pictures it shows. Handle is its handle while it exists.
  UniqueWindow window_;
};

}  // namespace brisander
