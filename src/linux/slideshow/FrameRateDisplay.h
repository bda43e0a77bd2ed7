#pragma once
// The frame rate in the lower left corner of a show (--fps), as
// XScreenSaver's screen savers draw theirs: the frames that reached the
// screen in the last second.

#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>

namespace brisander {

class PageView;

class FrameRateDisplay : public QLabel {
  Q_OBJECT

 public:
  // Counts the frames of `view`, and sits over it in `parent`.
  FrameRateDisplay(QWidget* parent, PageView& view);

 protected:
  // Follows the size of the window it sits in.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CountFrame();
  void ShowRate();
  void PlaceInCorner();

  QTimer timer_;
  QElapsedTimer elapsed_;
  int frames_ = 0;
};

}  // namespace brisander
