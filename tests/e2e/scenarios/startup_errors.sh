#!/usr/bin/env bash
# Start-up: the password-change mode ends cleanly, and a handle that is not
# an integer text ends the process after the error box.
source "$(dirname "$0")/../scenario.bash"
start_display 800x600

note "password change"
start_show /a 1234
wait_exit "$SHOW_PID" 30 || fail "/a 1234 did not end"
[ "$EXIT_CODE" = 0 ] || fail "/a 1234: exit code $EXIT_CODE"
[ -z "$(xdotool search --onlyvisible --name . 2>/dev/null)" ] || fail "/a 1234 left a window"

# arguments | the text that is no integer (the colon form comes from the
# upper-cased first argument)
cases=(
  "/p|"
  "/l:12x|12X"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r arguments text <<<"$entry"
  note "start-up error for $arguments"
  start_show $arguments
  wait_until 30 find_window "^$APP_TITLE\$" || fail "$arguments: no error box titled $APP_TITLE"
  box="$(find_window "^$APP_TITLE\$")"
  eval "$(xdotool getwindowgeometry --shell "$box")"
  screenshot "$WORK_DIR/box.png"
  red="$(convert "$WORK_DIR/box.png" -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage -fuzz 25% -fill black \
    +opaque '#e00000' -fill white -opaque '#e00000' -format '%[fx:mean]' info:)"
  awk -v red="$red" 'BEGIN { exit !(red > 0.01) }' || fail "$arguments: the box shows no error icon"
  expect_box_text "'$text' ist kein gültiger Integerwert."
  kill -0 "$SHOW_PID" 2>/dev/null || fail "$arguments: the process did not wait for the box"
  answer_box "$box"
  wait_exit "$SHOW_PID" 10 || fail "$arguments: the process did not end after OK"
  [ "$EXIT_CODE" = 1 ] || fail "$arguments: exit code $EXIT_CODE"
done
echo "all cases passed"
