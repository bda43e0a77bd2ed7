#!/usr/bin/env bash
# Race harness: shows that end or start within 0 to 100 ms of each other.
# Every round must end with every setting as it was, no record of a
# running show and no scratch file.
# - "both end": two previews end at once, with a random offset, as the
#   XScreenSaver daemon ends one show per monitor;
# - "preview ends": a preview ends while the full-screen show starts, as
#   the display settings close when the real screen saver comes.
# RACE_ROUNDS rounds of each (the test command runs a few; run it by hand
# with more, for example RACE_ROUNDS=500 on Linux and 100 under Wine).
source "$(dirname "$0")/../scenario.bash"
start_display 800x600
rounds="${RACE_ROUNDS:-$RACE_ROUNDS_DEFAULT}"

# A random pause of 0 to 100 ms.
random_pause() { sleep "0.$(printf '%03d' $((RANDOM % 101)))"; }

# Both pages written: both shows are running, records and files made.
pages() { [ "$(find "$SCRATCH_DIR" -maxdepth 1 -name 'ins*.htm' | wc -l)" -ge "$1" ]; }

# Starts a preview in a host of its own; PREVIEW is "show-pid host-pid".
start_preview() {
  start_host_window
  start_show /p "$HOST"
  PREVIEW="$SHOW_PID $HOST_PID"
}

# What a failed round leaves to look at.
round_state() {
  echo "scratch files: $(scratch_files | tr '\n' ' ')"
  echo "records: $(running_show_records)"
  program_log
}

check_round() {
  local pid
  for pid in "$@"; do
    wait_exit "$pid" 15 || fail "round $round: a show did not end"
    [ "$EXIT_CODE" = 0 ] || fail "round $round: exit code $EXIT_CODE: $(program_log)"
  done
  check_store_restored
}

for ((round = 1; round <= rounds; ++round)); do
  note "round $round: both end"
  fresh_show "both-$round"
  start_preview
  first=($PREVIEW)
  start_preview
  second=($PREVIEW)
  wait_until 20 pages 2 || fail "round $round: the previews did not start: $(round_state)"
  end_show_now "${first[@]}"
  random_pause
  end_show_now "${second[@]}"
  check_round "${first[0]}" "${second[0]}"
  # Hosts left open would use up the display's clients over many rounds.
  kill "${first[1]}" "${second[1]}" 2>/dev/null || true

  note "round $round: preview ends"
  fresh_show "preview-$round"
  start_preview
  preview=($PREVIEW)
  wait_until 20 pages 1 || fail "round $round: the preview did not start: $(round_state)"
  xdotool mousemove 400 300
  start_show /s
  random_pause
  end_show_now "${preview[@]}"
  wait_exit "${preview[0]}" 15 || fail "round $round: the preview did not end"
  wait_until 20 pages 1 || fail "round $round: the full-screen show did not start: $(round_state)"
  xdotool key a
  check_round "$SHOW_PID"
  kill "${preview[1]}" 2>/dev/null || true
done
echo "$rounds rounds of each passed"
