#!/usr/bin/env bash
# Builds the rules library and its test programs with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-asan/ and runs them: any memory fault or undefined
# behaviour in the rules fails the run. The window and picture programs are left out.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build-asan
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
# -O1 with line tables only: quick to build, fast enough to run, readable stack traces.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
  -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null

# Every test folder except the ones that need Qt.
targets=(volcane_rules)
for dir in tests/*/; do
  name=$(basename "$dir")
  case "$name" in ui | art | tools) continue ;; esac
  compgen -G "$dir*.cpp" >/dev/null && targets+=("test_$name")
done
cmake --build "$build" --target "${targets[@]}"

export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:strict_string_checks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# Programs that were not built (the Qt ones) leave a placeholder test behind: skip those.
ctest --test-dir "$build" --output-on-failure -j2 -E '_NOT_BUILT$'
