#!/usr/bin/env bash
# Nothing of the page view's frame is ever on screen: frames of the whole
# screen, taken one after another from the start of a show until its first
# photo page (on an idle machine some 10 ms apart over two seconds), show
# neither its grey frame nor the light-grey strips of its scroll bars.
source "$(dirname "$0")/../scenario.bash"
start_display 1920x1080

# The page view's chrome, as a screenshot's colour list names it.
CHROME='#808080|#D4D0C8'

for run in 1 2 3; do
  note "start $run"
  fresh_show "flash-$run"
  start_show /s
  frames="$WORK_DIR/frames-$run"
  mkdir -p "$frames"
  # From the start until the first photo's page is written, and at least
  # 20 frames: a busy machine takes each frame later, not fewer of them.
  deadline=$((SECONDS + 30))
  frame=0
  while [ $frame -lt 20 ] || ! picture_pages 1; do
    [ $SECONDS -lt $deadline ] || fail "no picture page in 30 s: $(program_log)"
    xwd -root -silent >"$frames/$frame.xwd" 2>/dev/null
    frame=$((frame + 1))
    sleep 0.01
  done
  wait_first_slide
  xdotool key a
  check_clean_end
  shown=0
  for file in "$frames"/*.xwd; do
    colours="$(convert "$file" -unique-colors txt:- 2>/dev/null)" || continue
    if grep -qiE "$CHROME" <<<"$colours"; then
      cp "$file" "$BUILD_DIR/startup_no_flash-frame.xwd"
      fail "a frame of start $run shows the page view's chrome (kept in $BUILD_DIR)"
    fi
    shown=$((shown + 1))
  done
  [ "$shown" -ge 10 ] || fail "only $shown frames of start $run could be read"
done
echo "passed"
