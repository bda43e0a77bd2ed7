#include "win32/slideshow/FramePacer.h"

#include <dwmapi.h>
#include <mmsystem.h>

#include <algorithm>

namespace brisander {
namespace {

// Windows 10 1803 and later; older systems refuse the flag.
constexpr DWORD kHighResolutionTimer = 0x00000002;
constexpr DWORD kDefaultRefreshRate = 60;

LONGLONG Now() {
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  return counter.QuadPart;
}

LONGLONG CounterFrequency() {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return frequency.QuadPart;
}

// Frames per second of the primary display; 0 and 1 stand for the
// hardware's default rate.
DWORD RefreshRate() {
  DEVMODEW mode{};
  mode.dmSize = sizeof mode;
  if (!EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode) || mode.dmDisplayFrequency <= 1)
    return kDefaultRefreshRate;
  return std::clamp<DWORD>(mode.dmDisplayFrequency, 24, 500);
}

bool CompositorRuns() {
  BOOL enabled = FALSE;
  return SUCCEEDED(DwmIsCompositionEnabled(&enabled)) && enabled;
}

HANDLE MakeTimer() {
  if (HANDLE timer =
          CreateWaitableTimerExW(nullptr, nullptr, kHighResolutionTimer, TIMER_ALL_ACCESS))
    return timer;
  return CreateWaitableTimerW(nullptr, FALSE, nullptr);
}

}  // namespace

FramePacer::FramePacer(HWND window, UINT message)
    : window_(window),
      message_(message),
      timer_(MakeTimer()),
      stop_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

FramePacer::~FramePacer() { Stop(); }

void FramePacer::Start() {
  if (Running()) return;
  ResetEvent(stop_.get());
  beatPending_ = false;
  thread_ = std::thread([this] { Beat(); });
}

void FramePacer::Stop() {
  if (!Running()) return;
  SetEvent(stop_.get());
  thread_.join();
}

void FramePacer::Beat() {
  const LONGLONG frequency = CounterFrequency();
  const LONGLONG period = frequency / RefreshRate();
  const bool compositor = CompositorRuns();
  // Timer waits are at least a millisecond apart unless the timer is a
  // high-resolution one; ask the system for that resolution meanwhile.
  timeBeginPeriod(1);
  LONGLONG due = Now() + period;
  for (;;) {
    const LONGLONG waitStart = Now();
    if (compositor) DwmFlush();
    // A compositor that returns at once (or none) leaves the pace to the
    // timer.
    if (Now() - waitStart < period / 2 && !WaitUntil(due)) break;
    if (WaitForSingleObject(stop_.get(), 0) == WAIT_OBJECT_0) break;
    const LONGLONG now = Now();
    // After a stall the beat starts afresh rather than catching up.
    due = now - due > period ? now + period : due + period;
    if (!beatPending_.exchange(true)) PostMessageW(window_, message_, 0, 0);
  }
  timeEndPeriod(1);
}

bool FramePacer::WaitUntil(LONGLONG due) {
  const LONGLONG left = due - Now();
  if (left > 0 && timer_) {
    // Relative due time in 100-nanosecond units, negative.
    LARGE_INTEGER relative;
    relative.QuadPart = -std::max<LONGLONG>(1, left * 10'000'000 / CounterFrequency());
    SetWaitableTimer(timer_.get(), &relative, 0, nullptr, nullptr, FALSE);
    const HANDLE handles[] = {stop_.get(), timer_.get()};
    return WaitForMultipleObjects(2, handles, FALSE, INFINITE) != WAIT_OBJECT_0;
  }
  return WaitForSingleObject(stop_.get(), 0) != WAIT_OBJECT_0;
}

}  // namespace brisander
