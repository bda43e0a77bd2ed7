#!/usr/bin/env bash
# Side by side under Xvfb: the real full-screen show (/s) with each effect at
# each screen size, and, where installed, the OpenGL photo hacks of the
# screen-saver collection showing the same twelve photos. For each run:
# screen updates per second while pictures change, counted from outside with
# the X Damage extension; CPU of the program and of the X server over the
# whole run (and, for the show, between transitions), from /proc; peak
# resident memory. The show also logs its frames and navigations, which give
# its transitions and when the first photo page is navigated. Each show has
# a store and a private scratch folder of its own; it is ended with SIGTERM
# and must exit with 0.
#
# Usage: scripts/measure-show.sh [SECONDS] [BUILD_DIR]
#   SECONDS    length of each run (default 60)
#   BUILD_DIR  a Linux build holding src/brisander, tools/brisander-reg,
#              bench/damage_count and bench/timer_ceiling; made as a Release
#              build when it lacks one
#              (default build/measure)
# Environment: SIZES (default "1920x1080 3840x2160"; an entry of several
# sizes joined by "+", such as 1920x1080+1280x1024, is one screen split into
# monitors of those sizes side by side, as the end-to-end tests make it,
# and its updates are counted on each monitor apart), EFFECTS (the Effect
# settings to run, default "23 24": the blend and random; 0..22 are the
# reveals), HACKS (default "glslideshow carousel photopile"; "" for none),
# SHOWS (default "linux win32"; the builds of Brisander to run).
#
# The Windows show is Brisander.scr of WIN32_BUILD_DIR (default build/win32,
# a cross build whose tests have made their Wine prefix), run under Wine on
# a display with a window manager, as Wine's users have one. Its CPU is that
# of every process of the Wine prefix (the show, wineserver and Wine's
# helpers), its memory the peak of the show's own process; it is ended with
# a key, as a user ends it, and must exit with 0.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tests/e2e/monitors.sh
source tests/e2e/monitors.sh

RUN_SECONDS="${1:-60}"
BUILD_DIR="${2:-build/measure}"
SIZES="${SIZES:-1920x1080 3840x2160}"
EFFECTS="${EFFECTS-23 24}"
HACKS="${HACKS-glslideshow carousel photopile}"
SHOWS="${SHOWS:-linux win32}"
WIN32_BUILD_DIR="${WIN32_BUILD_DIR:-build/win32}"
HACK_DIR=/usr/libexec/xscreensaver
[ -d "$HACK_DIR" ] || HACK_DIR=/usr/lib/xscreensaver
SAMPLE_SECONDS=0.1
# Frames further apart than this belong to different transitions.
TRANSITION_GAP_MS=150
# Room left around each transition when the CPU between transitions is summed.
MARGIN_MS=300

SETTINGS_KEY='HKCU\Software\Quennick\Quennick - Marrowdale'
BROWSER_KEY='HKCU\Software\Microsoft\Internet Explorer\Main'

BRISANDER="$BUILD_DIR/src/brisander"
REG="$BUILD_DIR/tools/brisander-reg"
DAMAGE_COUNT="$BUILD_DIR/bench/damage_count"
TIMER_CEILING="$BUILD_DIR/bench/timer_ceiling"
TIMER_CEILING_SECONDS=10
targets=(damage_count timer_ceiling)
[[ " $SHOWS " != *" linux "* ]] || targets+=(brisander brisander-reg)
for target in "$DAMAGE_COUNT" "$TIMER_CEILING" "$BRISANDER" "$REG"; do
  if [[ " ${targets[*]} " == *" $(basename "$target") "* ]] && [ ! -x "$target" ]; then
    cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON >/dev/null
    cmake --build "$BUILD_DIR" -j2 --target "${targets[@]}"
    break
  fi
done

