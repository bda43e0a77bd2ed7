#!/usr/bin/env bash
# --help (also -h and -?) and --version answer before any window, also
# without a display; an unknown long option gets the usage on standard
# error; every other first argument still goes to the screen-saver parse. A
# bad --transition after /s ends the start-up with a message. brisander-reg
# /? prints its usage.
source "$(dirname "$0")/../lib.sh"
BIN="$1"
REG="$BUILD_DIR/tools/brisander-reg"
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$BUILD_DIR/CMakeCache.txt")"
[ -n "$version" ] || fail "no project version in $BUILD_DIR/CMakeCache.txt"

# argument | first line of standard output
cases=(
  "--help|Usage: brisander [ARGUMENT] [OPTION]..."
  "-h|Usage: brisander [ARGUMENT] [OPTION]..."
  "-?|Usage: brisander [ARGUMENT] [OPTION]..."
  "--version|brisander $version"
)
for case in "${cases[@]}"; do
  IFS='|' read -r argument first_line <<<"$case"
  note "$argument without a display"
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY "$BIN" "$argument" >"$WORK_DIR/out.txt" 2>"$WORK_DIR/err.txt" || status=$?
  [ "$status" = 0 ] || fail "$argument: exit code $status: $(cat "$WORK_DIR/err.txt")"
  [ "$(head -n1 "$WORK_DIR/out.txt")" = "$first_line" ] || fail "$argument printed: $(cat "$WORK_DIR/out.txt")"
  [ ! -s "$WORK_DIR/err.txt" ] || fail "$argument wrote to standard error: $(cat "$WORK_DIR/err.txt")"
done
env -u DISPLAY "$BIN" --help | grep -q -- '--transition N ' || fail "--help does not mention --transition"

for arguments in "--HELP" "--help --verbose"; do
  note "$arguments: an unknown long option"
  status=0
  env -u DISPLAY "$BIN" $arguments >"$WORK_DIR/out.txt" 2>"$WORK_DIR/err.txt" || status=$?
  [ "$status" = 1 ] || fail "$arguments: exit code $status"
  [ ! -s "$WORK_DIR/out.txt" ] || fail "$arguments wrote to standard output: $(cat "$WORK_DIR/out.txt")"
  [ "$(head -n1 "$WORK_DIR/err.txt")" = "brisander: Unrecognised option \"${arguments##* }\"" ] &&
    grep -qxF "Usage: brisander [ARGUMENT] [OPTION]..." "$WORK_DIR/err.txt" ||
    fail "$arguments: $(cat "$WORK_DIR/err.txt")"
done

note "a transition that is no transition number"
status=0
env -u DISPLAY "$BIN" /s --transition 25 2>"$WORK_DIR/err.txt" || status=$?
[ "$status" = 1 ] || fail "exit code $status"
grep -qxF "brisander: --transition takes a transition number from 0 to 24, not '25'" "$WORK_DIR/err.txt" ||
  fail "message: $(cat "$WORK_DIR/err.txt")"

# A letter that is no run mode opens the dialog as the screen-saver parse
# says.
start_xvfb 800x600
export BRISANDER_REGISTRY="$WORK_DIR/store.sqlite"
for arguments in "/x" "-x" "/help"; do
  note "$arguments opens the dialog"
  "$BIN" $arguments >"$WORK_DIR/dialog.log" 2>&1 &
  pid=$!
  at_exit "kill $pid 2>/dev/null"
  wait_until 20 xdotool search --onlyvisible --pid "$pid" ||
    fail "$arguments opened no window: $(cat "$WORK_DIR/dialog.log")"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
done

note "brisander-reg /?"
"$REG" /? >"$WORK_DIR/out.txt" || fail "brisander-reg /?: exit code $?"
[ "$(head -n1 "$WORK_DIR/out.txt")" = "Usage: brisander-reg COMMAND KEY [OPTIONS]" ] ||
  fail "brisander-reg /? printed: $(cat "$WORK_DIR/out.txt")"
status=0
"$REG" >"$WORK_DIR/out.txt" || status=$?
[ "$status" = 1 ] && grep -qxF 'reg: Invalid syntax. Type "brisander-reg /?" for help.' "$WORK_DIR/out.txt" ||
  fail "brisander-reg without arguments: exit code $status, $(cat "$WORK_DIR/out.txt")"
echo "all cases passed"
