#!/usr/bin/env bash
# Builds the libFuzzer targets of the core's readers with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer on) and runs each for SECONDS (default 20). Any finding - a crash, a
# sanitizer report, a broken reader invariant - fails the script; the input that caused it is
# kept as <build>/fuzz/findings/<target>-crash-*.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
# VELOR_FUZZ_BUILD names the build folder (default build-fuzz); VELOR_FUZZ_JOBS the build jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(fuzz_fluids fuzz_catalogue fuzz_project fuzz_language fuzz_directory fuzz_settings fuzz_duty)
fi
dir="${VELOR_FUZZ_BUILD:-build-fuzz}"
cmake -S . -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_C_COMPILER=clang-14 \
  -DVELOR_FUZZ=ON -DVELOR_WERROR=ON -DVELOR_BUILD_GUI=OFF -DVELOR_BUILD_BENCH=OFF -DVELOR_BUILD_TESTS=OFF >/dev/null
cmake --build "$dir" --target fuzz_all -j"${VELOR_FUZZ_JOBS:-$(nproc)}"
mkdir -p "$dir/fuzz/findings"
# The targets write their inputs to files; a memory-backed temporary folder keeps that fast.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
failed=0
for target in "${targets[@]}"; do
  corpus="$dir/fuzz/corpus/$target"
  log="$dir/fuzz/$target.log"
  mkdir -p "$corpus"
  if "$dir/fuzz/$target" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$dir/fuzz/findings/$target-" "$corpus" "$dir/fuzz/seeds/$target" >"$log" 2>&1; then
    echo "$target: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') inputs in ${seconds}s, no finding"
  else
    echo "$target: FINDING (log: $log)"
    tail -n 40 "$log"
    failed=1
  fi
done
exit $failed
