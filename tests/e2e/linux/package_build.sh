#!/usr/bin/env bash
# Makes the Debian packages of the commit checked out, as a maintainer
# does (scripts/build-deb.sh: dpkg-buildpackage -us -uc), for the package
# tests: the source package, the binary package and its dbgsym package,
# the .changes naming them all.
source "$(dirname "$0")/../lib.sh"
source "$E2E_DIR/linux/deb.bash"
skip_unless_release_build
if [ -n "$(git -C "$SOURCE_DIR" status --porcelain --untracked-files=no)" ]; then
  note "the packages are of the commit, without the changes not committed"
fi

note "dpkg-buildpackage into $DEB_DIR"
rm -rf "$DEB_DIR" "$DEB_DIR.log"
build_deb "$DEB_DIR"
changes="$(deb_file 'brisander_*_amd64.changes')"
for file in brisander_1.0.0-1.dsc brisander_1.0.0.orig.tar.xz brisander_1.0.0-1.debian.tar.xz \
  brisander_1.0.0-1_amd64.deb brisander-dbgsym_1.0.0-1_amd64.deb; do
  [ -f "$DEB_DIR/$file" ] || fail "no $file: $(ls "$DEB_DIR")"
  grep -q " $file\$" "$changes" || fail "the .changes does not name $file"
done
[ "$(sed -n 's/^Distribution: //p' "$changes")" = bookworm ] || fail "not for bookworm: $(grep ^Distribution "$changes")"
[ "$(sed -n 's/^Format: //p' "$DEB_DIR/brisander_1.0.0-1.dsc")" = "3.0 (quilt)" ] || fail "not a 3.0 (quilt) source package"
echo "all cases passed"
