// The configuration run mode: the dialog as the application's main window
// and the message loop that ends when it closes.

#include <windows.h>
#include <commctrl.h>

#include "Application.h"
#include "base/AppError.h"
#include "base/WinHolders.h"
#include "win32/ErrorBox.h"
#include "win32/config/Config.h"

namespace brisander {

int RunConfigDialog(const Invocation& invocation) {
  // COM on the main thread as a single-threaded apartment, as the shell's
  // ShellExecuteA asks of its callers.
  const ComScope com;
  INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  TConfig dialog(invocation.commandLine.ParentWindow);
  try {
    dialog.Create();
  } catch (const std::exception& error) {  // the layout itself could not be built
    ShowErrorBox(nullptr, ErrorBoxText(error.what()));
    return 0;
  }
  dialog.Show();
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (dialog.HandleKey(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}

}  // namespace brisander
