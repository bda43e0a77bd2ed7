# The words the end-to-end tests are written in (bash). Source it with the
# executable's path as $1: it loads the adapter of that executable's
# platform (linux/adapter.bash or win32/adapter.bash), which says how the
# platform starts a program, finds its windows, keeps its settings and its
# scratch files. What is the same on both platforms is said here, once.

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

BRISANDER="$(realpath "$1")"
case "$BRISANDER" in
  *.scr) PLATFORM=win32 ;;
  *) PLATFORM=linux ;;
esac
PICTURES="$E2E_DIR/../../src/resources/pictures"
VENDOR_KEY='HKCU\Software\Quennick'
SETTINGS_KEY="$VENDOR_KEY\\Quennick - Marrowdale"
BROWSER_KEY='HKCU\Software\Microsoft\Internet Explorer\Main'
SOUND_KEY='HKCU\AppEvents\Schemes\Apps\Explorer\Navigating\.current'
SOUND_PATH='C:\Windows\Media\Navigation Start.wav'
CAPTION='Quennick - Marrowdale'
EFFECT=5
source "$E2E_DIR/$PLATFORM/adapter.bash"

# ---- Settings ------------------------------------------------------------

# The data of a value as the query shows it ("" names the default value).
stored() {
  local key="$1" name="$2"
  if [ -z "$name" ]; then
    registry query "$key" /ve | sed -nE 's/^\s+\(.*\)\s+REG_[A-Z_]+\s+//p'
  else
    registry query "$key" /v "$name" | sed -nE "s/^\s+$name\s+REG_[A-Z_]+\s+//p"
  fi
}

store_effect() { registry add "$SETTINGS_KEY" /v Effect /t "$1" /d "$2" /f >/dev/null || fail "cannot store $1 $2"; }

# The stored effect as "TYPE DATA" (for example "REG_DWORD 0x17"), or "none".
stored_effect() {
  local value
  value="$(registry query "$SETTINGS_KEY" /v Effect 2>/dev/null | awk '$1 == "Effect" { print $2, $3 }')"
  echo "${value:-none}"
}

key_exists() { registry query "$SETTINGS_KEY" >/dev/null 2>&1; }

# Every value the show reads or changes.
store_dump() {
  local key
  for key in "$SETTINGS_KEY" "$BROWSER_KEY" "$SOUND_KEY"; do registry query "$key"; done
}

# The values of running shows' records in our key.
running_show_records() { registry query "$SETTINGS_KEY" | grep -E '^\s+Show ' || true; }

# A new store with the effect, the page transitions off and a navigation
# sound, and an empty scratch folder; STORE_BEFORE is what the store holds.
fresh_show() {
  fresh_store "$1"
  fresh_scratch "$1"
  store_effect REG_DWORD "$EFFECT"
  registry add "$BROWSER_KEY" /v Page_Transitions /t REG_DWORD /d 0 /f >/dev/null
  registry add "$SOUND_KEY" /ve /t REG_SZ /d "$SOUND_PATH" /f >/dev/null
  STORE_BEFORE="$(store_dump)"
}

# ---- Programs and windows ------------------------------------------------

# Starts the executable with the given arguments; SHOW_PID is its id.
start_show() {
  run_program "$@"
  SHOW_PID=$!
  at_exit "kill $SHOW_PID 2>/dev/null"
}

# Starts the configuration dialog with the given arguments; DIALOG_PID is
# its id.
start_dialog() {
  run_program "$@"
  DIALOG_PID=$!
  at_exit "kill $DIALOG_PID 2>/dev/null"
}

program_log() { cat "$WORK_DIR/brisander.log"; }

# Waits for the process to end and checks its exit code.
expect_exit() {
  wait_exit "$DIALOG_PID" 20 || { keep_screenshot; fail "brisander did not end: $(program_log)"; }
  [ "$EXIT_CODE" = "$1" ] || fail "exit code $EXIT_CODE, expected $1"
}

