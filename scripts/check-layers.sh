#!/usr/bin/env bash
# Checks the layering of src/: the README's layout table lists the folders of src/ from the
# bottom up, and a file may include headers of its own folder and of the folders listed
# before it, never of one listed after it. Prints each include that climbs (file, line and
# the include) and exits 1; a folder of src/ the table does not list fails too.
#
#   scripts/check-layers.sh [ROOT]        (the project's root by default)
set -euo pipefail
root=${1:-"$(cd "$(dirname "$0")/.." && pwd)"}
cd "$root"

# The table's rows are "| `src/NAME/` | ... |", one folder a row, bottom first.
mapfile -t order < <(sed -n 's/^| `src\/\([a-z_]*\)\/` |.*/\1/p' README.md)
if [ ${#order[@]} -eq 0 ]; then
  echo "check-layers: README.md has no layout table of src/ folders" >&2
  exit 1
fi
declare -A rank
for i in "${!order[@]}"; do rank[${order[$i]}]=$i; done

failed=0
for dir in src/*/; do
  name=$(basename "$dir")
  if [ -z "${rank[$name]+x}" ]; then
    echo "src/$name/: not in the README's layout table"
    failed=1
  fi
done

while IFS= read -r hit; do
  file=${hit%%:*}
  rest=${hit#*:}
  line=${rest%%:*}
  text=${rest#*:}
  own=$(cut -d/ -f2 <<<"$file")
  target=$(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([a-z_]*\)\/.*/\1/p' <<<"$text")
  [ -n "$target" ] && [ -n "${rank[$target]+x}" ] && [ -n "${rank[$own]+x}" ] || continue
  if [ "${rank[$target]}" -gt "${rank[$own]}" ]; then
    echo "$file:$line: $own/ includes $target/, a folder above it: ${text#"${text%%[![:space:]]*}"}"
    failed=1
  fi
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z_]+/' src --include='*.h' --include='*.cpp' || true)

[ $failed -eq 0 ] && echo "check-layers: ${#order[@]} folders, no include climbs"
exit $failed
