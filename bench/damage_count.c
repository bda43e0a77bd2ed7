// Counts the screen updates of an X display from outside, with the X Damage
// extension, for the whole screen or for each of several regions of it (the
// monitors of a screen split into several). The server reports every
// rectangle drawn on the root window with the time it was drawn. A frame
// may reach the screen in pieces, as a region of several rectangles; the
// pieces reach the server together and are drawn within a millisecond or
// two. So, within a region, a rectangle belongs to the update before it if
// it comes less than SAME_UPDATE_MS after that update's last one and covers
// none of the pixels the update drew; a frame that draws the same place
// again is always a new update. Taking the server's times, the count does
// not depend on how soon this program gets to read the reports. Prints one
// line per interval, "<ms since the epoch> <updates>..." with one count per
// region, until it is ended.
//
// Usage: damage_count [INTERVAL_MS [WxH+X+Y...]]
//   INTERVAL_MS  default 100
//   WxH+X+Y      the regions counted apart; the whole screen when none
// DISPLAY names the display.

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
#define MAX_REGIONS 8

// A region counted apart, and the update being counted in it: its
// rectangles, and when its last one was drawn.
typedef struct {
  xcb_rectangle_t area;
  xcb_rectangle_t pieces[MAX_UPDATE_PIECES];
  int pieceCount;
  xcb_timestamp_t lastDrawn;
  long updates;  // in the current interval
} Region;

static int Overlap(const xcb_rectangle_t* a, const xcb_rectangle_t* b) {
  return a->x < b->x + b->width && b->x < a->x + a->width && a->y < b->y + b->height &&
         b->y < a->y + a->height;
}

// Whether a rectangle drawn at server time `at` in the region begins a new
// update there, which it then joins.
static int BeginsUpdate(Region* region, const xcb_rectangle_t* drawn, xcb_timestamp_t at) {
  // Unsigned: the server's clock wraps after 49 days.
  const int soon = region->pieceCount > 0 && (uint32_t)(at - region->lastDrawn) < SAME_UPDATE_MS;
  int begins = !soon || region->pieceCount == MAX_UPDATE_PIECES;
  for (int i = 0; i < region->pieceCount && !begins; ++i)
    begins = Overlap(&region->pieces[i], drawn);
  if (begins) region->pieceCount = 0;
  region->pieces[region->pieceCount++] = *drawn;
  region->lastDrawn = at;
  return begins;
}

static long long NowMs(void) {
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  return (long long)now.tv_sec * 1000 + now.tv_nsec / 1000000;
}

int main(int argc, char** argv) {
  const long long interval = argc > 1 ? atoll(argv[1]) : 100;
  static Region regions[MAX_REGIONS];
  int regionCount = 0;
  for (int i = 2; i < argc; ++i) {
    unsigned width, height;
    int x, y;
    if (regionCount == MAX_REGIONS || sscanf(argv[i], "%ux%u+%d+%d", &width, &height, &x, &y) != 4) {
      fprintf(stderr, "damage_count: not a region, or one too many: %s\n", argv[i]);
      return 2;
    }
    regions[regionCount++].area =
        (xcb_rectangle_t){(int16_t)x, (int16_t)y, (uint16_t)width, (uint16_t)height};
  }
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
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  if (regionCount == 0)
    regions[regionCount++].area =
        (xcb_rectangle_t){0, 0, screen->width_in_pixels, screen->height_in_pixels};
  xcb_damage_create(connection, xcb_generate_id(connection), screen->root,
                    XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
  xcb_flush(connection);
  setvbuf(stdout, NULL, _IOLBF, 0);

  long long intervalEnd = NowMs() + interval;
  struct pollfd display = {xcb_get_file_descriptor(connection), POLLIN, 0};
  for (;;) {
    long long wait = intervalEnd - NowMs();
    if (wait > 0) poll(&display, 1, (int)wait);
    xcb_generic_event_t* event;
    while ((event = xcb_poll_for_event(connection))) {
      if ((event->response_type & 0x7F) == extension->first_event + XCB_DAMAGE_NOTIFY) {
        const xcb_damage_notify_event_t* notify = (xcb_damage_notify_event_t*)event;
        // Each region counts the part of the rectangle that lies in it.
        for (int i = 0; i < regionCount; ++i) {
          const xcb_rectangle_t* area = &regions[i].area;
          const int left = notify->area.x > area->x ? notify->area.x : area->x;
          const int top = notify->area.y > area->y ? notify->area.y : area->y;
          const int right = notify->area.x + notify->area.width < area->x + area->width
                                ? notify->area.x + notify->area.width
                                : area->x + area->width;
          const int bottom = notify->area.y + notify->area.height < area->y + area->height
                                 ? notify->area.y + notify->area.height
                                 : area->y + area->height;
          if (left >= right || top >= bottom) continue;
          const xcb_rectangle_t part = {(int16_t)left, (int16_t)top, (uint16_t)(right - left),
                                        (uint16_t)(bottom - top)};
          if (BeginsUpdate(&regions[i], &part, notify->timestamp)) ++regions[i].updates;
        }
      }
      free(event);
    }
    if (xcb_connection_has_error(connection)) return 0;  // the display went away
    if (NowMs() >= intervalEnd) {
      printf("%lld", intervalEnd);
      for (int i = 0; i < regionCount; ++i) {
        printf(" %ld", regions[i].updates);
        regions[i].updates = 0;
      }
      printf("\n");
      intervalEnd += interval;
    }
  }
}
