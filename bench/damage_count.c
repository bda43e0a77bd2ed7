// Counts the screen updates of an X display from outside, with the X Damage
// extension. The server reports every rectangle drawn on the root window
// with the time it was drawn. A frame may reach the screen in pieces, as a
// region of several rectangles; the pieces reach the server together and
// are drawn within a millisecond or two. So a rectangle belongs to the
// update before it if it comes less than SAME_UPDATE_MS after that update's
// last one and covers none of the pixels the update drew; a frame that
// draws the same place again is always a new update. Taking the server's
// times, the count does not depend on how soon this program gets to read
// the reports. Prints one line per interval,
// "<ms since the epoch> <updates>", until it is ended.
//
// Usage: damage_count [INTERVAL_MS]   (default 100; DISPLAY names the display)

#include <poll.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

// In the server's milliseconds: frames of a 60 Hz program come 16.7 ms
// apart, a late one and the next one still several.
#define SAME_UPDATE_MS 3
#define MAX_UPDATE_PIECES 256

// The update being counted: its rectangles, and when its last one was drawn.
static xcb_rectangle_t pieces[MAX_UPDATE_PIECES];
static int pieceCount = 0;
static xcb_timestamp_t lastDrawn = 0;

static int Overlap(const xcb_rectangle_t* a, const xcb_rectangle_t* b) {
  return a->x < b->x + b->width && b->x < a->x + a->width && a->y < b->y + b->height &&
         b->y < a->y + a->height;
}

// Whether a rectangle drawn at server time `at` begins a new update, which
// it then joins.
static int BeginsUpdate(const xcb_rectangle_t* drawn, xcb_timestamp_t at) {
  // Unsigned: the server's clock wraps after 49 days.
  const int soon = pieceCount > 0 && (uint32_t)(at - lastDrawn) < SAME_UPDATE_MS;
  int begins = !soon || pieceCount == MAX_UPDATE_PIECES;
  for (int i = 0; i < pieceCount && !begins; ++i) begins = Overlap(&pieces[i], drawn);
  if (begins) pieceCount = 0;
  pieces[pieceCount++] = *drawn;
  lastDrawn = at;
  return begins;
}

static long long NowMs(void) {
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  return (long long)now.tv_sec * 1000 + now.tv_nsec / 1000000;
}

int main(int argc, char** argv) {
  const long long interval = argc > 1 ? atoll(argv[1]) : 100;
  xcb_connection_t* connection = xcb_connect(NULL, NULL);
  if (xcb_connection_has_error(connection)) {
    fprintf(stderr, "damage_count: cannot open the display\n");
    return 1;
  }
  const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_damage_id);
  if (!extension || !extension->present) {
    fprintf(stderr, "damage_count: the display has no Damage extension\n");
    return 1;
  }
  free(xcb_damage_query_version_reply(
      connection,
      xcb_damage_query_version(connection, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
      NULL));
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  xcb_damage_create(connection, xcb_generate_id(connection), root,
                    XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
  xcb_flush(connection);
  setvbuf(stdout, NULL, _IOLBF, 0);

  long long intervalEnd = NowMs() + interval;
  long updates = 0;
  struct pollfd display = {xcb_get_file_descriptor(connection), POLLIN, 0};
  for (;;) {
    long long wait = intervalEnd - NowMs();
    if (wait > 0) poll(&display, 1, (int)wait);
    xcb_generic_event_t* event;
    while ((event = xcb_poll_for_event(connection))) {
      if ((event->response_type & 0x7F) == extension->first_event + XCB_DAMAGE_NOTIFY) {
        const xcb_damage_notify_event_t* notify = (xcb_damage_notify_event_t*)event;
        if (BeginsUpdate(&notify->area, notify->timestamp)) ++updates;
      }
      free(event);
    }
    if (xcb_connection_has_error(connection)) return 0;  // the display went away
    if (NowMs() >= intervalEnd) {
      printf("%lld %ld\n", intervalEnd, updates);
      updates = 0;
      intervalEnd += interval;
    }
  }
}
