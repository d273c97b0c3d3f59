#!/usr/bin/env bash
# Takes the manual's pictures of the game in play (data/help/screens/*.png) again: the real
# game on Qt's offscreen platform, in a working directory laid out by qrndatae.
#
#   bash scripts/manual-pictures.sh [BUILD_DIR]     (build/ by default)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build=${1:-build}
case "$build" in /*) ;; *) build="$root/$build" ;; esac
cmake --build "$build" --target qrndatae volcane_manual_pictures >/dev/null
tmp=$(mktemp -d "${TMPDIR:-/tmp}/volcane-pictures.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
"$build/qrndatae" "$tmp/work" >/dev/null
XDG_CONFIG_HOME="$tmp/config" QT_QPA_PLATFORM=offscreen \
  "$build/volcane_manual_pictures" "$tmp/work" "$root/data/help/screens"
