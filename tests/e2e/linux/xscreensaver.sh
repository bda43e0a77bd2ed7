#!/usr/bin/env bash
# /s as a screen saver of the XScreenSaver daemon: the show fills the window
# named by XSCREENSAVER_WINDOW, leaves the input to the daemon, plays the
# transition its settings app passes with --transition, and ends on the
# daemon's SIGTERM with everything put back.
source "$(dirname "$0")/../scenario.bash"
command -v xscreensaver >/dev/null || fail "xscreensaver is not installed"
start_xvfb 800x600


show_pid() { pgrep -x -f "$BRISANDER /s( --transition [0-9]+)?"; }
saver_show_gone() { [ -z "$(show_pid)" ]; }

note "a window handed over: input does not end the show, SIGTERM does"
fresh_show handed-over
start_host_window
xdotool mousemove 100 100
XSCREENSAVER_WINDOW="$HOST" start_show /s
wait_first_slide
check_store_during_show
check_picture_page 320 240
expect_preview_window
xdotool mousemove 200 200 click 1 key a
sleep 0.7
kill -0 "$SHOW_PID" 2>/dev/null || fail "input ended the show: $(cat "$WORK_DIR/brisander.log")"
kill -TERM "$SHOW_PID"
check_clean_end
close_host_window

note "a window id that names no window"
fresh_show nowhere
XSCREENSAVER_WINDOW=0x3fffffe start_show /s
wait_exit "$SHOW_PID" 15 || fail "the show without a window did not end"
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
[ "$(store_dump)" = "$STORE_BEFORE" ] || fail "store changed: $(store_dump)"
[ -z "$(scratch_files)" ] || fail "scratch files written: $(scratch_files | tr '\n' ' ')"

note "under the daemon, with a transition picked in its settings app"
fresh_show daemon
# The stored choice stays; this run plays the picked reveal pattern.
PICKED_EFFECT=12
start_daemon "\"Brisander\" $BRISANDER /s --transition $PICKED_EFFECT"

xscreensaver-command -activate >/dev/null
wait_until 10 show_pid || fail "the daemon did not start the show: $(tail "$WORK_DIR/daemon.log")"
SHOW_PID="$(show_pid)"
wait_first_slide
check_store_during_show
EFFECT=$PICKED_EFFECT check_picture_page 800 600
daemon_window="$(tr '\0' '\n' <"/proc/$SHOW_PID/environ" | sed -n 's/^XSCREENSAVER_WINDOW=//p')"
[ -n "$daemon_window" ] || fail "the show has no XSCREENSAVER_WINDOW"
xwininfo -children -id "$daemon_window" | grep -q '"brisander": .* 800x600+0+0 ' ||
  fail "no 800x600 child in the daemon's window: $(xwininfo -children -id "$daemon_window")"
# The photo, once the wipe from the blank page is over.
wait_until 15 shows_photo 800 600 0 0 || fail "the screen does not show $(basename "$PHOTO")"

xscreensaver-command -deactivate >/dev/null
wait_until 15 saver_show_gone || fail "the show did not end on -deactivate"
[ "$(store_dump)" = "$STORE_BEFORE" ] || fail "store not restored: $(store_dump)"
[ -z "$(scratch_files)" ] || fail "scratch files left: $(scratch_files | tr '\n' ' ')"
echo "all cases passed"
