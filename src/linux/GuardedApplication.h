#pragma once
// The Qt application of the show and of the dialog, and the one boundary
// for errors of the Qt user interface: no exception leaves an event
// handler (Qt cannot unwind through its event loop). One that would is
// shown in the product's error box, or reported where the run says, and
// the event counts as handled.

#include <QApplication>
#include <functional>
#include <memory>
#include <string>

namespace brisander {

class GuardedApplication : public QApplication {
 public:
  // argc must outlive the application, as QApplication requires.
  GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

  bool notify(QObject* receiver, QEvent* event) override;

  // While the returned guard lives, such an error goes to `report` (with
  // the box's text) instead of the box.
  [[nodiscard]] std::shared_ptr<void> ReportErrorsTo(
      std::function<void(const std::string& text)> report);

 private:
  std::function<void(const std::string& text)> report_;
};

}  // namespace brisander
