#!/usr/bin/env bash
# Installs what Brisander needs on a Debian 12 machine: `linux` for building
# and running the Linux build, `all` (the default) for building both targets
# and running every test. Safe to run again: only missing packages are
# installed.
set -euo pipefail

linux_packages=(
  cmake ninja-build pkg-config g++
  qt6-base-dev libjpeg62-turbo-dev libsqlite3-dev libxcb1-dev libxcb-damage0-dev
)
test_packages=(
  git file libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev valgrind e2fsprogs util-linux
  g++-mingw-w64-i686 binutils-mingw-w64-i686 nasm debian-keyring nsis
  xvfb openbox xdotool x11-utils x11-apps x11-xserver-utils imagemagick icoutils xscreensaver sqlite3 dpkg-dev
  lintian man-db libxml2-utils debootstrap tesseract-ocr tesseract-ocr-eng stress-ng
  # Wine reads the monitors from Xinerama, which reports the monitors a test
  # display is split into; its RandR path (libxrandr2:i386) sees one output.
  wine wine32:i386 libxinerama1:i386
)

packages=("${linux_packages[@]}")
[ "${1:-all}" = linux ] || packages+=("${test_packages[@]}")

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

# Wine's 32-bit half comes from the i386 architecture.
if [ "${1:-all}" != linux ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${sudo_cmd[@]}" dpkg --add-architecture i386
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

# The Windows build compiles libjpeg-turbo from Debian's source package,
# the same version the Linux build links; apt fetches it from the source
# index, which the archive's signed release file vouches for.
# (The version and the description's checksum are pinned in
# cmake/LibjpegTurbo.cmake too.)
jpeg_version=2.1.5-2
deb_src_list=/etc/apt/sources.list.d/brisander-deb-src.sources
if [ "${1:-all}" != linux ] && [ ! -e "$deb_src_list" ]; then
  printf '%s\n' 'Types: deb-src' 'URIs: http://deb.debian.org/debian' 'Suites: bookworm' \
    'Components: main' 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' |
    "${sudo_cmd[@]}" tee "$deb_src_list" >/dev/null
fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ "${1:-all}" != linux ]; then
  # The build looks here (BRISANDER_DEB_SOURCES in the CMake cache).
  source_cache="${BRISANDER_DEB_SOURCES:-${XDG_CACHE_HOME:-$HOME/.cache}/brisander/deb-src}"
  if [ ! -f "$source_cache/libjpeg-turbo_$jpeg_version.dsc" ]; then
    mkdir -p "$source_cache"
    fetch_source() { (cd "$source_cache" && apt-get source --download-only -qq "libjpeg-turbo=1:$jpeg_version"); }
    # A new deb-src entry has no index yet until apt reads it.
    fetch_source 2>/dev/null || { "${sudo_cmd[@]}" apt-get update -qq && fetch_source; }
  fi
fi
