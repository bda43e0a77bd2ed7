#!/usr/bin/env bash
# The full-screen show (/s): its window covers the screen; it changes the
# two browser settings, writes the page of the chosen effect for the screen
# and a copy of a photo, shows the photo, and ends on input or when the
# system ends it, with everything put back. A mouse movement of 5 pixels on
# each axis, the wheel and a button release do not end it.
source "$(dirname "$0")/../scenario.bash"
start_display 800x600

# Opens a small window of another program and gives it the focus, which
# ends the show. Where a window manager gives a new window the focus at
# once, the opening is that change; elsewhere the window opens without the
# focus first, which does not end the show.
focus_other_window() {
  xmessage -geometry 100x50+0+0 other 2>/dev/null &
  at_exit "kill $! 2>/dev/null"
  wait_until 10 xdotool search --onlyvisible --class xmessage || fail "the other window did not open"
  if [ "$NEW_WINDOWS_TAKE_FOCUS" = no ]; then
    sleep 0.5
    kill -0 "$SHOW_PID" 2>/dev/null || fail "a window that opened ended the show"
    xdotool windowfocus "$(xdotool search --onlyvisible --class xmessage | head -n1)"
  fi
}

# name | what ends the show
cases=(
  "key|xdotool key a"
  "mouse moved 6 pixels|xdotool mousemove 406 300"
  "mouse button|xdotool click 3"
  "another window takes the focus|focus_other_window"
  "${SYSTEM_ENDINGS[@]}"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name action <<<"$entry"
  note "$name"
  fresh_show "$name"
  xdotool mousemove 400 300
  start_show /s
  wait_first_slide
  check_store_during_show
  check_picture_page 800 600
  expect_full_screen_window
  if [ "$name" = key ]; then
    # The photo, once the wipe from the blank page is over.
    wait_until 15 shows_photo 800 600 0 0 || fail "the screen does not show $(basename "$PHOTO")"
  fi
  xdotool mousemove 405 305 click 4 click 5 mouseup 1
  sleep 1
  kill -0 "$SHOW_PID" 2>/dev/null || fail "5 pixels, the wheel or a button release ended the show"
  # A busy machine may still be early in the wipe from the blank page.
  wait_until 15 screen_shows_photo || fail "the screen shows no photo ($(screen_colours) colours)"
  eval "$action"
  check_clean_end
done
echo "all cases passed"
