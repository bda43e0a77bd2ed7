#!/usr/bin/env bash
# The daemon's SIGTERM while an error box of the show's start is up: the
# box goes unanswered, the show ends within 2 seconds, tells later failures
# on standard error instead of in a second box, and leaves nothing changed.
source "$(dirname "$0")/../scenario.bash"
start_xvfb 800x600

# Sends SIGTERM once the box is up and expects the end within 2 seconds.
terminate_under_the_box() {
  wait_until 30 error_box || fail "no error box: $(program_log)"
  kill -TERM "$SHOW_PID"
  wait_exit "$SHOW_PID" 2 || fail "the show still runs 2 s after SIGTERM: $(program_log)"
  [ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
  [ -z "$(error_box)" ] || fail "a box stays"
  [ -z "$(scratch_files)" ] || fail "scratch files left: $(scratch_files | tr '\n' ' ')"
}

note "the store stays locked through the start"
fresh_show locked
lock_store
start_show /s
terminate_under_the_box
unlock_store
check_store_restored

note "a sound value of the wrong type"
fresh_show wrong-type
registry add "$SOUND_KEY" /ve /t REG_DWORD /d 1 /f >/dev/null
start_show /s
terminate_under_the_box
grep -qF "brisander: Ungültiger Datentyp für ''" "$WORK_DIR/brisander.log" ||
  fail "the end's failure was not told: $(program_log)"
[ "$(stored "$BROWSER_KEY" Page_Transitions)" = 0x0 ] || fail "page transitions stay on"
[ "$(stored "$SOUND_KEY" "")" = 0x1 ] || fail "the sound value changed: $(stored "$SOUND_KEY" "")"
echo "all cases passed"
