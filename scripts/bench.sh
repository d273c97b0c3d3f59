#!/usr/bin/env bash
# Measures the game against its performance goals and prints one table: each figure beside a
# reference measured in the same run on the same machine, their ratio and the goal.
#
#   bash scripts/bench.sh [BUILD_DIR]     (build/ by default; the targets it needs are built)
#
# Figures: the map view's full paint at 1x and 2x against a raw loop of 576 pictures; one
# scroll step with its repaint against the full paint; start-up to the title against a plain
# Qt program with a window and a menu; resident memory at the title and after 50 turns of
# scenario 5 in the real window; the headless 51 against 51 game with and without the
# computer's decisions; a batch of 200 games on 2 cores against 200 games on one.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build=${1:-build}
case "$build" in /*) ;; *) build="$root/$build" ;; esac
runs=${VOLCANE_BENCH_RUNS:-11}  # start-ups timed for each program

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
# A program that does not build leaves its rows unmeasured; the rest still run.
cmake --build "$build" --target volcane qrndatae volcane-sim volcane_bench volcane_paint_bench \
  volcane_hello_window volcane_window_game -- -k 0 >/dev/null ||
  echo "bench: not every program built; the table uses those that did" >&2

tmp=$(mktemp -d "${TMPDIR:-/tmp}/volcane-bench.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
work="$tmp/work"
"$build/qrndatae" "$work" >/dev/null
export QT_QPA_PLATFORM=offscreen
export XDG_CONFIG_HOME="$tmp/config"  # the career count of these runs stays here

rows=()
# row FIGURE VALUE REFERENCE UNIT GOAL_RATIO [GOAL_ABSOLUTE]: a line of the table; the ratio
# is VALUE / REFERENCE (none when REFERENCE is "-"), the goal a largest ratio (or "-") and
# optionally a largest value.
row() {
  local figure=$1 value=$2 ref=$3 unit=$4 goal=$5 absgoal=${6:-}
  rows+=("$(awk -v f="$figure" -v v="$value" -v r="$ref" -v u="$unit" -v g="$goal" -v a="$absgoal" '
    BEGIN {
      ok = 1
      if (r == "-") { ratio = "-" } else { q = v / r; ratio = sprintf("%.2f", q); if (g != "-" && q > g + 0) ok = 0 }
      goal = (g == "-" ? "" : "<= " g "x")
      if (a != "") { if (v > a + 0) ok = 0; goal = goal (goal == "" ? "" : ", ") "<= " a " " u }
      ref = (r == "-" ? "-" : sprintf("%.4g %s", r, u))
      status = (g == "-" && a == "") ? "" : (ok ? "ok" : "MISSED")
      printf "%-44s %14s %14s %6s  %-20s %s", f, sprintf("%.4g %s", v, u), ref, ratio, goal, status
    }')")
}
skip() { rows+=("$(printf '%-44s %s' "$1" "not measured: $2")"); }

# The median of the numbers on standard input.
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# A Google Benchmark run as "name median" lines, in the benchmark's time unit: the elapsed
# time, or with "cpu" first the main thread's processor time, which a machine busy with other
# work disturbs less; the rules run on one thread. The repetitions of all the benchmarks run
# in a shuffled order, so that a figure and its reference meet the same spells of a busy
# machine. (The console table, not CSV: the CSV writer refuses benchmarks with different
# counters.)
bench_medians() {
  local column=2
  if [ "$1" = cpu ]; then column=4; shift; fi
  "$@" --benchmark_repetitions=9 --benchmark_min_time=0.2 --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true --benchmark_color=false 2>/dev/null |
    awk -v c=$column '$1 ~ /_median$/ { n = $1; sub(/_median$/, "", n); print n, $c }'
}
pick() { awk -v n="$1" '$1 == n { print $2 }' <<<"$2"; }

# ---- Painting the map view.
paint=$(bench_medians "$build/volcane_paint_bench")
full1=$(pick fullPaint/1x "$paint"); raw1=$(pick rawLoop/1x "$paint")
full2=$(pick fullPaint/2x "$paint"); raw2=$(pick rawLoop/2x "$paint")
scroll1=$(pick scrollPaint/1x "$paint"); scroll2=$(pick scrollPaint/2x "$paint")
floor1=$(pick scrollFloor/1x "$paint"); floor2=$(pick scrollFloor/2x "$paint")
row "full paint 26x22 at 1x vs raw 576 pictures" "$full1" "$raw1" us 1.5
row "full paint 26x22 at 2x vs raw 576 pictures" "$full2" "$raw2" us 1.5
row "scroll one step + repaint at 1x vs full" "$scroll1" "$full1" us 0.5
row "scroll one step + repaint at 2x vs full" "$scroll2" "$full2" us 0.5
# What no scroll of half the view can go below: its pixels moved, the other half copied in
# whole and its ship icons drawn, with nothing else (no goal: it shows how near the row
# above can come).
row "  least a step can cost at 1x vs full" "$floor1" "$full1" us -
row "  least a step can cost at 2x vs full" "$floor2" "$full2" us -

# ---- Start-up to the title, against a plain Qt program started the same way.
elapsed_ms() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 || return 1
  end=$(date +%s%N)
  awk -v d=$((end - start)) 'BEGIN { printf "%.2f\n", d / 1e6 }'
}
game_at_title() { (cd "$work" && VOLCANE_QUIT_AT_TITLE=1 "$build/volcane"); }
hello_at_title() { (cd "$work" && VOLCANE_QUIT_AT_TITLE=1 "$build/volcane_hello_window"); }
game_at_title >/dev/null 2>&1 && hello_at_title >/dev/null 2>&1  # warm the file cache
game_times=() hello_times=()
for _ in $(seq "$runs"); do
  game_times+=("$(elapsed_ms game_at_title)")
  hello_times+=("$(elapsed_ms hello_at_title)")
done
row "start-up to the title vs Qt hello window" \
  "$(printf '%s\n' "${game_times[@]}" | median)" "$(printf '%s\n' "${hello_times[@]}" | median)" ms 1.5

# ---- Memory.
if [ -x /usr/bin/time ]; then
  title_kb=$(cd "$work" && VOLCANE_QUIT_AT_TITLE=1 /usr/bin/time -f %M "$build/volcane" 2>&1 >/dev/null | tail -1)
  row "resident memory at the title (peak)" "$(awk -v k="$title_kb" 'BEGIN { print k / 1024 }')" - MB - 80
else
  skip "resident memory at the title" "/usr/bin/time is missing"
fi
if game=$("$build/volcane_window_game" "$work" 50 2>"$tmp/window_game.err"); then
  turns=$(awk '$1 == "turns" { print $2 }' <<<"$game")
  end_kb=$(awk '$1 == "end_rss_kb" { print $2 }' <<<"$game")
  peak_kb=$(awk '$1 == "peak_rss_kb" { print $2 }' <<<"$game")
  row "resident memory, scenario 5 after $turns turns" "$(awk -v k="$end_kb" 'BEGIN { print k / 1024 }')" - MB - 80
  row "resident memory, scenario 5 peak" "$(awk -v k="$peak_kb" 'BEGIN { print k / 1024 }')" - MB - 80
else
  skip "resident memory, scenario 5 after 50 turns" "$(tail -1 "$tmp/window_game.err")"
fi

# ---- The computer player.
headless=$(bench_medians cpu "$build/volcane_bench" --benchmark_filter='^headlessGame')
with=$(pick headlessGame/decisions "$headless"); without=$(pick headlessGame/cycle_only "$headless")
# Each benchmark iteration plays the same eight games (seeds 1 to 8): seconds per game.
row "51 v 51 game (cpu), vs decisions skipped" "$(awk -v t="$with" 'BEGIN { print t / 8000 }')" \
  "$(awk -v t="$without" 'BEGIN { print t / 8000 }')" s 4 0.5

if "$build/volcane-sim" batch --help >/dev/null 2>&1; then
  batch_s() {
    local start end
    start=$(date +%s%N)
    "$build/volcane-sim" batch --scenario 5 --games 200 --jobs "$1" >/dev/null 2>&1 || return 1
    end=$(date +%s%N)
    awk -v d=$((end - start)) 'BEGIN { printf "%.3f\n", d / 1e9 }'
  }
  # Three of each, taken in turn; the medians.
  twos=() ones=() failed=
  for _ in 1 2 3; do
    two=$(batch_s 2) && one=$(batch_s 1) || { failed=1; break; }
    twos+=("$two") ones+=("$one")
  done
  if [ -z "$failed" ]; then
    row "batch of 200 games, 2 cores vs 1" "$(printf '%s\n' "${twos[@]}" | median)" \
      "$(printf '%s\n' "${ones[@]}" | median)" s 0.6
  else
    skip "batch of 200 games, 2 cores vs 1" "volcane-sim batch failed"
  fi
else
  skip "batch of 200 games, 2 cores vs 1" "volcane-sim has no batch command yet"
fi

printf '%-44s %14s %14s %6s  %-20s %s\n' figure measured reference ratio goal ""
printf '%s\n' "${rows[@]}"
