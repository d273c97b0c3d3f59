#!/usr/bin/env bash
# Installs the built game into a fresh folder, the way `cmake --install` and the Debian
# package lay it out, and starts it as the desktop menu would: through the launcher, with a
# home folder whose path holds blanks, on the offscreen platform, until the title picture
# has been painted. Checks the installed files, the desktop entry and the player's working
# directory. Builds and checks the Debian package too unless VOLCANE_SKIP_DEB is set.
#
#   bash scripts/test-install.sh [BUILD_DIR]    (build/ by default, already built)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

tmp=$(mktemp -d "${TMPDIR:-/tmp}/volcane install.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "test-install: $*" >&2
  exit 1
}

# Starts the installed game through its launcher with a fresh player; the game ends by itself
# once its title has been painted.
start_game() {
  local prefix=$1 home=$2
  mkdir -p -m 700 "$home/.run"
  HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" \
    XDG_RUNTIME_DIR="$home/.run" \
    QT_QPA_PLATFORM=offscreen VOLCANE_QUIT_AT_TITLE=1 \
    timeout 120 "$prefix/bin/volcane-launcher" || fail "the game did not reach its title (exit $?)"
}

# Everything a player's desktop needs, under one prefix.
check_prefix() {
  local prefix=$1 what=$2
  local f
  for f in bin/volcane bin/volcane-sim bin/qrndatae bin/volcane-launcher \
    share/applications/volcane.desktop \
    share/volcane/scenarios/05-jutland.toml share/volcane/help/qrnhelp2.html \
    share/volcane/data/qrntitle.bmp share/volcane/data/_hex46.ico share/volcane/data/unit.dt5 \
    share/doc/volcane/qrnhelp2.html share/doc/volcane/help; do
    [ -e "$prefix/$f" ] || fail "$what: $f is missing"
  done
  # The sound effects module, where the game looks for it: the library folder beside bin/.
  compgen -G "$prefix/lib*/volcane/libvolcane_sound.so" >/dev/null ||
    compgen -G "$prefix/lib/*/volcane/libvolcane_sound.so" >/dev/null ||
    fail "$what: the sound effects module is missing"
  local size
  for size in 48 64 128 256; do
    f="$prefix/share/icons/hicolor/${size}x${size}/apps/volcane.png"
    [ -f "$f" ] || fail "$what: the ${size} px icon is missing"
    # Width and height of a PNG: big-endian words at bytes 16 and 20.
    [ "$(od -An -tu1 -j16 -N8 "$f" | awk '{print $3*256+$4 "x" $7*256+$8}')" = "${size}x${size}" ] ||
      fail "$what: the ${size} px icon has another size"
  done
  desktop-file-validate "$prefix/share/applications/volcane.desktop" ||
    fail "$what: the desktop entry does not validate"
  grep -q '^Exec=volcane-launcher' "$prefix/share/applications/volcane.desktop" ||
    fail "$what: the desktop entry does not run the launcher"

  local home="$tmp/$what home/Taro Yamada"
  mkdir -p "$home"
  start_game "$prefix" "$home"
  local work="$home/.local/share/volcane"
  for f in qrntitle.bmp cusol.ico _hex0.ico _hex115.ico unit.dt2 unit.dt5 qrnhelp2.html \
    billow2.wav .volcane-setup; do
    [ -e "$work/$f" ] || fail "$what: the working directory lacks $f"
  done

  # A second start leaves the laid-out folder alone; a newer installed game lays it out again.
  touch -d '2000-01-01' "$work/qrntitle.bmp"
  start_game "$prefix" "$home"
  [ "$(stat -c %Y "$work/qrntitle.bmp")" = "$(date -d '2000-01-01' +%s)" ] ||
    fail "$what: a second start laid out the working directory again"
  touch -d '2000-01-01' "$work/.volcane-setup"
  start_game "$prefix" "$home"
  [ "$(stat -c %Y "$work/qrntitle.bmp")" != "$(date -d '2000-01-01' +%s)" ] ||
    fail "$what: an older working directory was not laid out again"
  echo "test-install: $what: files, desktop entry, icons and the launcher's first start are right"
}

prefix="$tmp/prefix with blanks"
cmake --install "$build" --prefix "$prefix" >/dev/null
check_prefix "$prefix" "cmake --install"

if [ -z "${VOLCANE_SKIP_DEB:-}" ]; then
  (cd "$build" && cpack -G DEB -B "$tmp/deb" >/dev/null) || fail "cpack -G DEB failed"
  deb=$(ls "$tmp"/deb/volcane_*.deb)
  depends=$(dpkg-deb -f "$deb" Depends)
  for need in libqt6widgets6 libqt6multimedia6 fonts-ipafont-gothic; do
    grep -q "$need" <<<"$depends" || fail "the package does not depend on $need: $depends"
  done
  dpkg-deb -x "$deb" "$tmp/deb root"
  check_prefix "$tmp/deb root/usr" "Debian package"
  echo "test-install: $(basename "$deb"), $(du -k "$deb" | cut -f1) kB, Depends: $depends"
fi
