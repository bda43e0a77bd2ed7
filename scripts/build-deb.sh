#!/usr/bin/env bash
# Builds the Debian packages of the commit checked out (HEAD) in OUT, a new
# or empty folder (default build/deb): the orig tarball, made from
# `git archive` without debian/, every file with the commit's time; the
# source package (.dsc and the debian tarball); the binary package, its
# -dbgsym package, the .buildinfo and the .changes. The build runs in a
# fresh copy of the commit under OUT, so changes not committed are not in
# it. More arguments go to dpkg-buildpackage, after -us -uc; set
# DEB_BUILD_OPTIONS as usual (nocheck: no unit tests; parallel=N).
set -euo pipefail

source_dir="$(cd "$(dirname "$0")/.." && pwd)"
out="$(realpath -m "${1:-$source_dir/build/deb}")"
[ $# = 0 ] || shift
if [ -e "$out" ] && [ -n "$(ls -A "$out")" ]; then
  echo "build-deb.sh: $out is not empty" >&2
  exit 1
fi
mkdir -p "$out"

# The commit's tree; tar gives every file the commit's time.
git_archive() { git -C "$source_dir" -c tar.umask=0022 archive --format=tar --prefix="$1/" HEAD -- "${@:2}"; }
git_archive src . | tar -x -C "$out"
version="$(dpkg-parsechangelog -l "$out/src/debian/changelog" -S Version)"
upstream="${version%-*}"
project="$(sed -n 's/^project(Brisander VERSION \([0-9.]*\).*/\1/p' "$out/src/CMakeLists.txt")"
if [ "$upstream" != "$project" ]; then
  echo "build-deb.sh: debian/changelog's version $version is not of the project's version $project" >&2
  exit 1
fi
tree="$out/brisander-$upstream"
mv "$out/src" "$tree"

git_archive "brisander-$upstream" . ':(exclude)debian' | xz -6 -T1 >"$out/brisander_$upstream.orig.tar.xz"
(cd "$tree" && dpkg-buildpackage -us -uc "$@")
