#!/usr/bin/env bash
# The show loses its display: the X server goes away, another client kills
# the show's connection (xkill), or destroys its window. Full screen and in
# a preview, the
# show ends as it would on SIGTERM: the store as before, no scratch file,
# no record of a running show.
source "$(dirname "$0")/../scenario.bash"

# name | mode | how the display goes
cases=(
  "X server dies, full screen|/s|kill_x_server"
  "X server dies, preview|/p|kill_x_server"
  "connection killed, full screen|/s|kill_show_connection"
  "connection killed, preview|/p|kill_show_connection"
  "window destroyed, full screen|/s|destroy_show_window"
  "window destroyed, preview|/p|destroy_show_window"
)
kill_x_server() { kill -KILL "$XVFB_PID"; wait "$XVFB_PID" 2>/dev/null || true; }
kill_show_connection() { xkill -id "$(show_window)" >/dev/null; }
destroy_show_window() { xdotool windowclose "$(show_window)"; }

for entry in "${cases[@]}"; do
  IFS='|' read -r name mode action <<<"$entry"
  note "$name"
  start_xvfb 800x600
  fresh_show "${name//[ ,]/-}"
  if [ "$mode" = /p ]; then
    start_host_window
    start_show /p "$HOST"
  else
    start_show /s
  fi
  wait_first_slide
  check_store_during_show
  eval "$action"
  check_clean_end
done
echo "all cases passed"
