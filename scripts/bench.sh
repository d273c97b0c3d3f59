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
#
# The machine's speed may change by half or more in spells of seconds, so each figure is
# taken in turn with its reference, and a ratio is the median of the ratios of such pairs;
# the times shown are the medians of each.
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
# row FIGURE VALUE REFERENCE UNIT GOAL_RATIO [GOAL_ABSOLUTE [RATIO [WHY]]]: a line of the
# table; the ratio is RATIO when given (the median of ratios taken in pairs) or
# VALUE / REFERENCE (none when REFERENCE is "-"), the goal a largest ratio (or "-") and
# optionally a largest value ("" for none); WHY follows a missed goal, as its measured reason.
row() {
  local figure=$1 value=$2 ref=$3 unit=$4 goal=$5 absgoal=${6:-} given=${7:-} why=${8:-}
  rows+=("$(awk -v f="$figure" -v v="$value" -v r="$ref" -v u="$unit" -v g="$goal" -v a="$absgoal" -v q0="$given" -v y="$why" '
    BEGIN {
      ok = 1
      if (r == "-") { ratio = "-" } else {
        q = (q0 != "" ? q0 + 0 : v / r); ratio = sprintf("%.2f", q); if (g != "-" && q > g + 0) ok = 0
      }
      goal = (g == "-" ? "" : "<= " g "x")
      if (a != "") { if (v > a + 0) ok = 0; goal = goal (goal == "" ? "" : ", ") "<= " a " " u }
      ref = (r == "-" ? "-" : sprintf("%.4g %s", r, u))
      status = (g == "-" && a == "") ? "" : (ok ? "ok" : "MISSED" (y == "" ? "" : ": " y))
      printf "%-44s %14s %14s %6s  %-20s %s", f, sprintf("%.4g %s", v, u), ref, ratio, goal, status
    }')")
}
skip() { rows+=("$(printf '%-44s %s' "$1" "not measured: $2")"); }

# The median of the numbers on standard input.
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# The median of the ratios of pairs "figure reference" on standard input.
pair_ratio() { awk '$2 > 0 { print $1 / $2 }' | median; }

# The paired benchmarks of a Google Benchmark program (bench/paired.h): each figure taken in
# short bursts, each burst followed at once by one of its reference, so that both meet the
# same spell of a machine whose speed changes with its other work. Prints
# "name figure reference ratio" lines: the median time of each (microseconds) and the median
# of the bursts' ratios. Read from the JSON output, whose numbers are plain.
paired() {
  "$@" --benchmark_min_time=2 --benchmark_format=json 2>/dev/null |
    awk -F'"' '
      $2 == "name" { name = $4 }
      $2 == "figure" || $2 == "reference" || $2 == "ratio" {
        v = $3; gsub(/[ :,]/, "", v); value[name, $2] = v; names[name] = 1
      }
      END { for (n in names) print n, value[n, "figure"], value[n, "reference"], value[n, "ratio"] }'
}
# pick NAME FIELD LINES: field 1 (figure), 2 (reference) or 3 (ratio) of a paired line.
pick() { awk -v n="$1" -v f="$2" '$1 == n { print $(f + 1) }' <<<"$3"; }

# ---- Painting the map view.
paint=$(paired "$build/volcane_paint_bench" --benchmark_filter='^paired')
# paint_row FIGURE BENCHMARK GOAL [WHY]
paint_row() {
  row "$1" "$(pick "$2" 1 "$paint")" "$(pick "$2" 2 "$paint")" us "$3" "" "$(pick "$2" 3 "$paint")" "${4:-}"
}
# What no scroll of half the view can go below: its pixels moved and the other half written
# with one colour, with nothing else (no goal: it shows how near a scroll can come). A
# scroll's row that misses its goal says what that least step costs.
floor_note() {
  awk -v q="$(pick "$1" 3 "$paint")" 'BEGIN { if (q != "") printf "moving and filling the pixels alone cost %.2f", q }'
}
paint_row "full paint 26x22 at 1x vs raw 576 pictures" pairedFullPaint/1x 1.5
paint_row "full paint 26x22 at 2x vs raw 576 pictures" pairedFullPaint/2x 1.5
paint_row "scroll one step + repaint at 1x vs full" pairedScroll/1x 0.5 "$(floor_note pairedScrollFloor/1x)"
paint_row "scroll one step + repaint at 2x vs full" pairedScroll/2x 0.5 "$(floor_note pairedScrollFloor/2x)"
paint_row "  least a step can cost at 1x vs full" pairedScrollFloor/1x -
paint_row "  least a step can cost at 2x vs full" pairedScrollFloor/2x -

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
# Each start of the game followed at once by one of the hello window; the ratio is the
# median of the pairs' ratios.
game_times=() hello_times=() pairs=()
for _ in $(seq "$runs"); do
  game=$(elapsed_ms game_at_title) hello=$(elapsed_ms hello_at_title)
  game_times+=("$game") hello_times+=("$hello") pairs+=("$game $hello")
done
row "start-up to the title vs Qt hello window" \
  "$(printf '%s\n' "${game_times[@]}" | median)" "$(printf '%s\n' "${hello_times[@]}" | median)" ms 1.5 "" \
  "$(printf '%s\n' "${pairs[@]}" | pair_ratio)"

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
# The eight games of seeds 1 to 8, each with the decisions and at once without them, in the
# thread's processor time; the ratio of a round's sums, the median over the rounds. Seconds
# per game.
headless=$(paired "$build/volcane_bench" --benchmark_filter='^pairedHeadlessGames$')
row "51 v 51 game (cpu), vs decisions skipped" \
  "$(awk -v t="$(pick pairedHeadlessGames 1 "$headless")" 'BEGIN { print t / 1e6 }')" \
  "$(awk -v t="$(pick pairedHeadlessGames 2 "$headless")" 'BEGIN { print t / 1e6 }')" s 4 0.5 \
  "$(pick pairedHeadlessGames 3 "$headless")"

if "$build/volcane-sim" batch --help >/dev/null 2>&1; then
  batch_s() {
    local start end
    start=$(date +%s%N)
    "$build/volcane-sim" batch --scenario 5 --games 200 --jobs "$1" >/dev/null 2>&1 || return 1
    end=$(date +%s%N)
    awk -v d=$((end - start)) 'BEGIN { printf "%.3f\n", d / 1e9 }'
  }
  # Three of each, taken in turn: the medians, and the median of the pairs' ratios.
  twos=() ones=() pairs=() failed=
  for _ in 1 2 3; do
    two=$(batch_s 2) && one=$(batch_s 1) || { failed=1; break; }
    twos+=("$two") ones+=("$one") pairs+=("$two $one")
  done
  if [ -z "$failed" ]; then
    row "batch of 200 games, 2 cores vs 1" "$(printf '%s\n' "${twos[@]}" | median)" \
      "$(printf '%s\n' "${ones[@]}" | median)" s 0.6 "" "$(printf '%s\n' "${pairs[@]}" | pair_ratio)"
  else
    skip "batch of 200 games, 2 cores vs 1" "volcane-sim batch failed"
  fi
else
  skip "batch of 200 games, 2 cores vs 1" "volcane-sim has no batch command yet"
fi

printf '%-44s %14s %14s %6s  %-20s %s\n' figure measured reference ratio goal ""
printf '%s\n' "${rows[@]}"
