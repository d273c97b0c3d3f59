#!/usr/bin/env bash
# Installs what the build, the game and the tests need on a Debian machine. Idempotent:
# when every package is already there it asks no registry. clang and its runtime libraries
# (libFuzzer among them) build the fuzz targets of scripts/fuzz.sh.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build pkg-config ccache
  libgtest-dev libgmock-dev libbenchmark-dev
  libtomlplusplus-dev libcli11-dev
  qt6-base-dev qt6-multimedia-dev qt6-svg-dev
  fonts-ipafont-gothic
  xvfb xauth
  desktop-file-utils dpkg-dev file time
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
