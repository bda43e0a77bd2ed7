#!/usr/bin/env bash
# A show killed outright (SIGKILL, behind the Wine server's back) cannot end
# itself. The next show finishes it: it deletes the killed show's scratch
# files and, since the killed show found the page transitions off, switches
# them off again at its own end. Afterwards the settings are as before and
# no record of a running show is left.
source "$(dirname "$0")/../lib.sh"
use_wine
start_xvfb 800x600
source "$(dirname "$0")/show.bash"

prepare_settings
WINEDLLOVERRIDES="$WINEDLLOVERRIDES" wine "$SCR" /s &
pid=$!
at_exit 'kill -KILL "$pid" 2>/dev/null'
wait_show_window >/dev/null
wait_first_slide
expect_settings_changed
kill -KILL "$pid"
wait_exit "$pid" 5 || fail "the killed show stays"
wait_until 10 sh -c "! wine '$WINTOOL' find TSchoner" || fail "the killed show's window stays"
left_behind="$(scratch_files)"
[ -n "$left_behind" ] || fail "the killed show left no scratch file"
[ -n "$(running_show_records)" ] || fail "the killed show left no record"

note "a second show after the kill"
xdotool mousemove 400 300
wine "$SCR" /s &
pid=$!
wait_show_window >/dev/null
# Both files of the second show, and none of the killed one's.
second_show_pages() {
  [ "$(grep -ls '<img' "$TEMP_UNIX"/ins*.htm | wc -l)" = 1 ] && ! grep -qxF -f <(scratch_files) <<<"$left_behind"
}
wait_until 20 second_show_pages || fail "the killed show's files stay: $(scratch_files)"
[ "$(reg_value "$MAIN_KEY" Page_Transitions)" = 0x1 ] || fail "transitions not on during the second show"
xdotool key space
wait_exit "$pid" 5 || fail "the second show did not end"
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
expect_settings_restored
echo "passed"
