#pragma once
// The time line of one transition: started with its duration, asked for its
// progress at a moment. Times come from the caller, so that a frame drawn
// for a moment shows that moment whatever the drawing itself costs.

#include <chrono>

namespace brisander {

using PageClock = std::chrono::steady_clock;

class TransitionClock {
 public:
  void Start(double durationSeconds, PageClock::time_point now);
  void Stop() { running_ = false; }

  bool Running() const { return running_; }
  // 0 at the start to 1 at the end and after; 1 when not running.
  double Progress(PageClock::time_point now) const;
  bool Finished(PageClock::time_point now) const { return Progress(now) >= 1.0; }

 private:
  bool running_ = false;
  PageClock::time_point start_;
  PageClock::duration duration_{};
};

}  // namespace brisander
