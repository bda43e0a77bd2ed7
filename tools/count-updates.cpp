// Counts what reaches the screen, from outside the program that draws it:
// every time the X server reports new damage to the root window (the
// X Damage extension), prints "<ms since the epoch> frame" and takes the
// damage back, so that the next drawing is reported again. Runs until it
// is killed or the server goes.
//
// Usage: DISPLAY=:n count-updates

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

long long NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

int main() {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) {
    std::fprintf(stderr, "count-updates: no X server\n");
    return 1;
  }
  const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_damage_id);
  if (!extension || !extension->present) {
    std::fprintf(stderr, "count-updates: the X server has no Damage extension\n");
    return 1;
  }
  std::free(xcb_damage_query_version_reply(
      connection, xcb_damage_query_version(connection, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
      nullptr));
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const xcb_damage_damage_t damage = xcb_generate_id(connection);
  xcb_damage_create(connection, damage, root, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
  xcb_flush(connection);

  const uint8_t damageNotify = extension->first_event + XCB_DAMAGE_NOTIFY;
  while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
    const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owner(event, &std::free);
    if ((event->response_type & 0x7F) != damageNotify) continue;
    std::printf("%lld frame\n", NowMs());
    std::fflush(stdout);
    xcb_damage_subtract(connection, damage, XCB_NONE, XCB_NONE);
    xcb_flush(connection);
  }
  xcb_disconnect(connection);
  return 0;
}
