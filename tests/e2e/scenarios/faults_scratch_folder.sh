#!/usr/bin/env bash
# The scratch folder cannot be used: it cannot be written, or (where the
# platform checks it) it is not the user's private folder. The show reports
# it in the error box; where no scratch name can be made it then ends,
# elsewhere every failed write, at the start and at each slide, is reported
# and the show goes on until a key. Either way the settings are put back and no file is left anywhere.
source "$(dirname "$0")/../scenario.bash"
start_display 800x600
run_as_unprivileged_user

for entry in "${SCRATCH_SPOILERS[@]}"; do
  IFS='|' read -r name spoil <<<"$entry"
  note "$name"
  fresh_show "$name"
  $spoil
  xdotool mousemove 400 300
  start_show /s
  if [ "$UNUSABLE_SCRATCH_ENDS_SHOW" = yes ]; then
    confirm_error_box 20
  else
    # The boxes of the start and of the next slides (6.1 to 9 seconds
    # apart), up to three, are dismissed by a click on OK: a key would be
    # input to the show, and end it.
    wait_until 20 error_box || fail "no error box: $(program_log)"
    boxes=0
    while wait_until 10 error_box; do
      kill -0 "$SHOW_PID" 2>/dev/null || fail "the show did not wait for the box"
      box="$(error_box)"
      click_box_ok "$box"
      wait_until 15 window_gone "$box" || fail "the box stays after OK"
      boxes=$((boxes + 1))
      [ $boxes -lt 3 ] || break
    done
    note "$boxes error boxes"
    [ $boxes -ge 2 ] || fail "a failed write of a slide was not reported"
    sleep 0.5
    kill -0 "$SHOW_PID" 2>/dev/null || fail "the show ended after the boxes"
    xdotool key a
  fi
  check_clean_end
  [ -z "$(ls -A "$SPOILT_DIR")" ] || fail "files in the unusable folder: $(ls -A "$SPOILT_DIR")"
done
echo "all cases passed"
