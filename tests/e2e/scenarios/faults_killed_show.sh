#!/usr/bin/env bash
# A show killed outright (SIGKILL; under Wine behind the Wine server's back)
# cannot end itself. The next show finishes it: it deletes the killed
# show's scratch files and, since the killed show found the page
# transitions off, switches them off again at its own end. Afterwards the
# store is as before, without a record of a running show.
source "$(dirname "$0")/../scenario.bash"
start_display 800x600

fresh_show killed
xdotool mousemove 400 300
start_show /s
wait_first_slide
check_store_during_show
kill -KILL "$SHOW_PID"
wait_exit "$SHOW_PID" 15 || fail "the killed show stays"
wait_until 10 show_window_gone || fail "the killed show's window stays"
left_behind="$(scratch_files)"
[ -n "$left_behind" ] || fail "the killed show left no scratch file"
[ -n "$(running_show_records)" ] || fail "the killed show left no record"

note "a second show after the kill"
start_show /s
# Both files of the second show, and none of the killed one's.
second_show_files() {
  [ "$(scratch_files | wc -l)" = 2 ] && picture_pages 1 && ! grep -qxF -f <(scratch_files) <<<"$left_behind"
}
wait_until 20 second_show_files || fail "the killed show's files stay: $(scratch_files | tr '\n' ' ')"
[ "$(stored "$BROWSER_KEY" Page_Transitions)" = 0x1 ] || fail "page transitions not on during the second show"
xdotool key a
check_clean_end
echo "passed"
