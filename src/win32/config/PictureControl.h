#pragma once
// The dialog's picture control: draws its bitmap over its whole area, and
// without a bitmap it is invisible, which makes it a clickable hot region
// over a background picture.

#include <windows.h>

namespace brisander {

// The control reports a click (button pressed and released over it) to its
// parent as WM_COMMAND with STN_CLICKED; the parent decides what a click on
// it means. The bitmap stays owned by the caller.
HWND CreatePictureControl(HWND parent, int id, const RECT& bounds, HBITMAP bitmap);

// The bitmap the control shows, or nullptr.
HBITMAP ShownBitmap(HWND control);

// Replaces the control's bitmap and redraws it.
void SetPictureBitmap(HWND control, HBITMAP bitmap);

}  // namespace brisander
