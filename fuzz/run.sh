#!/usr/bin/env bash
# Builds the fuzz targets with clang (ASan + UBSan + libFuzzer) into $PAWLINGS_FUZZ_BUILD_DIR (default
# build-fuzz/) and runs each for the given seconds (default 30), starting from its seed corpus under
# fuzz/corpus/. Fails on the first crash; the crashing input is kept in the build folder's fuzz-out/.
# Exits 0 with one line when no clang with libFuzzer is installed.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-30}
build=${PAWLINGS_FUZZ_BUILD_DIR:-$root/build-fuzz}
cxx=""
for candidate in clang++-16 clang++; do
  if command -v "$candidate" >/dev/null &&
     echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
       "$candidate" -x c++ -fsanitize=fuzzer,address,undefined -o /dev/null - 2>/dev/null; then
    cxx=$(command -v "$candidate")
    break
  fi
done
if [[ -z "$cxx" ]]; then
  echo "Fuzzing skipped: no clang++ with libFuzzer found (install clang-16 and libclang-rt-16-dev)"
  exit 0
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPAWLINGS_FUZZ=ON -DPAWLINGS_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target fuzzers
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
for target in saved_data app_config deep_links json_record bridge_messages; do
  out="$build/fuzz-out/$target"
  mkdir -p "$out/corpus"
  echo "Fuzzing $target for $seconds s"
  # Leak checks are off: the targets keep a process's services alive between inputs, as the game does.
  "$build/fuzz/${target}_fuzz" -max_total_time="$seconds" -detect_leaks=0 -print_final_stats=1 -artifact_prefix="$out/" \
    "$out/corpus" "$root/fuzz/corpus/$target" >"$out/log.txt" 2>&1 || {
    tail -n 60 "$out/log.txt"
    echo "Fuzz target $target crashed; the input is in $out/"
    exit 1
  }
  grep -E '^stat::number_of_executed_units' "$out/log.txt" | sed "s/^/  $target: /" || true
done
