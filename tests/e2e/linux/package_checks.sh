#!/usr/bin/env bash
# The Debian package of a release build passes lintian without errors and
# warnings, holds stripped binaries (their debug information in the dbgsym
# package), depends on exactly the packages of the libraries the binaries
# link, brings manual pages that render without warnings and the
# XScreenSaver files, and names the source archive that cpack makes.
# Any other build makes no package at all.
source "$(dirname "$0")/../lib.sh"
cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$BUILD_DIR/CMakeCache.txt"; }

if [[ "$(cache_value CMAKE_CXX_FLAGS)" == *-fsanitize* || "$(cache_value CMAKE_BUILD_TYPE)" == Debug ]]; then
  note "not a release build"
  [ ! -e "$BUILD_DIR/CPackConfig.cmake" ] || fail "this build can make packages"
  echo "all cases passed"
  exit 0
fi

note "make the packages"
(cd "$BUILD_DIR" && cpack -G DEB -B "$WORK_DIR/packages" &&
  cpack --config CPackSourceConfig.cmake -B "$WORK_DIR/packages") >"$WORK_DIR/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$WORK_DIR/cpack.log")"
deb="$(ls "$WORK_DIR"/packages/brisander_*.deb)"
ddeb="$(ls "$WORK_DIR"/packages/brisander-dbgsym_*.ddeb)"
dpkg-deb -x "$deb" "$WORK_DIR/root"
dpkg-deb -x "$ddeb" "$WORK_DIR/dbgsym"
ROOT="$WORK_DIR/root"

note "lintian"
lintian --pedantic --display-info --fail-on error,warning "$deb" >"$WORK_DIR/lintian.txt" 2>&1 ||
  fail "lintian: $(cat "$WORK_DIR/lintian.txt")"
grep -E '^[A-Z]: ' "$WORK_DIR/lintian.txt" | sed 's/^/    /' || true

note "stripped binaries, debug information in the dbgsym package"
for binary in usr/bin/brisander usr/bin/brisander-reg; do
  file "$ROOT/$binary" | grep -q ', stripped' || fail "$binary is not stripped"
  id="$(readelf -n "$ROOT/$binary" | sed -n 's/.*Build ID: *//p')"
  debug="$WORK_DIR/dbgsym/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug"
  [ -f "$debug" ] && readelf -S "$debug" 2>/dev/null | grep -q '\.debug_info' || fail "no debug information for $binary"
  readelf -d "$ROOT/$binary" | grep -q 'BIND_NOW' || fail "$binary is not bound at start-up"
done

note "dependencies: the packages of the libraries the binaries link"
needed_packages() {
  local binary library path
  for binary in "$ROOT"/usr/bin/*; do
    for library in $(readelf -d "$binary" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
      path="$(ldconfig -p | awk -v l="$library" '$1 == l && /x86-64/ { print $NF; exit }')"
      [ -n "$path" ] || fail "$library not found"
      dpkg -S "$(realpath "$path")" 2>/dev/null | head -n1 | cut -d: -f1 ||
        dpkg -S "$path" | head -n1 | cut -d: -f1
    done
  done | sort -u
}
depends="$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//' | sort -u)"
note "    $(echo $depends)"
[ "$depends" = "$(needed_packages)" ] ||
  fail "Depends $(echo $depends) differ from the linked libraries' $(echo $(needed_packages))"

note "manual pages"
for page in usr/share/man/man6/brisander.6.gz usr/share/man/man1/brisander-reg.1.gz; do
  [ -f "$ROOT/$page" ] || fail "no $page"
  LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l "$ROOT/$page" \
    >"$WORK_DIR/page.txt" 2>"$WORK_DIR/warnings.txt" || fail "man -l $page failed"
  [ ! -s "$WORK_DIR/warnings.txt" ] || fail "$page: $(cat "$WORK_DIR/warnings.txt")"
  grep -q '^SYNOPSIS' "$WORK_DIR/page.txt" || fail "$page has no synopsis"
done

note "XScreenSaver files"
[ "$(readlink -f "$ROOT/usr/libexec/xscreensaver/brisander")" = "$(readlink -f "$ROOT/usr/bin/brisander")" ] ||
  fail "/usr/libexec/xscreensaver/brisander is not the program"
xmllint --noout "$ROOT/usr/share/xscreensaver/config/brisander.xml" || fail "brisander.xml is not well-formed"
entry="$ROOT/usr/share/applications/screensavers/brisander.desktop"
[ "$(sed -n 's/^Exec=//p' "$entry")" = "brisander /s" ] || fail "the screen-saver entry does not run the show"
grep -qx 'Categories=Screensaver;' "$entry" || fail "the screen-saver entry is not in the Screensaver category"

note "the source archive the packages name"
archive="$(sed -n 's/^Source: \([^,]*\),.*/\1/p' "$ROOT/usr/share/doc/brisander/copyright")"
[ -f "$WORK_DIR/packages/$archive" ] || fail "cpack made no $archive: $(ls "$WORK_DIR/packages")"
tar -tzf "$WORK_DIR/packages/$archive" >"$WORK_DIR/source.txt"
grep -q '^[^/]*/CMakeLists.txt$' "$WORK_DIR/source.txt" && grep -q '/src/resources/CREDITS$' "$WORK_DIR/source.txt" ||
  fail "$archive lacks the source tree"
! grep -qE '/(build|\.git)/' "$WORK_DIR/source.txt" || fail "$archive holds build or git files"
echo "all cases passed"
