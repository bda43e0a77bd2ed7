// The configuration run mode: the dialog as the application's only window.

#include "Application.h"
#include "linux/ErrorBox.h"
#include "linux/GuardedApplication.h"
#include "linux/X11Display.h"
#include "linux/config/ConfigDialog.h"
#include "protocol/ScreenSaver.h"

namespace brisander {

int RunConfigDialog(const Invocation& invocation) {
  const std::string executablePath = ExecutablePath(invocation.argc, invocation.argv);
  if (!RequireX11Display(executablePath)) return 1;
  // Qt reads no argument: the command line is read.
  int argc = 1;
  GuardedApplication application(argc, invocation.argv);
  SetApplicationTitle(executablePath);
  TConfig dialog;
  dialog.BindToOwner(invocation.commandLine.ParentWindow);
  QObject::connect(&dialog, &QDialog::finished, &application, &QApplication::quit);
  dialog.show();
  application.exec();
  return 0;
}

}  // namespace brisander
