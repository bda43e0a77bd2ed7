#pragma once
// Beats once per display frame while a transition plays: a thread of its
// own waits for the compositor's next frame where there is one, otherwise
// on a high-resolution waitable timer at the display's refresh rate, and
// posts a message to the window each time. The window draws on its own
// thread, in its own message handling; beats do not queue up behind a
// frame that takes long.

#include <windows.h>

#include <atomic>
#include <thread>

#include "base/WinHolders.h"

namespace brisander {

class FramePacer {
 public:
  // Posts `message` to `window` at every beat.
  FramePacer(HWND window, UINT message);
  ~FramePacer();
  FramePacer(const FramePacer&) = delete;
  FramePacer& operator=(const FramePacer&) = delete;

  // Starts beating unless it beats already.
  void Start();
  // Stops and waits for the beating thread to end.
  void Stop();
  bool Running() const { return thread_.joinable(); }
  // The window has taken the last beat's message: the next may be posted.
  void BeatTaken() { beatPending_ = false; }

 private:
  void Beat();
  // Waits for `due` (a QueryPerformanceCounter reading) or the stop event;
  // false on the stop event.
  bool WaitUntil(LONGLONG due);

  HWND window_;
  UINT message_;
  UniqueKernelHandle timer_;
  UniqueKernelHandle stop_;
  std::thread thread_;
  std::atomic<bool> beatPending_{false};
};

}  // namespace brisander
