#include "linux/GuardedApplication.h"

#include <exception>

#include "base/AppError.h"
#include "linux/ErrorBox.h"

namespace brisander {

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    ShowErrorBox(activeWindow(), ErrorBoxText(error.what()));
    return true;
  }
}

}  // namespace brisander
