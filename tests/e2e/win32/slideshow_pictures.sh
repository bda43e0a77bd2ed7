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

# The shown frame of the transition matches the renderer's frame at some
# moment well inside the transition.
expect_transition_frame() {
  local width="$1" height="$2" result progress share
  import -display "$DISPLAY" -window root -depth 8 "rgb:$WORK_DIR/screen.rgb"
  result="$(wine "$FRAME_MATCH" "$(winepath -w "$WORK_DIR/page.htm")" "$(winepath -w "$WORK_DIR/picture.jpg")" \
    "$(winepath -w "$WORK_DIR/screen.rgb")" "$width" "$height" | tr -d '\r')" || fail "frame_match failed"
  read -r progress share <<<"$result"
  note "effect $EFFECT: the screen shows progress $progress, $share of its pixels off"
  awk -v p="$progress" 'BEGIN { exit !(p > 0.05 && p < 0.95) }' ||
    fail "effect $EFFECT: no transition on screen (progress $progress)"
  awk -v s="$share" 'BEGIN { exit !(s < 0.002) }' ||
    fail "effect $EFFECT: the screen is not the renderer's frame ($share of the pixels differ)"
}

# After the transition the screen is the photo fitted and centred on black.
expect_photo_shown() {
  local width="$1" height="$2" error
  screenshot "$WORK_DIR/shown.png"
  convert "$WORK_DIR/picture.jpg" -resize "${width}x${height}" -background black -gravity center \
    -extent "${width}x${height}" "$WORK_DIR/expected.png"
  # compare exits with 1 when the pictures differ at all.
  error="$( (compare -metric RMSE "$WORK_DIR/shown.png" "$WORK_DIR/expected.png" null: 2>&1 || true) |
    sed -nE 's/.*\((.*)\).*/\1/p')"
  note "the photo after the transition: RMSE $error of full scale"
  awk -v e="$error" 'BEGIN { exit !(e != "" && e < 0.03) }' ||
    fail "the screen does not show the fitted photo (RMSE $error)"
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
    started="$(date +%s.%N)"
    cp "$PAGE" "$WORK_DIR/page.htm"
    cp "$SCRATCH_DIR"/ins*.jpg "$WORK_DIR/picture.jpg"
    sleep 1.2
    expect_transition_frame "$width" "$height"
    if [ "$EFFECT" = 23 ]; then
      # The transition lasts 3 s; the next slide comes 6 s after the first
      # at the earliest.
      sleep "$(awk -v t="$started" -v now="$(date +%s.%N)" 'BEGIN { d = t + 4 - now; print (d > 0 ? d : 0) }')"
      expect_photo_shown "$width" "$height"
    fi
    xdotool key space
    check_clean_end
  done
done