WORK_DIR="$(mktemp -d "${TMPDIR:-/tmp}/brisander-measure.XXXXXX")"
XVFB_PID=""
SHOW_PID=""
DAMAGE_PID=""
WM_PID=""
cleanup() {
  [ -n "$SHOW_PID" ] && kill "$SHOW_PID" 2>/dev/null || true
  [ -n "$DAMAGE_PID" ] && kill "$DAMAGE_PID" 2>/dev/null || true
  [ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK_DIR"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# utime + stime of a process, in clock ticks.
cpu_ticks() {
  local fields
  read -r -a fields <"/proc/$1/stat"
  echo $((fields[13] + fields[14]))
}

peak_resident_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }

now_ms() { echo $(( ${EPOCHREALTIME/./} / 1000 )); }

# The monitors of a SIZES entry, one size a word.
monitors_of() { echo "${1//+/ }"; }

# A display of the SIZES entry's screen, split into its monitors, with
# damage_count counting each monitor's updates.
start_xvfb() {
  local size="$1" fd_file="$WORK_DIR/display" monitors
  read -r -a monitors <<<"$(monitors_of "$size")"
  rm -f "$fd_file"
  # No reset when a client leaves: one connecting during a reset fails.
  Xvfb -displayfd 3 -screen 0 "$(screen_for_monitors "${monitors[@]}")x24" -nolisten tcp -noreset \
    3>"$fd_file" 2>"$WORK_DIR/xvfb.log" &
  XVFB_PID=$!
  for _ in $(seq 100); do [ -s "$fd_file" ] && break; sleep 0.05; done
  [ -s "$fd_file" ] || fail "Xvfb did not start: $(cat "$WORK_DIR/xvfb.log")"
  export DISPLAY=":$(head -n1 "$fd_file")"
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  xdpyinfo >/dev/null 2>&1 || fail "Xvfb on $DISPLAY does not answer"
  if [ "${#monitors[@]}" -gt 1 ]; then
    split_into_monitors "${monitors[@]}" || fail "the display could not be split into monitors"
  fi
  # shellcheck disable=SC2046  # one argument per monitor
  "$DAMAGE_COUNT" 100 $(monitors_side_by_side "${monitors[@]}") >"$WORK_DIR/damage-$size.log" &
  DAMAGE_PID=$!
}

stop_xvfb() {
  kill "$DAMAGE_PID" 2>/dev/null || true
  wait "$DAMAGE_PID" 2>/dev/null || true
  DAMAGE_PID=""
  if [ -n "$WM_PID" ]; then
    kill "$WM_PID" 2>/dev/null || true
    wait "$WM_PID" 2>/dev/null || true
    WM_PID=""
  fi
  kill "$XVFB_PID" 2>/dev/null || true
  wait "$XVFB_PID" 2>/dev/null || true
  XVFB_PID=""
}

# A new store with the effect and page transitions on, and a new private
# scratch folder.
fresh_store() {
  local run="$1" effect="$2"
  export BRISANDER_REGISTRY="$WORK_DIR/store-$run.sqlite"
  export BRISANDER_TEMP="$WORK_DIR/scratch-$run"
  export BRISANDER_FRAME_LOG="$WORK_DIR/frames-$run.log"
  rm -rf "$BRISANDER_REGISTRY" "$BRISANDER_TEMP" "$BRISANDER_FRAME_LOG"
  mkdir -m 0700 "$BRISANDER_TEMP"
  "$REG" add "$SETTINGS_KEY" /v Effect /t REG_DWORD /d "$effect" /f >/dev/null
  "$REG" add "$BROWSER_KEY" /v Page_Transitions /t REG_DWORD /d 1 /f >/dev/null
}

start_window_manager() {
  openbox --sm-disable >"$WORK_DIR/openbox.log" 2>&1 &
  WM_PID=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return
    sleep 0.1
  done
  fail "openbox did not start: $(cat "$WORK_DIR/openbox.log")"
}

# The processes of the Wine prefix in use (WINE_SHOW set), one pid a line.
wine_pids() {
  grep -lzx "WINEPREFIX=$WINEPREFIX" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3 || true
}

# CPU ticks of the program measured: the process in SHOW_PID, or for the
# Windows show every process of its Wine prefix.
program_ticks() {
  [ -n "${WINE_SHOW:-}" ] || { cpu_ticks "$SHOW_PID"; return; }
  local total=0 pid ticks
  for pid in $(wine_pids); do
    ticks="$(cpu_ticks "$pid" 2>/dev/null)" || continue
    total=$((total + ticks))
  done
  echo "$total"
}

# Peak memory of the program measured: the process in SHOW_PID, or the one
# that runs the Windows show's executable.
program_peak_kb() {
  [ -n "${WINE_SHOW:-}" ] || { peak_resident_kb "$SHOW_PID"; return; }
  local pid
  for pid in $(wine_pids); do
    if tr '\0' ' ' 2>/dev/null <"/proc/$pid/cmdline" | grep -q 'Brisander\.scr'; then
      peak_resident_kb "$pid"
      return
    fi
  done
  fail "no process runs Brisander.scr"
}

# Samples "<ms> <program ticks> <X server ticks>" every SAMPLE_SECONDS for
# RUN_SECONDS while the program in SHOW_PID runs; then leaves in RUN_RESULT
# "<program ticks> <X server ticks over the run> <peak kB> <elapsed ms>".
sample_run() {
  local samples="$1" log="$2" xvfb_before start_ms end_ms
  xvfb_before="$(cpu_ticks "$XVFB_PID")"
  start_ms="$(now_ms)"
  : >"$samples"
  end_ms=$((start_ms + RUN_SECONDS * 1000))
  while [ "$(now_ms)" -lt "$end_ms" ]; do
    kill -0 "$SHOW_PID" 2>/dev/null || fail "the program ended early: $(cat "$log")"
    echo "$(now_ms) $(program_ticks) $(cpu_ticks "$XVFB_PID")" >>"$samples"
    sleep "$SAMPLE_SECONDS"
  done
  RUN_RESULT="$(program_ticks) $(($(cpu_ticks "$XVFB_PID") - xvfb_before))"
  RUN_RESULT+=" $(program_peak_kb) $(($(now_ms) - start_ms))"
}

measure_show() {
  local size="$1" effect="$2" run="$1-effect$2"
  local samples="$WORK_DIR/samples-$run.txt" log="$WORK_DIR/brisander-$run.log"
  start_xvfb "$size"
  fresh_store "$run" "$effect"
  "$BRISANDER" /s >"$log" 2>&1 &
  SHOW_PID=$!
  sample_run "$samples" "$log"
  kill -TERM "$SHOW_PID"
  local exit_code=0
  wait "$SHOW_PID" || exit_code=$?
  SHOW_PID=""
  stop_xvfb
  [ "$exit_code" = 0 ] || fail "the show exited with $exit_code after SIGTERM"
  [ -z "$(ls -A "$BRISANDER_TEMP")" ] || fail "scratch files left: $(ls "$BRISANDER_TEMP")"

  local show_ticks xvfb_ticks peak_kb elapsed_ms
  read -r show_ticks xvfb_ticks peak_kb elapsed_ms <<<"$RUN_RESULT"
  echo "== Brisander $size, effect $effect, $((elapsed_ms / 1000)) s"
  report_updates "$size"
  report "$samples" "$BRISANDER_FRAME_LOG" "$show_ticks" "$xvfb_ticks" "$peak_kb" "$elapsed_ms" \
    "$(monitors_of "$size" | cut -d' ' -f1)"
}

# The twelve photos of the show, for the hacks, through a configuration of
# their own.
hack_home() {
  local home="$WORK_DIR/hack-home"
  if [ ! -d "$home" ]; then
    mkdir -p "$home/photos"
    cp src/resources/pictures/photo-*.jpg "$home/photos/"
    printf '%s\n' "imageDirectory: $home/photos" 'grabDesktopImages: False' \
      'chooseRandomImages: True' >"$home/.xscreensaver"
  fi
  echo "$home"
}

measure_hack() {
  local size="$1" hack="$2" run="$1-$2"
  local samples="$WORK_DIR/samples-$run.txt" log="$WORK_DIR/$run.log"
  start_xvfb "$size"
  HOME="$(hack_home)" "$HACK_DIR/$hack" -root >"$log" 2>&1 &
  SHOW_PID=$!
  sample_run "$samples" "$log"
  kill "$SHOW_PID"
  wait "$SHOW_PID" 2>/dev/null || true
  SHOW_PID=""
  stop_xvfb
  report_from_outside "$hack $size" "$size"
}

# The Windows show under Wine.
measure_win32() {
  local size="$1" effect="$2" run="win32-$1-effect$2"
  local samples="$WORK_DIR/samples-$run.txt" log="$WORK_DIR/brisander-$run.log"
  local build scr temp
  build="$(cd "$WIN32_BUILD_DIR" && pwd)"
  scr="$build/src/Brisander.scr"
  # Started before WINEPREFIX is set: the processes with it in their
  # environment are the ones whose CPU is the program's.
  start_xvfb "$size"
  start_window_manager
  export WINEPREFIX="$build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  BRISANDER_BUILD_DIR="$build" tests/e2e/wine-prefix.sh >/dev/null
  # A Wine server started for another display would take this show.
  wineserver -w
  wine reg add "$SETTINGS_KEY" /v Effect /t REG_DWORD /d "$effect" /f >/dev/null
  wine reg add "$BROWSER_KEY" /v Page_Transitions /t REG_DWORD /d 1 /f >/dev/null
  temp="$(winepath -u "$(wine cmd /c 'echo %TEMP%' | tr -d '\r')" | tr -d '\r')"
  WINE_SHOW=1
  wine "$scr" /s >"$log" 2>&1 &
  SHOW_PID=$!
  sample_run "$samples" "$log"
  xdotool key space
  local exit_code=0
  for _ in $(seq 100); do kill -0 "$SHOW_PID" 2>/dev/null || break; sleep 0.1; done
  wait "$SHOW_PID" || exit_code=$?
  SHOW_PID=""
  WINE_SHOW=""
  wineserver -w
  stop_xvfb
  unset WINEPREFIX
  [ "$exit_code" = 0 ] || fail "the Windows show exited with $exit_code after a key"
  [ -z "$(find "$temp" -maxdepth 1 -name 'ins*')" ] || fail "scratch files left in $temp"
  report_from_outside "Brisander.scr under Wine $size, effect $effect" "$size"
}

# What the screen and /proc tell of a program run (RUN_RESULT): updates,
# CPU and peak memory.
report_from_outside() {
  local title="$1" size="$2" ticks xvfb_ticks peak_kb elapsed_ms
  read -r ticks xvfb_ticks peak_kb elapsed_ms <<<"$RUN_RESULT"
  echo "== $title, $((elapsed_ms / 1000)) s"
  report_updates "$size"
  awk -v p="$ticks" -v x="$xvfb_ticks" -v ms="$elapsed_ms" -v hz="$(getconf CLK_TCK)" -v kb="$peak_kb" 'BEGIN {
    printf "  CPU whole run: program %.2f %%, X server %.2f %%, together %.2f %% of one core\n",
      100000 * p / hz / ms, 100000 * x / hz / ms, 100000 * (p + x) / hz / ms
    printf "  peak resident memory of the program: %.1f MB\n", kb / 1024 }'
}

