#!/usr/bin/env bash
# The long soak run: 200 Linux shows in a row, ended by a key, a mouse move,
# SIGTERM and a killed X server in turn, every 20th killed outright. Prints
# the time it took. Needs a Linux build (build/linux).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BRISANDER_BUILD_DIR:-$root/build/linux}"
cd "$build"
BRISANDER_BUILD_DIR="$build" SOAK_SHOWS="${1:-200}" \
  "$root/tests/e2e/linux/faults_many_shows.sh" "$build/src/brisander"
