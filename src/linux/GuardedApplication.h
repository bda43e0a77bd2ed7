#pragma once
// The Qt application of the show and of the dialog, and the one boundary
// for errors of the Qt user interface: no exception leaves an event
// handler (Qt cannot unwind through its event loop). One that would is
// shown in the product's error box, and the event counts as handled.

#include <QApplication>

namespace brisander {

class GuardedApplication : public QApplication {
 public:
  // argc must outlive the application, as QApplication requires.
  GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace brisander
