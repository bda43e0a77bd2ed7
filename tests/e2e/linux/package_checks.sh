#!/usr/bin/env bash
# The Debian packages of package_build: lintian finds no error or warning
# in the .changes (source, binary and dbgsym packages); a second build of
# the commit in another folder makes the same files, byte for byte; the
# binaries are stripped (their debug information in the dbgsym package),
# depend on exactly the packages of the libraries they link; the manual
# pages render without warnings; the XScreenSaver files are in place; the
# orig tarball is the source tree without debian/.
source "$(dirname "$0")/../lib.sh"
source "$E2E_DIR/linux/deb.bash"
skip_unless_release_build
deb="$(deb_file 'brisander_*_amd64.deb')"
dbgsym_deb="$(deb_file 'brisander-dbgsym_*_amd64.deb')"
orig="$(deb_file 'brisander_*.orig.tar.xz')"
dpkg-deb -x "$deb" "$WORK_DIR/root"
dpkg-deb -x "$dbgsym_deb" "$WORK_DIR/dbgsym"
ROOT="$WORK_DIR/root"

note "lintian --pedantic on the .changes"
lintian --pedantic --display-info --fail-on error,warning "$(deb_file 'brisander_*_amd64.changes')" \
  >"$WORK_DIR/lintian.txt" 2>&1 || fail "lintian: $(cat "$WORK_DIR/lintian.txt")"
grep -E '^[A-Z]: ' "$WORK_DIR/lintian.txt" | sed 's/^/    /' || true

note "a second build in another folder makes the same files"
again="$WORK_DIR/another/folder/deb"
build_deb "$again"
for file in "$deb" "$dbgsym_deb" "$orig" "$(deb_file 'brisander_*.dsc')" "$(deb_file 'brisander_*.debian.tar.xz')"; do
  name="$(basename "$file")"
  if ! cmp -s "$file" "$again/$name"; then
    mkdir -p "$WORK_DIR/differ/1" "$WORK_DIR/differ/2"
    [[ "$name" != *.deb ]] || { dpkg-deb -R "$file" "$WORK_DIR/differ/1" && dpkg-deb -R "$again/$name" "$WORK_DIR/differ/2"; }
    fail "$name differs between the builds: $(diff -rq "$WORK_DIR/differ/1" "$WORK_DIR/differ/2" | head)"
  fi
done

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

note "the orig tarball: the source tree without debian/"
tar -tJf "$orig" >"$WORK_DIR/source.txt"
grep -qx 'brisander-1.0.0/CMakeLists.txt' "$WORK_DIR/source.txt" &&
  grep -qx 'brisander-1.0.0/src/resources/CREDITS' "$WORK_DIR/source.txt" || fail "$(basename "$orig") lacks the source tree"
! grep -qE '^brisander-1.0.0/(debian|build|\.git)/' "$WORK_DIR/source.txt" || fail "$(basename "$orig") holds debian, build or git files"
echo "all cases passed"
