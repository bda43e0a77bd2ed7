#!/usr/bin/env bash
# Shows that overlap leave nothing changed:
# - a show killed while another runs is finished by the other one's end:
#   the settings come back and the killed show's files go;
# - a record that a show could not have written (its paths outside the
#   scratch folder) costs no file of the user's;
# - a user who never stored a choice has no key of ours after a show.
source "$(dirname "$0")/../scenario.bash"
start_display 800x600

note "a show killed beside another"
fresh_show killed-beside
start_host_window
start_show /p "$HOST"
killed_pid=$SHOW_PID
wait_until 20 picture_pages 1 || fail "the preview shows no picture"
killed_files="$(scratch_files)"
xdotool mousemove 400 300
start_show /s
wait_until 20 picture_pages 2 || fail "the full-screen show shows no picture"
kill -KILL "$killed_pid"
wait_exit "$killed_pid" 15 || fail "the killed show stays"
xdotool key a
check_clean_end
for file in $killed_files; do
  [ ! -e "$SCRATCH_DIR/$file" ] || fail "the killed show's $file stays"
done
close_host_window

note "a record that names files outside the scratch folder"
fresh_show outside
# Files of the user's beside the scratch folder, named like scratch files,
# and the record of a show that is gone, which names them by a way out of
# the folder.
victims="$SCRATCH_DIR/../victim"
mkdir -p "$victims"
at_exit "rm -rf '$victims'"
echo "the user's own" >"$victims/ins1A.jpg"
echo "the user's own" >"$victims/ins1A.htm"
registry add "$SETTINGS_KEY" /v "Show 4000000 1" /t REG_MULTI_SZ \
  /d "0\\0$(scratch_path_in_page ../victim/ins1A.jpg)\\0$(scratch_path_in_page ../victim/ins1A.htm)" \
  /f >/dev/null || fail "cannot write the record"
start_show /s
wait_first_slide
xdotool key a
check_clean_end
[ -f "$victims/ins1A.jpg" ] && [ -f "$victims/ins1A.htm" ] ||
  fail "the show deleted a file outside the scratch folder"

note "a user without a key of ours"
fresh_show no-key
registry delete "$VENDOR_KEY" /f >/dev/null
STORE_BEFORE="$(store_dump 2>/dev/null)"
start_show /s
wait_first_slide
xdotool key a
wait_exit "$SHOW_PID" 15 || fail "the show did not end"
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
! registry query "$VENDOR_KEY" >/dev/null 2>&1 || fail "a key stays: $(registry query "$VENDOR_KEY" /s)"
[ "$(store_dump 2>/dev/null)" = "$STORE_BEFORE" ] || fail "store not restored: $(store_dump)"
echo "all cases passed"
