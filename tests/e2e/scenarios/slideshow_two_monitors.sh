#!/usr/bin/env bash
# The full-screen show on a desk of two monitors (1920x1080, primary, and
# 1280x1024 beside it): both show the photo fitted to their own size, a
# window on the second monitor is covered, and input on the second monitor
# ends the show as it does on the first: a move of more than 5 pixels (not
# one of 3), a click, which reaches no window under it. A monitor that goes
# during the show leaves it running on the other.
source "$(dirname "$0")/../scenario.bash"
start_display 3200x1080
split_into_two_monitors
if [ "$(monitor_count)" != 2 ]; then
  echo "the programs see $(monitor_count) monitor(s) on this display, not 2: cannot run here"
  exit 77
fi

# A window of another program on the second monitor; MARKER is its id.
open_marker_window() {
  xmessage -geometry 600x300+2100+200 -title marker "BANK STATEMENT  balance: 1234.56" 2>/dev/null &
  at_exit "kill $! 2>/dev/null"
  wait_until 10 find_window '^marker$' || fail "the marker window did not open"
  MARKER="$(find_window '^marker$')"
}

# The colours of a part of the screen ("W H X Y").
colours_in() {
  import -display "$DISPLAY" -window root -crop "$1x$2+$3+$4" +repage png:- 2>/dev/null |
    convert png:- -unique-colors txt:- | grep -c '^[0-9]'
}
# The photo's colours fill the part.
shows_a_photo_in() { [ "$(colours_in "$@")" -gt 100 ]; }

# name | the input on the second monitor | whether it ends the show
cases=(
  "a move of 3 pixels|xdotool mousemove 2403 503|no"
  "a move of 8 pixels|xdotool mousemove 2408 500|yes"
  "a click|xdotool click 1|yes"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name input ends <<<"$entry"
  note "$name"
  fresh_show "${name// /-}"
  open_marker_window
  xdotool mousemove 2400 500
  start_show /s
  wait_first_slide
  # Both monitors show the photo, each fitted to its size; the marker's
  # white is gone from the second monitor.
  wait_until 20 shows_a_photo_in 1920 1080 0 0 || fail "the first monitor shows no photo"
  wait_until 20 shows_a_photo_in 1280 1024 1920 0 ||
    fail "the second monitor shows no photo ($(colours_in 1280 1024 1920 0) colours)"
  eval "$input"
  if [ "$ends" = yes ]; then
    check_clean_end
    [ "$(xdotool getactivewindow 2>/dev/null)" != "$MARKER" ] || fail "the click reached the window under it"
  else
    sleep 1
    kill -0 "$SHOW_PID" 2>/dev/null || fail "$name ended the show"
    xdotool key a
    check_clean_end
  fi
done
note "the second monitor goes during the show"
fresh_show monitor-goes
xdotool mousemove 1000 500
start_show /s
wait_first_slide
wait_until 20 shows_a_photo_in 1280 1024 1920 0 || fail "the second monitor shows no photo"
xrandr --delmonitor MON2 >/dev/null
sleep 2
kill -0 "$SHOW_PID" 2>/dev/null || fail "the show ended when the monitor went: $(program_log)"
wait_until 20 shows_a_photo_in 1920 1080 0 0 || fail "the first monitor shows no photo"
xdotool key a
check_clean_end
echo "all cases passed"