# Screen updates per second while pictures change, on each monitor of the
# SIZES entry: the runs of at least a second of damage intervals that saw an
# update, without their first and last interval (partly idle).
report_updates() {
  local monitors monitor column=2 where=""
  read -r -a monitors <<<"$(monitors_of "$1")"
  for monitor in "${monitors[@]}"; do
    [ "${#monitors[@]}" = 1 ] || where=" on monitor $((column - 1)) ($monitor)"
    report_column_updates "$WORK_DIR/damage-$1.log" "$column" "$where"
    column=$((column + 1))
  done
}

report_column_updates() {
  awk -v column="$2" -v where="$3" '
    function close_run() {
      if (n >= 12) { runs++; rate[runs] = (sum - firstCount - lastCount) / ((n - 2) * step / 1000) }
      n = 0; sum = 0
    }
    NR > 1 && step == 0 { step = $1 - previous }
    { previous = $1 }
    $column > 0 { if (n == 0) firstCount = $column; n++; sum += $column; lastCount = $column; next }
    { close_run() }
    END {
      close_run()
      if (runs == 0) { print "  screen updates" where " (X Damage): none while pictures change"; exit }
      for (i = 2; i <= runs; i++)
        for (j = i; j > 1 && rate[j - 1] > rate[j]; j--) { t = rate[j]; rate[j] = rate[j - 1]; rate[j - 1] = t }
      printf "  screen updates per second while pictures change%s (X Damage): median %.1f, lowest %.1f, over %d runs\n",
        where, runs % 2 ? rate[(runs + 1) / 2] : (rate[runs / 2] + rate[runs / 2 + 1]) / 2, rate[1], runs
    }' "$1"
}

