#pragma once
// The page view: shows the slideshow's page files the way the web browser
// control of the Windows build renders them, and plays the exit transition
// of the page it leaves. Like that control it has a 2-pixel frame and a
// scroll-bar strip on its right and bottom, which the slideshow window keeps
// out of sight by placing the view beyond its edges.

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <optional>
#include <string>

#include "base/Registry.h"
#include "pageview/PageViewModel.h"
#include "pageview/ViewChrome.h"

namespace brisander {

// Width of the vertical and height of the horizontal scroll-bar strip (the
// system metrics 20 and 21 of the slideshow window).
inline constexpr int kScrollBarArrowSize = 16;

class PageView : public QWidget {
  Q_OBJECT

 public:
  explicit PageView(QWidget* parent = nullptr, RegistryBackend& registry = CurrentUserRegistry());
  ~PageView() override;

  // Shows the page file at path, reading it and its picture afresh and
  // holding neither open. A page that cannot be read shows black. Plays the
  // exit transition of the page left when page transitions are on in the
  // store. Plays no navigation sound: every show mutes it for its whole
  // run, and the view exists only during shows. Never throws.
  void Navigate(const std::string& path);
  // As Navigate, with the page's text given for the page file: the page of
  // another monitor.
  void NavigateToText(const std::string& text, const std::string& pageFile);

  // The width inside the frame (page area plus the vertical scroll bar).
  int ClientWidth() const;
  void SetClientWidth(int width);

  // The rectangle, in the view's coordinates, in which pages are drawn.
  QRect PageArea() const;
  // The page currently shown, at the page area's size.
  QImage PageImage() const;
  const PageLayout& Layout() const { return model_.Layout(); }
  bool TransitionRunning() const { return model_.TransitionRunning(); }

 signals:
  // A frame went to the screen.
  void FrameShown();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The model's page follows the page area's size.
  void FollowSize();
  // Shows the page navigated to: its first frame, and the transition's.
  void StartShowing();
  void ShowFrame(PageClock::time_point now);
  // Where the page area lies in the window's backing store, if the view
  // can draw straight into it.
  std::optional<FrameView> BackingStoreArea();
  void ScheduleNextFrame();
  // One line per painted frame and per navigation, "<ms since the epoch>
  // frame|navigate <page area's width>x<height>", to the file
  // BRISANDER_FRAME_LOG names; for measuring (each monitor's view writes
  // its own lines).
  void LogEvent(const char* what);

  RegistryBackend& registry_;
  PageViewModel model_;
  // Frames go straight into the window's backing store, which holds the
  // last one. Where that cannot be reached (a hidden view), a frame of our
  // own holds them during a transition.
  QImage ownFrame_;
  bool ownFrameHoldsLastRender_ = false;
  // The moment of the frame shown last: a repaint shows it again.
  PageClock::time_point shownTime_ = PageClock::now();
  // The transition's first frame, which also started its clock: the
  // frames after it are due at whole refresh periods from it.
  PageClock::time_point pacingStart_ = PageClock::now();
  QTimer timer_;
  std::FILE* frameLog_ = nullptr;
};

}  // namespace brisander
