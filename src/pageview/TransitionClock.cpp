/*
 * Keeps the start time and duration, and turns any given moment into progress from 0 to 1.
 */
#include "pageview/TransitionClock.h"

#include <algorithm>

namespace brisander {

void TransitionClock::Start(double durationSeconds, PageClock::time_point now) {
  start_ = now;
  // A negative duration counts as zero.
  duration_ = std::chrono::duration_cast<PageClock::duration>(
      std::chrono::duration<double>(std::max(durationSeconds, 0.0)));
  running_ = true;
}

double TransitionClock::Progress(PageClock::time_point now) const {
  // A zero duration gives 1 at once, so the transition ends on its first frame.
  if (!running_ || duration_.count() <= 0) return 1.0;
  const double elapsed = std::chrono::duration<double>(now - start_).count();
  // A moment before the start gives 0.
  return std::clamp(elapsed / std::chrono::duration<double>(duration_).count(), 0.0, 1.0);
}

}  // namespace brisander
