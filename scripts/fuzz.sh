#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-fuzz/ (clang's warnings shown, not fatal: the gcc build
# holds the code to -Werror) and runs each of them for SECONDS (default 60),
# two at a time, at the lowest priority.
#
# Without TARGETs it runs one target per input format, each of which only reads and checks:
# scenario_source, cp932_text, career_file, victory_script, saved_game and scenario_set.
# The targets that play a computer phase on from what they read, saved_game_play and
# scenario_set_play, run only when named.
#
# A target <format>_play reads the inputs of <format>. Each target starts from the seed
# corpus in fuzz/corpus/<format>/ and keeps what it learns in build-fuzz/corpus/<format>/
# (the targets of one format share it); a crash, leak, hang or broken invariant leaves its
# input in build-fuzz/findings/<target>/ and fails the run. Keep such an input in
# fuzz/regressions/<format>/, where test_fuzzregress replays it through every target of
# the format in the normal build.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]      (FUZZ_JOBS=N runs N targets at a time)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
fast=(scenario_source cp932_text career_file victory_script saved_game scenario_set)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${fast[@]}")

bash scripts/install-deps.sh
build=build-fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DVOLCANE_FUZZ=ON -DVOLCANE_WERROR=OFF >/dev/null
cmake --build "$build" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

run() {
  local t=$1
  local format=${t%_play}
  local corpus="$build/corpus/$format" findings="$build/findings/$t"
  mkdir -p "$corpus" "$findings"
  local seeds=(fuzz/corpus/"$format")
  # The scenario sources of the game are seeds of the source target too.
  [ "$format" = scenario_source ] && seeds+=(data/scenarios)
  local rc=0
  nice -n 19 "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
    -max_len=262144 -print_final_stats=1 -artifact_prefix="$findings/" \
    -dict=fuzz/volcane.dict "$corpus" "${seeds[@]}" >"$build/fuzz_$t.log" 2>&1 || rc=$?
  echo "$t: exit $rc, $(grep -E 'stat::number_of_executed_units' "$build/fuzz_$t.log" | awk '{print $2}') executions in ${seconds}s (log $build/fuzz_$t.log)"
  return $rc
}

failed=0
pids=()
names=()
for t in "${targets[@]}"; do
  run "$t" &
  pids+=($!)
  names+=("$t")
  if [ ${#pids[@]} -ge "${FUZZ_JOBS:-2}" ]; then
    wait "${pids[0]}" || failed=1
    pids=("${pids[@]:1}")
  fi
done
for p in "${pids[@]}"; do wait "$p" || failed=1; done
exit $failed
