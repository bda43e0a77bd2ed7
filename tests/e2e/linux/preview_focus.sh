#!/usr/bin/env bash
# The preview inside a host window leaves the keyboard with the host, so
# that typing in the host does not end it. A click into the preview gives
# it the keyboard; a key then ends it.
source "$(dirname "$0")/../scenario.bash"
start_xvfb 800x600

fresh_show focus
start_host_window
host="$HOST"
xdotool windowfocus --sync "$host"
start_show /p "$host"
wait_first_slide
[ "$(xdotool getwindowfocus)" = "$host" ] || fail "the preview took the focus: $(xdotool getwindowfocus)"
xdotool key a
sleep 0.5
kill -0 "$SHOW_PID" 2>/dev/null || fail "a key typed in the host ended the preview"

note "a click into the preview, then a key"
xdotool mousemove 200 150 click 1
wait_until 15 sh -c "[ \"\$(xdotool getwindowfocus)\" != $host ]" || fail "the click gave the preview no focus"
xdotool key a
check_clean_end
echo "passed"
