#!/usr/bin/env bash
# Text outside the ANSI code page (1252 here, as on a Western Windows):
# - with the temporary folder named in another script, the show displays
#   the photos and leaves nothing in the folder;
# - the navigation sound's path in another script, stored as REG_SZ or as
#   REG_EXPAND_SZ, is muted with its text intact and comes back exactly,
#   text and type (compared in the prefix's user.reg, which holds what the
#   registry stores, not what a console's code page shows of it);
# - an error box shows its German text and the folder's name as they are.
source "$(dirname "$0")/../scenario.bash"
# The arguments of `wine reg add` reach Wine as UTF-8.
export LANG=C.UTF-8
start_display 800x600

# Points TEMP and TMP at the folder C:\<name> (made when $2 is "made").
use_temp_folder() {
  local name="$1"
  point_temp_at "C:\\$name"
  SCRATCH_DIR="$WINEPREFIX/drive_c/$name"
  TEMP_WIN="C:\\$name"
  if [ "$2" = made ]; then
    mkdir -p "$SCRATCH_DIR"
    at_exit "rm -rf '$SCRATCH_DIR'"
  fi
}

# The line of the navigation sound's value in user.reg, once the Wine
# server has written the registry out.
sound_line_in_user_reg() {
  wineserver -w
  awk '/^\[AppEvents\\\\Schemes\\\\Apps\\\\Explorer\\\\Navigating\\\\.current\]/ { key = 1; next }
       /^\[/ { key = 0 }
       key && /^@=/ { print }' "$WINEPREFIX/user.reg"
}

# The value as a program reads it through the W functions: "TYPE TEXT".
sound_value() { wintool value 'AppEvents\Schemes\Apps\Explorer\Navigating\.current' ""; }

# folder | the sound's type | its text
cases=(
  '日本|REG_SZ|C:\Users\Łukasz\Sounds\日本の音.wav'
  'Łódź|REG_EXPAND_SZ|%USERPROFILE%\Sounds\日本の音.wav'
)
for entry in "${cases[@]}"; do
  IFS='|' read -r folder type text <<<"$entry"
  note "temporary folder $folder, $type sound"
  fresh_show "$folder"
  use_temp_folder "$folder" made
  registry add "$SOUND_KEY" /ve /t "$type" /d "$text" /f >/dev/null
  [ "$(sound_value)" = "$type $text" ] || fail "the test's value was not stored: $(sound_value)"
  before="$(sound_line_in_user_reg)"
  STORE_BEFORE="$(store_dump)"

  xdotool mousemove 400 300
  start_show /s
  wait_first_slide
  wait_until 20 screen_shows_photo || { keep_screenshot; fail "no photo on the screen"; }
  [ "$(sound_value)" = "$type $text[deactivated]" ] ||
    fail "the sound during the show: $(sound_value)"
  xdotool key a
  check_clean_end
  [ -z "$(ls -A "$SCRATCH_DIR")" ] || fail "left in C:\\$folder: $(ls -A "$SCRATCH_DIR")"
  [ "$(sound_line_in_user_reg)" = "$before" ] ||
    fail "the sound after the show: $(sound_line_in_user_reg), before: $before"
done

note "an error box names a folder of another script"
fresh_show "missing folder"
use_temp_folder "日本-fehlt" missing
xdotool mousemove 400 300
start_show /s
wait_until 20 error_box || fail "no error box: $(program_log)"
box="$(error_box)"
wintool texts "$APP_TITLE" >"$WORK_DIR/box.txt"
grep -qF 'Temporäre Datei kann nicht angelegt werden: C:\日本-fehlt\' "$WORK_DIR/box.txt" ||
  fail "box text: $(cat "$WORK_DIR/box.txt")"
answer_box "$box"
wait_exit "$SHOW_PID" 15 || fail "the show did not end after the box"
echo "all cases passed"
