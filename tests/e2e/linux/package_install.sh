#!/usr/bin/env bash
# The Debian package on a minimal Debian 12: apt installs it with its
# run-time dependencies, the show and the configuration dialog run, the
# package's own test (debian/tests, as autopkgtest runs it) passes, the
# manual pages open, and apt-get purge leaves no file of the package.
# The first run makes the minimal system with debootstrap (about two
# minutes); later runs reuse it and apt's downloads from the build folder.
if [ "$(id -u)" != 0 ]; then
  echo "SKIP: a chroot needs root"
  exit 0
fi
source "$(dirname "$0")/../scenario.bash"
source "$E2E_DIR/linux/deb.bash"
source "$E2E_DIR/linux/debian12.bash"
skip_unless_release_build
deb="$(deb_file 'brisander_*_amd64.deb')"

ROOT="$WORK_DIR/debian12"
debian12_unpack "$ROOT"
cp "$deb" "$ROOT/tmp/"
in_debian12() { (debian12_run "$ROOT" "$@"); }

note "install it with apt"
in_debian12 apt-get install -y --no-install-recommends "/tmp/$(basename "$deb")" man-db \
  >"$WORK_DIR/apt.log" 2>&1 || fail "apt-get install: $(tail -n 20 "$WORK_DIR/apt.log")"
in_debian12 dpkg -s brisander | grep -q '^Status: install ok installed' || fail "not installed"
in_debian12 dpkg -L brisander >"$WORK_DIR/files.txt"
for binary in /usr/bin/brisander /usr/bin/brisander-reg; do
  missing="$(in_debian12 ldd "$binary" | grep 'not found' || true)"
  [ -z "$missing" ] || fail "$binary lacks libraries: $missing"
done

note "the manual pages"
for page in brisander brisander-reg; do
  in_debian12 env MANPAGER=cat MANWIDTH=80 man "$page" >"$WORK_DIR/man.txt" 2>&1 || fail "man $page: $(cat "$WORK_DIR/man.txt")"
  grep -q "^NAME" "$WORK_DIR/man.txt" && grep -q "$page" "$WORK_DIR/man.txt" || fail "man $page: $(head "$WORK_DIR/man.txt")"
done

note "the show"
start_xvfb 800x600
mkdir -m 0700 "$ROOT/root/scratch"
show_env=(env DISPLAY="$DISPLAY" BRISANDER_TEMP=/root/scratch BRISANDER_REGISTRY=/root/store.sqlite3)
debian12_run "$ROOT" "${show_env[@]}" /usr/bin/brisander /s >"$WORK_DIR/show.log" 2>&1 &
show_pid=$!
at_exit "kill $show_pid 2>/dev/null"
has_picture() { [ -n "$(find "$ROOT/root/scratch" -name 'ins*.jpg')" ]; }
wait_until 20 has_picture || fail "no picture written: $(cat "$WORK_DIR/show.log")"
picture="$(find "$ROOT/root/scratch" -name 'ins*.jpg' | head -n1)"
PHOTO=""
for candidate in "$PICTURES"/photo-1*.jpg; do cmp -s "$candidate" "$picture" && PHOTO="$candidate"; done
[ -n "$PHOTO" ] || fail "the scratch picture is none of the photos"
# The photo, once the first transition is over.
wait_until 15 shows_photo 800 600 0 0 || fail "the screen does not show $(basename "$PHOTO")"
kill -TERM "$show_pid"
wait_exit "$show_pid" 15 || fail "the show did not end on SIGTERM"
[ -z "$(ls -A "$ROOT/root/scratch")" ] || fail "scratch files left: $(ls "$ROOT/root/scratch")"

note "the package's test, with the packages it needs"
tests_control="$SOURCE_DIR/debian/tests/control"
test_depends="$(sed -n 's/^Depends: //p' "$tests_control" | tr ',' '\n' | tr -d ' ' | grep -vx '@')"
in_debian12 apt-get install -y --no-install-recommends $test_depends >"$WORK_DIR/apt.log" 2>&1 ||
  fail "apt-get install $(echo $test_depends): $(tail -n 20 "$WORK_DIR/apt.log")"
for test in $(sed -n 's/^Tests: //p' "$tests_control"); do
  cp "$SOURCE_DIR/debian/tests/$test" "$ROOT/tmp/$test"
  mkdir -m 0700 "$ROOT/tmp/$test.tmp"
  # Its own X server, away from the test's.
  DEBIAN12_X11=own in_debian12 env AUTOPKGTEST_TMP="/tmp/$test.tmp" "/tmp/$test" >"$WORK_DIR/$test.log" 2>&1 ||
    fail "debian/tests/$test: $(cat "$WORK_DIR/$test.log")"
  sed 's/^/    /' "$WORK_DIR/$test.log"
done

note "the dialog"
debian12_run "$ROOT" "${show_env[@]}" /usr/bin/brisander /c >"$WORK_DIR/dialog.log" 2>&1 &
dialog_pid=$!
at_exit "kill $dialog_pid 2>/dev/null"
wait_until 20 xdotool search --onlyvisible --pid "$dialog_pid" || fail "no dialog: $(cat "$WORK_DIR/dialog.log")"
kill "$dialog_pid"
wait "$dialog_pid" 2>/dev/null || true

note "purge"
in_debian12 apt-get purge -y brisander >"$WORK_DIR/apt.log" 2>&1 || fail "apt-get purge: $(cat "$WORK_DIR/apt.log")"
left=()
while read -r path; do
  [ -e "$ROOT$path" ] || [ -L "$ROOT$path" ] || continue
  # A folder that stays must belong to another package.
  [ -d "$ROOT$path" ] && [ ! -L "$ROOT$path" ] && in_debian12 dpkg -S "$path" >/dev/null 2>&1 && continue
  left+=("$path")
done < <(grep -vx '/\.' "$WORK_DIR/files.txt")  # the root, as dpkg lists it
[ ${#left[@]} = 0 ] || fail "left after purge: ${left[*]}"
echo "all cases passed"
