#!/usr/bin/env bash
# Anybody can check a published Brisander.scr and ZIP against the source: a
# second build of the same commit, in another folder, gives the same files,
# byte for byte.
source "$(dirname "$0")/../lib.sh"
SCR="$1"
SOURCE_DIR="$(realpath "$E2E_DIR/../..")"

git -C "$SOURCE_DIR" rev-parse --git-dir >/dev/null 2>&1 || { echo "not a Git checkout: cannot run here"; exit 77; }
if [ -n "$(git -C "$SOURCE_DIR" status --porcelain --untracked-files=no)" ]; then
  echo "the checkout has uncommitted changes, which this build holds and a clone would not: cannot run here"
  exit 77
fi

note "a second build of $(git -C "$SOURCE_DIR" rev-parse --short HEAD) in $WORK_DIR/second"
git clone -q "$SOURCE_DIR" "$WORK_DIR/second" || fail "cannot clone $SOURCE_DIR"
cache="$(sed -n 's/^BRISANDER_DEB_SOURCES:[A-Z]*=//p' "$BUILD_DIR/CMakeCache.txt")"
(cd "$WORK_DIR/second" && cmake --preset win32 -DBRISANDER_DEB_SOURCES="$cache" &&
  cmake --build --preset win32 --target brisander &&
  cd build/win32 && cpack -G ZIP -B "$WORK_DIR/second-packages") >"$WORK_DIR/second.log" 2>&1 ||
  fail "the second build failed: $(tail -n 20 "$WORK_DIR/second.log")"
(cd "$BUILD_DIR" && cpack -G ZIP -B "$WORK_DIR/packages") >"$WORK_DIR/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$WORK_DIR/cpack.log")"

cmp "$SCR" "$WORK_DIR/second/build/win32/src/Brisander.scr" || fail "the two Brisander.scr differ"
zip_name="$(basename "$WORK_DIR"/packages/Brisander-*-win32.zip)"
cmp "$WORK_DIR/packages/$zip_name" "$WORK_DIR/second-packages/$zip_name" || fail "the two ZIPs differ"
echo "all cases passed"
