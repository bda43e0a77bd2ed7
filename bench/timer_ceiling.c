// The most frames per second a program paced by timers can show on this
// machine now: a loop with no work that sleeps until each refresh period of
// a 60 Hz display begins, as the show's page view does, and counts the
// periods in which it woke. A wake later than a whole period loses that
// period's frame; how often that happens depends on the machine (a virtual
// machine's timers wake late now and then), not on the program. Prints
// "<frames per second> <share of wakes later than 2 ms, in %>".
//
// Usage: timer_ceiling [SECONDS]   (default 10)

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#define PERIOD_NS 16666667LL

static long long NowNs(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

int main(int argc, char** argv) {
  const long long seconds = argc > 1 ? atoll(argv[1]) : 10;
  if (seconds < 1) {
    fprintf(stderr, "timer_ceiling: SECONDS must be a whole number of at least 1\n");
    return 2;
  }
  const long long start = NowNs();
  const long long end = start + seconds * 1000000000LL;
  long long period = 1;
  long wakes = 0;  // one frame each
  long lateWakes = 0;
  for (;;) {
    const long long due = start + period * PERIOD_NS;
    if (due >= end) break;
    const struct timespec until = {(time_t)(due / 1000000000LL), (long)(due % 1000000000LL)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, NULL) == EINTR) {
    }
    const long long now = NowNs();
    ++wakes;
    if (now - due > 2000000LL) ++lateWakes;
    // The next frame is due at the next period that has not begun yet.
    period = (now - start) / PERIOD_NS + 1;
  }
  printf("%.1f %.1f\n", wakes * 1e9 / (double)(end - start), 100.0 * lateWakes / (double)wakes);
  return 0;
}
