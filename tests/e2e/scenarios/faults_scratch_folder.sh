#!/usr/bin/env bash
# The scratch folder cannot be used: it cannot be written, or (where the
# platform checks it) it is not the user's private folder. The show reports
# it in the error box; where no scratch name can be made it then ends,
# elsewhere every failed write is reported and the show goes on until a
# key. Either way the settings are put back and no file is left anywhere.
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
  confirm_error_box 20
  if [ "$UNUSABLE_SCRATCH_ENDS_SHOW" = no ]; then
    # Every box is answered until none comes for 3 seconds.
    boxes=1
    while wait_until 3 error_box; do
      kill -0 "$SHOW_PID" 2>/dev/null || fail "the show did not wait for the box"
      confirm_error_box 1
      boxes=$((boxes + 1))
      [ $boxes -le 5 ] || fail "the error boxes do not stop"
    done
    note "$boxes error boxes"
    kill -0 "$SHOW_PID" 2>/dev/null || fail "the show ended after the boxes"
    xdotool key a
  fi
  check_clean_end
  [ -z "$(ls -A "$SPOILT_DIR")" ] || fail "files in the unusable folder: $(ls -A "$SPOILT_DIR")"
done
echo "all cases passed"
