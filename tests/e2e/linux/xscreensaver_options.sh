#!/usr/bin/env bash
# XScreenSaver's options: --root and -root run the full-screen show,
# --window-id draws in another program's window and leaves the input to it;
# each ends cleanly on SIGTERM. An unknown long option, and under a daemon
# every error, goes to standard error with exit code 1, no box mapped and
# nothing changed. The daemon runs the show from `programs: brisander
# --root`. --window --fps gives a managed window of the show's own, with
# the frame rate in a corner, which the window manager closes.
source "$(dirname "$0")/../scenario.bash"
command -v xscreensaver >/dev/null || fail "xscreensaver is not installed"
command -v tesseract >/dev/null || fail "tesseract-ocr is not installed"
start_xvfb 800x600

note "--root and -root: the photo full screen"
for option in --root -root; do
  fresh_show "root$option"
  start_show "$option"
  wait_first_slide
  check_store_during_show
  check_picture_page 800 600
  expect_full_screen_window
  wait_until 15 shows_photo 800 600 0 0 || fail "$option: the screen does not show $(basename "$PHOTO")"
  kill -TERM "$SHOW_PID"
  check_clean_end
done

note "--display names the display where DISPLAY names none"
fresh_show display
display="$DISPLAY"
DISPLAY= start_show --display "$display" --root
wait_first_slide
expect_full_screen_window
kill -TERM "$SHOW_PID"
check_clean_end

note "--window-id: the photo in another program's window, which keeps the input"
fresh_show window-id
start_host_window
start_show --window-id "$HOST"
wait_first_slide
check_picture_page 320 240
expect_preview_window
read -r area_width area_height area_x area_y <<<"$HOST_AREA"
wait_until 15 shows_photo "$area_width" "$area_height" "$area_x" "$area_y" ||
  fail "the host window does not show $(basename "$PHOTO")"
xdotool mousemove 200 200 click 1 key a
sleep 0.7
kill -0 "$SHOW_PID" 2>/dev/null || fail "input ended the show: $(program_log)"
kill -TERM "$SHOW_PID"
check_clean_end
close_host_window

# ---- No window for an error ------------------------------------------------

# Every window mapped on the screen, as the X server reports it; the show's
# windows and boxes are all the root window's children here.
stdbuf -oL xev -root -event substructure >"$WORK_DIR/maps.log" 2>&1 &
at_exit "kill $! 2>/dev/null"
maps() { grep -c '^MapNotify' "$WORK_DIR/maps.log" || true; }
maps_since() { [ "$(maps)" -gt "$1" ]; }
# Maps a window of its own and closes it again; true when the watch saw it
# mapped within $1 seconds. MAPS_AT_MARK: the maps seen then.
MARKS=0
mark_maps() {
  local title="mark $((++MARKS))" pid before seen=0
  before="$(maps)"
  xmessage -title "$title" mark 2>/dev/null &
  pid=$!
  wait_until 10 find_window "^$title\$" || fail "the mark window did not open"
  wait_until "$1" maps_since "$before" || seen=1
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  MAPS_AT_MARK="$(maps)"
  return $seen
}
# The watch reports once it has started: until then marks go unseen.
for attempt in $(seq 10); do mark_maps 1 && break; done
maps_since 0 || fail "the watch on the screen sees no window"

