#!/usr/bin/env bash
# A preview and a full-screen show run at the same time in two processes
# and end in either order. The one that ends first leaves the settings to
# the other: while the other runs, the page transitions stay on and the
# sound path keeps its marker. After both, the store is as before.
source "$(dirname "$0")/../scenario.bash"
start_display 800x600

end_preview() { close_host_window; }
end_full_screen() { xdotool key a; }

for first in preview full_screen; do
  note "the $first ends first"
  fresh_show "$first"
  start_host_window
  start_show /p "$HOST"
  preview_pid=$SHOW_PID
  wait_until 20 picture_pages 1 || fail "the preview shows no picture"
  xdotool mousemove 400 300
  start_show /s
  full_screen_pid=$SHOW_PID
  wait_until 20 picture_pages 2 || fail "the full-screen show shows no picture"
  [ "$(stored "$SOUND_KEY" "")" = "$SOUND_PATH[deactivated][deactivated]" ] ||
    fail "sound during both shows: $(stored "$SOUND_KEY" "")"
  [ "$(stored "$BROWSER_KEY" Page_Transitions)" = 0x1 ] || fail "page transitions not on"

  if [ "$first" = preview ]; then
    first_pid=$preview_pid second_pid=$full_screen_pid second=full_screen
  else
    first_pid=$full_screen_pid second_pid=$preview_pid second=preview
  fi
  "end_$first"
  wait_exit "$first_pid" 15 || fail "the $first did not end"
  [ "$EXIT_CODE" = 0 ] || fail "the $first: exit code $EXIT_CODE"
  kill -0 "$second_pid" 2>/dev/null || fail "the $second ended too"
  [ "$(stored "$BROWSER_KEY" Page_Transitions)" = 0x1 ] ||
    fail "page transitions after the first end: $(stored "$BROWSER_KEY" Page_Transitions)"
  [[ "$(stored "$SOUND_KEY" "")" == "$SOUND_PATH[deactivated]"* ]] ||
    fail "sound after the first end: $(stored "$SOUND_KEY" "")"

  "end_$second"
  SHOW_PID=$second_pid
  check_clean_end
  [ "$second" = preview ] || close_host_window
done
echo "all cases passed"
