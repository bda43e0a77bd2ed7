/*
 * Catches any std::exception that escapes an event's delivery, turns its message into the error
 * box's text, and sends that to the installed reporter or else to a box over the active window.
 */
#include "linux/GuardedApplication.h"

#include <exception>

#include "base/AppError.h"
#include "linux/ErrorBox.h"

namespace brisander {

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    const std::string text = ErrorBoxText(error.what());
    if (report_)
      report_(text);
    else
      ShowErrorBox(activeWindow(), text);
    return true;
  }
}

std::shared_ptr<void> GuardedApplication::ReportErrorsTo(
    std::function<void(const std::string& text)> report) {
  report_ = std::move(report);
  // The guard holds no object: its deleter alone clears the reporter, so the guard must not
  // outlive the application.
  return std::shared_ptr<void>(nullptr, [this](void*) { report_ = nullptr; });
}

}  // namespace brisander
