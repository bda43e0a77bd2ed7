#!/usr/bin/env bash
# Shows in a row (SOAK_SHOWS, 20 unless set; scripts/soak-shows.sh runs
# 200), ended in turn by a key, a mouse move, SIGTERM and a killed X server,
# and every 20th killed outright (the next show finishes it). After each
# show that ended, no scratch file is left and every setting is as before;
# in the end the store file has not grown.
source "$(dirname "$0")/../scenario.bash"
SHOWS="${SOAK_SHOWS:-20}"

page_written() { [ -n "$(find "$BRISANDER_TEMP" -name 'ins*.htm')" ]; }

end_by_key() { xdotool key space; }
end_by_mouse() { eval "$(xdotool getmouselocation --shell)"; xdotool mousemove $((X + 6)) "$Y"; }
end_by_sigterm() { kill -TERM "$SHOW_PID"; }
end_by_x_server_death() { kill -KILL "$XVFB_PID"; wait "$XVFB_PID" 2>/dev/null || true; }
ends=(end_by_key end_by_mouse end_by_sigterm end_by_x_server_death)

start_xvfb 800x600
fresh_show many
started=$SECONDS
for round in $(seq "$SHOWS"); do
  kill -0 "$XVFB_PID" 2>/dev/null || start_xvfb 800x600
  start_show /s
  wait_until 10 page_written || fail "show $round wrote no page: $(cat "$WORK_DIR/brisander.log")"
  sleep 0.3  # the input filter comes right after the page
  if [ $((round % 20)) = 10 ]; then
    kill -KILL "$SHOW_PID"
    wait_exit "$SHOW_PID" 15 || fail "show $round outlived SIGKILL"
    continue
  fi
  end="${ends[round % 4]}"
  $end
  wait_exit "$SHOW_PID" 15 || fail "show $round did not end ($end)"
  [ "$EXIT_CODE" = 0 ] || fail "show $round: exit code $EXIT_CODE ($end)"
  [ -z "$(scratch_files)" ] || fail "show $round left: $(scratch_files | tr '\n' ' ') ($end)"
  [ "$(store_dump)" = "$STORE_BEFORE" ] || fail "show $round ($end): store not restored: $(store_dump)"
  [ "$round" = 1 ] && size_after_first="$(store_size)"
done
[ "$(store_size)" = "$size_after_first" ] ||
  fail "the store grew: $size_after_first after the first show, $(store_size) after the last"
echo "passed: $SHOWS shows in $((SECONDS - started)) s"
