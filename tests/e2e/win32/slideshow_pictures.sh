#!/usr/bin/env bash
# What the full-screen show puts on the screen in its default display, our
# page view: during the first transition a frame of the shared renderer,
# afterwards the photo of the scratch picture fitted into the screen, with
# no frame or scroll bar in sight.
source "$(dirname "$0")/../scenario.bash"
FRAME_MATCH="$BUILD_DIR/tests/win32_tools/frame_match.exe"
[ -f "$FRAME_MATCH" ] || fail "no $FRAME_MATCH: build the tests first"
# The display Wine's own browser control version (11) gets.
unset BRISANDER_PAGE_DISPLAY

# The screen shows a frame of the transition well inside it (PROGRESS), and
# it is the renderer's frame of that moment: SHARE of its pixels are off.
transition_frame_shown() {
  local width="$1" height="$2" result
  import -display "$DISPLAY" -window root -depth 8 "rgb:$WORK_DIR/screen.rgb"
  result="$(wine "$FRAME_MATCH" "$(winepath -w "$WORK_DIR/page.htm")" "$(winepath -w "$WORK_DIR/picture.jpg")" \
    "$(winepath -w "$WORK_DIR/screen.rgb")" "$width" "$height" | tr -d '\r')" || fail "frame_match failed"
  read -r PROGRESS SHARE <<<"$result"
  awk -v p="$PROGRESS" -v s="$SHARE" 'BEGIN { exit !(p > 0.05 && p < 0.95 && s < 0.002) }'
}

# Waits for a frame of the transition on screen. The transition lasts 3 s,
# so a busy machine still catches it.
expect_transition_frame() {
  PROGRESS=none SHARE=none
  wait_until 10 transition_frame_shown "$1" "$2" ||
    fail "effect $EFFECT: no renderer's frame of the transition on screen (last: progress $PROGRESS, $SHARE of the pixels off)"
  note "effect $EFFECT: the screen shows progress $PROGRESS, $SHARE of its pixels off"
}

# The screen is the photo fitted and centred on black (ERROR: how far).
photo_shown() {
  local width="$1" height="$2"
  screenshot "$WORK_DIR/shown.png"
  # compare exits with 1 when the pictures differ at all.
  ERROR="$( (compare -metric RMSE "$WORK_DIR/shown.png" "$WORK_DIR/expected.png" null: 2>&1 || true) |
    sed -nE 's/.*\((.*)\).*/\1/p')"
  awk -v e="$ERROR" 'BEGIN { exit !(e != "" && e < 0.03) }'
}

# After the transition the screen is the photo. The next slide comes 6 s
# after the first at the earliest, 3 s after the transition's end.
expect_photo_shown() {
  local width="$1" height="$2"
  fit_picture "$WORK_DIR/picture.jpg" "$width" "$height" "$WORK_DIR/expected.png"
  ERROR=none
  wait_until 10 photo_shown "$width" "$height" ||
    fail "the screen does not show the fitted photo (RMSE $ERROR)"
  note "the photo after the transition: RMSE $ERROR of full scale"
}

# size | effects: 23 is the blend, the others reveal patterns
cases=(
  "800x600|23 0 3 8 11 17"
  "1920x1080|23 2 14"
)
for case in "${cases[@]}"; do
  IFS='|' read -r size effects <<<"$case"
  width="${size%x*}" height="${size#*x}"
  start_display "$size"
  for EFFECT in $effects; do
    fresh_show "$size-$EFFECT"
    xdotool mousemove $((width / 2)) $((height / 2))
    start_show /s
    wait_first_slide
    cp "$PAGE" "$WORK_DIR/page.htm"
    cp "$SCRATCH_DIR"/ins*.jpg "$WORK_DIR/picture.jpg"
    expect_transition_frame "$width" "$height"
    [ "$EFFECT" != 23 ] || expect_photo_shown "$width" "$height"
    xdotool key space
    check_clean_end
  done
done
