# A minimal Debian 12 to install the package in (bash; source it after
# lib.sh). The system made by debootstrap is kept as a tar file under the
# build folder, and the packages apt downloads into it are kept beside it,
# so that only the first run needs the network and the time.

DEBIAN12_CACHE="$BUILD_DIR/debian12"
DEBIAN12_MIRROR="${DEBIAN12_MIRROR:-http://deb.debian.org/debian}"

# Makes the cached system if there is none: debootstrap's minimal variant
# with apt's package lists.
debian12_cache() {
  [ -f "$DEBIAN12_CACHE/root.tar" ] && return
  mkdir -p "$DEBIAN12_CACHE/archives/partial"
  local root="$DEBIAN12_CACHE/making"
  rm -rf "$root"
  note "debootstrap a minimal Debian 12 into $DEBIAN12_CACHE (once)"
  debootstrap --variant=minbase bookworm "$root" "$DEBIAN12_MIRROR" >"$DEBIAN12_CACHE/debootstrap.log" 2>&1 ||
    fail "debootstrap: $(tail -n 5 "$DEBIAN12_CACHE/debootstrap.log")"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  (debian12_run "$root" apt-get update) >"$DEBIAN12_CACHE/update.log" 2>&1 ||
    fail "apt-get update: $(tail -n 5 "$DEBIAN12_CACHE/update.log")"
  (debian12_run "$root" apt-get clean)
  tar -C "$root" -cf "$DEBIAN12_CACHE/root.tar.part" . && mv "$DEBIAN12_CACHE/root.tar.part" "$DEBIAN12_CACHE/root.tar"
  rm -rf "$root"
}

# Unpacks a fresh copy of the cached system into $1.
debian12_unpack() {
  debian12_cache
  mkdir -p "$1"
  tar -C "$1" -xf "$DEBIAN12_CACHE/root.tar"
}

# Runs a command as root in the system at $1, in a mount namespace of its
# own: /proc, /dev, the X server's sockets and apt's download cache are
# mounted for it and vanish with it. With DEBIAN12_X11=own the command gets
# the system's own folder of X sockets instead, for an X server of its own.
# The command replaces the calling shell: call it in a subshell, or in the
# background, where $! is then the command's process id.
debian12_run() {
  local root="$1"; shift
  exec unshare --mount --propagation private bash -c '
    root="$1" archives="$2" x11="$3"; shift 3
    mount -t proc proc "$root/proc"
    mount --rbind /dev "$root/dev"
    mkdir -p "$root/tmp/.X11-unix" "$root/var/cache/apt/archives"
    [ "$x11" = own ] || [ ! -d /tmp/.X11-unix ] || mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
    mount --bind "$archives" "$root/var/cache/apt/archives"
    exec chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"
  ' debian12_run "$root" "$DEBIAN12_CACHE/archives" "${DEBIAN12_X11:-host}" "$@"
}