# Transitions are the runs of frames painted less than TRANSITION_GAP_MS
# apart by the page view of the given size (the first monitor's: the
# other monitors' views paint the same transitions); the first navigation
# is the blank page's, made as the slide timer starts, so the second one
# is the first photo page.
report() {
  local samples="$1" log="$2" show_ticks="$3" xvfb_ticks="$4" peak_kb="$5" elapsed_ms="$6"
  local view="$7"
  awk -v hz="$(getconf CLK_TCK)" -v show_ticks="$show_ticks" -v view="$view" \
    -v xvfb_ticks="$xvfb_ticks" -v peak_kb="$peak_kb" -v elapsed_ms="$elapsed_ms" \
    -v gap="$TRANSITION_GAP_MS" -v margin="$MARGIN_MS" '
    function median(values, count,    sorted, i, j, t) {
      for (i = 1; i <= count; i++) sorted[i] = values[i]
      for (i = 2; i <= count; i++)
        for (j = i; j > 1 && sorted[j - 1] > sorted[j]; j--) {
          t = sorted[j]; sorted[j] = sorted[j - 1]; sorted[j - 1] = t
        }
      return count % 2 ? sorted[(count + 1) / 2] : (sorted[count / 2] + sorted[count / 2 + 1]) / 2
    }
    FNR == NR {
      if ($2 == "navigate") navigations[++navigated] = $1
      if ($2 != "frame" || $3 != view) next
      if (frames == 0 || $1 - last > gap) { runs++; first[runs] = $1; count[runs] = 0 }
      count[runs]++; last = $1; lastOf[runs] = $1; frames++
      next
    }
    { sampleAt[++sampled] = $1; showAt[sampled] = $2; xAt[sampled] = $3 }
    END {
      ms_per_tick = 1000 / hz
      transitions = 0; transitionMs = 0; transitionFrames = 0
      for (r = 1; r <= runs; r++) {
        if (count[r] < 10) continue  # a repaint, not a transition
        transitions++
        span = lastOf[r] - first[r]
        fps[transitions] = (count[r] - 1) * 1000 / span
        from[transitions] = first[r]; to[transitions] = lastOf[r]
        transitionMs += span; transitionFrames += count[r]
      }
      # CPU in the sample intervals that keep MARGIN_MS away from every
      # transition and from every navigation (the slide step), after the first.
      idleMs = 0; idleShow = 0; idleX = 0
      # CPU in the sample intervals that overlap a transition.
      playMs = 0; playShow = 0; playX = 0
      for (i = 2; i <= sampled; i++) {
        a = sampleAt[i - 1]; b = sampleAt[i]
        for (t = 1; t <= transitions; t++)
          if (b > from[t] && a < to[t]) {
            playMs += b - a; playShow += showAt[i] - showAt[i - 1]; playX += xAt[i] - xAt[i - 1]
            break
          }
        if (navigated == 0 || a < navigations[1] + margin) continue
        busy = 0
        for (t = 1; t <= transitions && !busy; t++)
          if (b > from[t] - margin && a < to[t] + margin) busy = 1
        for (n = 2; n <= navigated && !busy; n++)
          if (b > navigations[n] - margin && a < navigations[n] + margin) busy = 1
        if (busy) continue
        idleMs += b - a; idleShow += showAt[i] - showAt[i - 1]; idleX += xAt[i] - xAt[i - 1]
      }
      printf "  CPU whole run: show %.2f %%, X server %.2f %%, together %.2f %% of one core\n",
        100 * show_ticks * ms_per_tick / elapsed_ms, 100 * xvfb_ticks * ms_per_tick / elapsed_ms,
        100 * (show_ticks + xvfb_ticks) * ms_per_tick / elapsed_ms
      if (idleMs > 0)
        printf "  CPU between transitions (%.1f s): show %.2f %%, X server %.2f %%, together %.2f %%\n",
          idleMs / 1000, 100 * idleShow * ms_per_tick / idleMs, 100 * idleX * ms_per_tick / idleMs,
          100 * (idleShow + idleX) * ms_per_tick / idleMs
      else
        print "  CPU between transitions: no sample clear of the transitions"
      if (transitionFrames > 0)
        printf "  CPU during transitions (%.1f s): show %.1f %%, X server %.1f %%; %.2f ms per frame shown, both together\n",
          playMs / 1000, 100 * playShow * ms_per_tick / playMs, 100 * playX * ms_per_tick / playMs,
          (playShow + playX) * ms_per_tick / transitionFrames
      printf "  peak resident memory of the show: %.1f MB\n", peak_kb / 1024
      if (transitions > 0) {
        minimum = fps[1]
        for (t = 2; t <= transitions; t++) if (fps[t] < minimum) minimum = fps[t]
        printf "  transitions: %d, frames shown per second: median %.1f, lowest %.1f\n",
          transitions, median(fps, transitions), minimum
      } else {
        print "  transitions: none seen"
      }
      if (navigated >= 2)
        printf "  first photo page navigated %.3f s after the slide timer started\n",
          (navigations[2] - navigations[1]) / 1000
      else
        print "  first photo page: not navigated"
    }' "$log" "$samples"
}

echo "machine: $(nproc) cores, $(sed -n 's/^model name\s*: //p' /proc/cpuinfo | head -n1)," \
  "load average $(cut -d' ' -f1-3 /proc/loadavg)"
read -r ceiling late_share < <("$TIMER_CEILING" "$TIMER_CEILING_SECONDS")
echo "timer ceiling: a loop with no work woke in $ceiling of 60 refresh periods per second" \
  "($late_share % of its wakes more than 2 ms late)"
for size in $SIZES; do
  if [[ " $SHOWS " == *" linux "* ]]; then
    for effect in $EFFECTS; do measure_show "$size" "$effect"; done
  fi
  if [[ " $SHOWS " == *" win32 "* ]]; then
    if [ -f "$WIN32_BUILD_DIR/src/Brisander.scr" ]; then
      for effect in $EFFECTS; do measure_win32 "$size" "$effect"; done
    else
      echo "== Brisander.scr $size: no build in $WIN32_BUILD_DIR"
    fi
  fi
  for hack in $HACKS; do
    if [ -x "$HACK_DIR/$hack" ]; then
      measure_hack "$size" "$hack"
    else
      echo "== $hack $size: not installed"
    fi
  done
done