# name | XSCREENSAVER_WINDOW | arguments | first line on standard error | usage follows
root_window="$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')"
cases=(
  "an unknown long option||--bogus|brisander: Unrecognised option \"--bogus\"|yes"
  "an unknown long option after /s||/s --verbose|brisander: Unrecognised option \"--verbose\"|yes"
  "a bad transition under the daemon|$root_window|-s --transition 25|brisander: --transition takes a transition number from 0 to 24, not '25'|no"
  "a bad window under the daemon|$root_window|/p|brisander: '' ist kein gültiger Integerwert.|no"
  "a --window-id that is no window id||-s --window-id 12ab|brisander: --window-id takes an X11 window id, not '12ab'|no"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name daemon_window arguments message usage <<<"$entry"
  note "$name"
  fresh_show "${name//[^a-z]/-}"
  environment=(env -u XSCREENSAVER_WINDOW)
  [ -z "$daemon_window" ] || environment=(env XSCREENSAVER_WINDOW="$daemon_window")
  maps_before="$MAPS_AT_MARK"
  "${environment[@]}" "$BRISANDER" $arguments 2>"$WORK_DIR/stderr.txt" &
  pid=$!
  wait_exit "$pid" 15 || fail "$name: the program did not end"
  [ "$EXIT_CODE" = 1 ] || fail "$name: exit code $EXIT_CODE: $(cat "$WORK_DIR/stderr.txt")"
  [ "$(head -n1 "$WORK_DIR/stderr.txt")" = "$message" ] || fail "$name: $(cat "$WORK_DIR/stderr.txt")"
  if [ "$usage" = yes ]; then
    grep -q '^Usage: brisander ' "$WORK_DIR/stderr.txt" || fail "$name: no usage: $(cat "$WORK_DIR/stderr.txt")"
  fi
  # Once the mark is seen, every map before it has been reported.
  mark_maps 10 || fail "$name: the watch did not see the mark"
  # The mark's own window only.
  [ "$MAPS_AT_MARK" = $((maps_before + 1)) ] ||
    fail "$name: a window was mapped: $(grep -A1 '^MapNotify' "$WORK_DIR/maps.log" | tail -n 8)"
  [ -z "$(xdotool search --name '^brisander$' 2>/dev/null)" ] || fail "$name: a window of brisander stays"
  [ "$(store_dump)" = "$STORE_BEFORE" ] || fail "$name: the store changed: $(store_dump)"
  [ -z "$(scratch_files)" ] || fail "$name: scratch files: $(scratch_files)"
done

note "an error during a show in a handed-over window: standard error, exit code 1, all put back"
fresh_show show-error
start_host_window
mark_maps 10 || fail "the watch did not see the mark"
maps_before="$MAPS_AT_MARK"
make_scratch_unwritable
XSCREENSAVER_WINDOW="$HOST" start_show /s
wait_exit "$SHOW_PID" 20 || fail "the show did not end at its error: $(program_log)"
[ "$EXIT_CODE" = 1 ] || fail "exit code $EXIT_CODE: $(program_log)"
grep -q '^brisander: ' "$WORK_DIR/brisander.log" || fail "no message on standard error: $(program_log)"
mark_maps 10 || fail "the watch did not see the mark"
[ "$MAPS_AT_MARK" = $((maps_before + 1)) ] ||
  fail "a window was mapped: $(grep -A1 '^MapNotify' "$WORK_DIR/maps.log" | tail -n 8)"
check_store_restored
close_host_window

# ---- Under the daemon ------------------------------------------------------

note "the daemon with 'programs: brisander --root': the photo within 5 seconds"
fresh_show daemon
start_daemon "$BRISANDER --root"

show_pid() { pgrep -x -f "$BRISANDER --root"; }
xscreensaver-command -activate >/dev/null
wait_until 5 screen_shows_photo || { keep_screenshot; fail "no photo 5 s after -activate: $(tail "$WORK_DIR/daemon.log")"; }
SHOW_PID="$(show_pid)"
[ -n "$SHOW_PID" ] || fail "the photo is not brisander's"
check_store_during_show
find_photo
wait_until 15 shows_photo 800 600 0 0 || fail "the screen does not show $(basename "$PHOTO")"
xscreensaver-command -deactivate >/dev/null
saver_show_gone() { [ -z "$(show_pid)" ]; }
wait_until 15 saver_show_gone || fail "the show did not end on -deactivate"
[ "$(store_dump)" = "$STORE_BEFORE" ] || fail "store not restored: $(store_dump)"
[ -z "$(scratch_files)" ] || fail "scratch files left: $(scratch_files | tr '\n' ' ')"
xscreensaver-command -exit >/dev/null 2>&1 || true

note "--window --fps: a window of its own, with the frame rate, that the user closes"
start_window_manager
fresh_show own-window
start_show --window --fps
wait_first_slide
check_picture_page 600 450
window="$(show_window)"
xwininfo -id "$window" | grep -q 'Override Redirect State: no' || fail "the window is not managed"
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "${WIDTH}x$HEIGHT" = 600x450 ] || fail "the window is ${WIDTH}x$HEIGHT"
# The lower left corner reads "FPS: " and a rate above 0 during a transition.
corner_shows_frame_rate() {
  local left top
  left="$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left X: *//p')"
  top="$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left Y: *//p')"
  screenshot "$WORK_DIR/fps.png"
  convert "$WORK_DIR/fps.png" -crop "200x50+$left+$((top + 450 - 50))" +repage -resize 300% \
    -colorspace Gray -negate "$WORK_DIR/corner.png"
  CORNER="$(tesseract "$WORK_DIR/corner.png" - 2>/dev/null | tr -s ' \n' '  ')"
  [[ "$CORNER" =~ FPS:\ *([0-9]+)\.[0-9] ]] && [ "${BASH_REMATCH[1]}" -gt 0 ]
}
CORNER=""
wait_until 30 corner_shows_frame_rate || fail "no frame rate in the corner: '$CORNER'"
note "    the corner reads: $CORNER"
xdotool windowactivate --sync "$window" key alt+F4
check_clean_end
echo "all cases passed"