# Waits for a visible window of exactly that title and gives it the
# keyboard; WINDOW is its id.
wait_window() {
  wait_until 30 find_window "^$1\$" || { keep_screenshot; fail "no window titled \"$1\": $(program_log)"; }
  WINDOW="$(find_window "^$1\$")"
  give_keyboard "$WINDOW"
  sleep 0.5  # let it finish painting
}

window_gone() { ! xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }

# The screen at a failure, kept in the build folder for a look.
keep_screenshot() {
  screenshot "$BUILD_DIR/$(basename "$0" .sh)-failed.png" 2>/dev/null &&
    echo "screen kept in $BUILD_DIR/$(basename "$0" .sh)-failed.png" >&2
}

press() {
  local key
  for key in "$@"; do
    xdotool key "$key"
    sleep 0.15
  done
  sleep 0.3
}

# Clicks at a point of the dialog's client area (layout pixels).
click_at() {
  client_origin
  xdotool mousemove $((CX + $1)) $((CY + $2)) click 1
  sleep 0.3
}

# One step of a user in the configuration dialog: "to-list" brings the
# "Options" page and the transition list into the focus, "click-cancel"
# clicks Cancel (Button10); anything else is a key.
dialog_step() {
  case "$1" in
    to-list) press $KEYS_TO_TRANSITION_LIST ;;
    click-cancel) click_at $((424 + 40)) $((360 + 12)) ;;
    *) press "$1" ;;
  esac
}

# True when a 30 x 30 patch of a picture file, taken at (px, py) of the
# picture, is on screen where the picture's control should show it: at
# (left, top) of the active page, which lies a few pixels inside the page
# control at 5, 5 of the client area (the tab row's height is the
# platform's, hence the search). Sets PAGE_X, PAGE_Y: the page's screen
# position as found.
page_shows() {  # picture left top px py
  local picture="$1" left="$2" top="$3" px="$4" py="$5"
  client_origin
  local x=$((CX + 5 + left + px - 4)) y=$((CY + 5 + top + py - 4)) size=90
  screenshot "$WORK_DIR/screen.png"
  convert "$WORK_DIR/screen.png" -crop "${size}x$size+$x+$y" +repage "$WORK_DIR/region.png"
  convert "$picture" -crop "30x30+$px+$py" +repage "$WORK_DIR/patch.png"
  local found score at
  found=$(compare -metric RMSE -subimage-search "$WORK_DIR/region.png" "$WORK_DIR/patch.png" null: 2>&1 | head -n1)
  score=$(sed -n 's/.*(\([0-9.e-]*\)).*/\1/p' <<<"$found")
  at=$(sed -n 's/.*@ \([0-9]*\),\([0-9]*\).*/\1 \2/p' <<<"$found")
  [ -n "$score" ] && [ -n "$at" ] && awk -v s="$score" 'BEGIN { exit !(s < 0.06) }' || return 1
  read -r fx fy <<<"$at"
  PAGE_X=$((x + fx - left - px))
  PAGE_Y=$((y + fy - top - py))
}

# The page in front shows its picture.
page_in_front() {
  case "$1" in
    Options) page_shows "$PICTURES/info-105.jpg" 16 74 40 20 ;;  # Image1
    Links) page_shows "$PICTURES/links.jpg" 4 8 400 150 ;;        # Image2
    About) page_shows "$PICTURES/logo.bmp" 344 100 35 35 ;;       # Image10
    Tips) page_shows "$PICTURES/tips.jpg" 4 8 60 220 ;;           # Image14
  esac
}

# Which page is in front, told by its picture once the dialog has painted.
expect_page() {
  wait_until 15 page_in_front "$1" || { keep_screenshot; fail "page \"$1\" is not in front"; }
}

# ---- The show ------------------------------------------------------------

picture_page_files() { find "$SCRATCH_DIR" -maxdepth 1 -name 'ins*.htm' -size +300c; }

