#!/usr/bin/env bash
# A preview and a full-screen show run at the same time in two processes
# and end in either order. The one that ends first leaves the settings to
# the other: while the other runs, the page transitions stay on and the
# sound path keeps its marker. After both, the store is as before.
source "$(dirname "$0")/faults.bash"
start_xvfb 800x600

# name | the show that ends first
cases=(
  "preview first|PREVIEW_PID"
  "full screen first|FULL_PID"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name first <<<"$entry"
  note "$name"
  fresh_show "${name// /-}"
  xmessage -geometry 320x240+40+30 host 2>/dev/null &
  host_pid=$!
  at_exit "kill $host_pid 2>/dev/null"
  wait_until 10 xdotool search --onlyvisible --class xmessage || fail "the host window did not open"
  start_show /p "$(xdotool search --onlyvisible --class xmessage | head -n1)"
  PREVIEW_PID=$SHOW_PID
  wait_until 10 picture_pages 1 || fail "the preview shows no picture"
  start_show /s
  FULL_PID=$SHOW_PID
  wait_until 10 picture_pages 2 || fail "the full-screen show shows no picture"

  if [ "$first" = PREVIEW_PID ]; then second=$FULL_PID; else second=$PREVIEW_PID; fi
  kill -TERM "${!first}"
  wait_exit "${!first}" 5 || fail "the first show did not end"
  [ "$EXIT_CODE" = 0 ] || fail "first show: exit code $EXIT_CODE"
  kill -0 "$second" 2>/dev/null || fail "the second show ended too"
  [ "$(stored "$BROWSER_KEY" Page_Transitions)" = 0x1 ] ||
    fail "page transitions after the first end: $(stored "$BROWSER_KEY" Page_Transitions)"
  [[ "$(stored "$SOUND_KEY" "")" == "$SOUND_PATH[deactivated]"* ]] ||
    fail "sound after the first end: $(stored "$SOUND_KEY" "")"

  kill -TERM "$second"
  SHOW_PID=$second
  check_clean_end
  kill "$host_pid" 2>/dev/null || true
  wait_until 5 sh -c '! xdotool search --onlyvisible --class xmessage' || fail "the host stays"
done
echo "all cases passed"
