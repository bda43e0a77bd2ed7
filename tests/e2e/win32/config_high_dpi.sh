#!/usr/bin/env bash
# At 192 dots per inch (200 %) the dialog is twice as large: its client
# area is 1026 x 802, the "Tips" picture shows at twice its size, and OK
# lies at twice its layout position, where a click stores the default 23.
source "$(dirname "$0")/../scenario.bash"
start_display 1920x1080

DESKTOP='HKCU\Control Panel\Desktop'
previous=$({ wine reg query "$DESKTOP" /v LogPixels 2>/dev/null || true; } | tr -d '\r' |
  awk '$1 == "LogPixels" {print $3}')
restore_dpi() {
  if [ -n "$previous" ]; then
    wine reg add "$DESKTOP" /v LogPixels /t REG_DWORD /d $((previous)) /f >/dev/null 2>&1
  else
    wine reg delete "$DESKTOP" /v LogPixels /f >/dev/null 2>&1
  fi
  # The next test starts on a display of its own: no Wine process of this
  # one may be left to serve it.
  wineserver -w
}
at_exit restore_dpi
wine reg add "$DESKTOP" /v LogPixels /t REG_DWORD /d 192 /f >/dev/null 2>&1 || fail "cannot set LogPixels"

fresh_store dialog
start_dialog /c
wait_window "$CAPTION"
sleep 1

# The frame, drawn by Wine or by the window manager, is as wide on the
# left, right and bottom; the rest is the client area.
eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
border=$(((WIDTH - 1026) / 2))
title=$((HEIGHT - 802 - border))
[ "$border" -ge 0 ] && [ "$border" -le 12 ] && [ "$title" -ge 0 ] && [ "$title" -le 80 ] ||
  { keep_screenshot; fail "window of ${WIDTH}x$HEIGHT has no client area of 1026x802"; }
CX=$((X + border))
CY=$((Y + HEIGHT - 802 - border))
screenshot "$BUILD_DIR/config-192dpi.png"
note "screen kept in $BUILD_DIR/config-192dpi.png"

# A patch of the "Tips" picture scaled to 200 %, found on the page.
convert "$PICTURES/tips.jpg" -resize 200% -crop 80x80+120+440 +repage "$WORK_DIR/patch.png"
convert "$BUILD_DIR/config-192dpi.png" -crop 200x200+$((CX + 2 * (5 + 4) + 120 - 40))+$((CY + 2 * (5 + 8) + 440 - 20)) \
  +repage "$WORK_DIR/region.png"
found=$(compare -metric RMSE -subimage-search "$WORK_DIR/region.png" "$WORK_DIR/patch.png" null: 2>&1 | head -n1 || true)
score=$(sed -n 's/.*(\([0-9.e-]*\)).*/\1/p' <<<"$found")
note "Tips picture at 200 %: RMSE $score"
[ -n "$score" ] && awk -v s="$score" 'BEGIN { exit !(s < 0.05) }' ||
  fail "the Tips picture is not shown at twice its size ($found)"

# OK (332, 8, 83 x 25 on the panel at 0, 360) at twice its place.
xdotool mousemove $((CX + 2 * (332 + 41))) $((CY + 2 * (360 + 12))) click 1
expect_exit 0
[ "$(stored_effect)" = "REG_DWORD 0x17" ] || fail "stored $(stored_effect), expected 0x17"
note "ok"