# At least $1 picture pages are in the scratch folder.
picture_pages() { [ "$(picture_page_files | wc -l)" -ge "$1" ]; }

# Waits until the first slide's page is written; PAGE is its path.
wait_first_slide() {
  wait_until 20 picture_pages 1 || fail "no picture page: $(scratch_files | tr '\n' ' ') $(program_log)"
  PAGE="$(picture_page_files | head -n1)"
}

# The store shows the show's changes.
check_store_during_show() {
  [ "$(stored "$BROWSER_KEY" Page_Transitions)" = 0x1 ] || fail "page transitions not switched on"
  [ "$(stored "$SOUND_KEY" "")" = "$SOUND_PATH[deactivated]" ] ||
    fail "navigation sound not muted: $(stored "$SOUND_KEY" "")"
}

# The scratch folder holds one picture page (PAGE_FILE) and one picture file
# (PICTURE_FILE), a copy of one of the photos: PHOTO.
find_photo() {
  PAGE_FILE="$(find "$SCRATCH_DIR" -maxdepth 1 -name 'ins*.htm')"
  PICTURE_FILE="$(find "$SCRATCH_DIR" -maxdepth 1 -name 'ins*.jpg')"
  [ "$(wc -l <<<"$PAGE_FILE")" = 1 ] && [ "$(wc -l <<<"$PICTURE_FILE")" = 1 ] && [ -n "$PICTURE_FILE" ] ||
    fail "scratch files: $(scratch_files | tr '\n' ' ')"
  [[ "$(basename "$PICTURE_FILE")" =~ $PICTURE_NAME_PATTERN ]] || fail "picture name $PICTURE_FILE"
  PHOTO=""
  local photo
  for photo in "$PICTURES"/photo-1??.jpg; do
    cmp -s "$photo" "$PICTURE_FILE" && PHOTO="$photo"
  done
  [ -n "$PHOTO" ] || fail "the picture file is none of the photos"
}

# The page is, byte for byte, the page of the effect for a window of W x H
# showing the photo (see find_photo).
check_picture_page() {
  local width="$1" height="$2"
  find_photo
  local size photo_width photo_height picture
  picture="$(scratch_path_in_page "$(basename "$PICTURE_FILE")")"
  read -r photo_width photo_height <<<"$(identify -format '%w %h' "$PHOTO")"
  size="$(awk -v w="$width" -v h="$height" -v pw="$photo_width" -v ph="$photo_height" \
    'BEGIN { s = sprintf("%.0f", h / ph * pw); print (s + 0 < w) ? "height=\"100%\"" : "width=\"100%\"" }')"
  local tag="<meta http-equiv=Page-Exit content=revealTrans(Duration=3,transition=$EFFECT)>"
  printf '%s' "<html><head>$tag</head><body oncontextmenu=\"return false;\"" \
    " style=\"margin-top:0;margin-left:0;margin-bottom:0;margin-right:0\" bgcolor=\"#000000\">" \
    "<table cellspacing=\"0\" cellpadding=\"0\" border=\"0\" width=\"$((width + 1))\"" \
    " height=\"$((height + 1))\" style=\"overflow:hidden\"><tr><td width=\"$width\"" \
    " height=\"$height\" style=\"overflow:hidden\"><div align=\"center\" style=\"overflow:hidden\">" \
    "<img src=\"$picture\" $size></div></td></tr></table></body></html>" >"$WORK_DIR/expected.htm"
  cmp "$WORK_DIR/expected.htm" "$PAGE_FILE" || fail "page differs: $(cat "$PAGE_FILE")"
}

# Writes the picture fitted into W x H, centred on black, to OUT: what the
# show puts on a screen of that size once the transition is over.
fit_picture() {  # picture width height out
  convert "$1" -resize "${2}x$3" -background black -gravity center -extent "${2}x$3" "$4"
}

