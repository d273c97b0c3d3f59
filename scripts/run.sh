#!/usr/bin/env bash
# Builds the game, lays out a working directory with the installed files, and starts it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/build.sh"
work="${VOLCANE_WORKDIR:-$root/build/play}"
mkdir -p "$work"
"$root/build/qrndatae" "$work"
cd "$work"
exec "$root/build/volcane" "$@"
