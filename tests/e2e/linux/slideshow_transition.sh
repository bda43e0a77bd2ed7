#!/usr/bin/env bash
# The fade on screen: while the first transition plays, the screen shows the
# photo darkened evenly over the black page it leaves, every pixel the same
# share of the way; once it is over, the photo itself.
source "$(dirname "$0")/../scenario.bash"
start_display 800x600
EFFECT=23

fresh_show fade
start_show /s
wait_first_slide
find_photo
fit_picture "$PHOTO" 800 600 "$WORK_DIR/expected.png"
photo_mean="$(convert "$WORK_DIR/expected.png" -format '%[fx:mean]' info:)"

# A frame of the fade: the share of the photo it shows, well inside the
# fade (SHARE).
mid_fade_frame() {
  screenshot "$WORK_DIR/mid.png"
  convert "$WORK_DIR/mid.png" -crop 800x600+0+0 +repage "$WORK_DIR/mid-area.png"
  SHARE="$(awk -v a="$(convert "$WORK_DIR/mid-area.png" -format '%[fx:mean]' info:)" -v b="$photo_mean" \
    'BEGIN { printf "%.4f", a / b }')"
  awk -v s="$SHARE" 'BEGIN { exit !(s > 0.1 && s < 0.9) }'
}
SHARE=none
wait_until 10 mid_fade_frame || fail "no fade in the frame (share $SHARE)"
share="$SHARE"
note "share of the photo in the frame: $share"
wait_until 15 shows_photo 800 600 0 0 ||
  fail "after the fade the screen does not show $(basename "$PHOTO")"

# How far the frame is from the photo at that share throughout.
convert "$WORK_DIR/expected.png" -evaluate multiply "$share" "$WORK_DIR/faded.png"
# compare exits with 1 when the pictures differ at all.
error="$({ compare -metric RMSE "$WORK_DIR/mid-area.png" "$WORK_DIR/faded.png" null: 2>&1 || true; } |
  sed -n 's/.*(\([0-9.e-]*\)).*/\1/p')"
note "frame against the photo at that share: RMSE $error"
[ -n "$error" ] && awk -v e="$error" 'BEGIN { exit !(e < 0.05) }' || fail "the frame is not an even fade"

kill -TERM "$SHOW_PID"
check_clean_end
echo "passed"