# The number of colours on the screen.
screen_colours() {
  screenshot "$WORK_DIR/show.png"
  convert "$WORK_DIR/show.png" -format %k info:
}
# More than 100 colours: a photo, not a blank page or a plain window.
screen_shows_photo() { [ "$(screen_colours)" -gt 100 ]; }

# The area (W x H at X, Y of the screen) shows the photo fitted into it,
# centred on black, once the transition is over.
shows_photo() {
  local width="$1" height="$2" x="$3" y="$4"
  local shot="$WORK_DIR/shot.png" expected="$WORK_DIR/expected.png"
  screenshot "$shot"
  convert "$shot" -crop "${width}x${height}+$x+$y" +repage "$WORK_DIR/area.png"
  fit_picture "$PHOTO" "$width" "$height" "$expected"
  local error
  error="$(compare -metric RMSE "$WORK_DIR/area.png" "$expected" null: 2>&1 | sed -n 's/.*(\([0-9.e-]*\)).*/\1/p')"
  note "screen against photo: RMSE $error"
  [ -n "$error" ] && awk -v e="$error" 'BEGIN { exit !(e < 0.1) }'
}

# The store as before, no scratch file and no record of a running show.
check_store_restored() {
  [ "$(store_dump)" = "$STORE_BEFORE" ] || fail "store not restored: $(store_dump)"
  [ -z "$(scratch_files)" ] || fail "scratch files left: $(scratch_files | tr '\n' ' ')"
  [ -z "$(running_show_records)" ] || fail "records of running shows left: $(running_show_records)"
}

# The show ended with exit code 0 (at once; the deadline allows for a busy
# machine), put the store back and left no scratch file.
check_clean_end() {
  wait_exit "$SHOW_PID" 15 || fail "the show did not end: $(program_log)"
  [ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
  check_store_restored
  show_gone || fail "a window of the show stays"
}

# ---- Error boxes ---------------------------------------------------------

# The visible windows titled like the application.
app_windows() { xdotool search --onlyvisible --name "^$APP_TITLE\$" 2>/dev/null || true; }

# Remembers the show's own windows, so that they are not taken for a box.
remember_show_windows() { SHOW_WINDOWS="$(app_windows)"; }
SHOW_WINDOWS=""

# The error box: a visible window titled like the application, narrower
# than the screen (a full-screen window fills it) and none of the show's
# own windows. Prints its id.
error_box() {
  local window
  for window in $(app_windows); do
    grep -qx "$window" <<<"$SHOW_WINDOWS" && continue
    eval "$(xdotool getwindowgeometry --shell "$window")"
    if [ "$WIDTH" -lt 800 ]; then
      echo "$window"
      return 0
    fi
  done
  return 1
}

# In a full-screen show: the error box comes within $1 seconds and stays
# until it is dismissed, by a click on its OK button (a key's release would
# be input to the show, and end it). Then a mouse move of 6 pixels ends the
# show.
read_error_box_then_move_mouse() {
  wait_until "$1" error_box || { wait_exit "$SHOW_PID" 1; fail "no error box, exit code $EXIT_CODE: $(program_log)"; }
  local box
  box="$(error_box)"
  sleep 2
  error_box >/dev/null || fail "the error box went away by itself"
  kill -0 "$SHOW_PID" 2>/dev/null || fail "the show ended under the box"
  click_box_ok "$box"
  wait_until 15 window_gone "$box" || fail "the box stays after OK"
  sleep 0.5
  kill -0 "$SHOW_PID" 2>/dev/null || fail "the show ended when the box was dismissed"
  eval "$(xdotool getmouselocation --shell)"
  xdotool mousemove $((X + 6)) "$Y"
}

# Waits for the error box, at most $1 seconds, and answers it with OK.
confirm_error_box() {
  wait_until "$1" error_box || { keep_screenshot; fail "no error box: $(program_log)"; }
  local box
  box="$(error_box)"
  answer_box "$box"
  wait_until 15 window_gone "$box" || fail "the error box stays"
}
