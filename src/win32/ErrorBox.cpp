/*
 * Shows modal error boxes with an OK button, titled from the executable's path; an escaped error's
 * box is owned by its window's top-level window.
 */
#include "win32/ErrorBox.h"

#include "Application.h"
#include "base/AppError.h"
#include "base/WideText.h"

namespace brisander {

const std::string& ApplicationTitleText() {
  // Built on the first call and kept for later calls; the Windows ExecutablePath ignores both of
  // its arguments.
  static const std::string title = ApplicationTitle(ExecutablePath(0, nullptr));
  return title;
}

void ShowErrorBox(HWND owner, const std::string& text) {
  MessageBoxW(owner, Wide(text).c_str(), Wide(ApplicationTitleText()).c_str(),
              MB_OK | MB_ICONERROR);
}

void ReportEscapedError(HWND window, const std::exception& error) {
  ShowErrorBox(window ? GetAncestor(window, GA_ROOT) : nullptr, ErrorBoxText(error.what()));
}

}  // namespace brisander
