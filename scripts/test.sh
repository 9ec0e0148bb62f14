#!/usr/bin/env bash
# Sets up the machine, checks the includes against the layer tables of the README, builds
# everything and runs every test: first the normal build, then the engines and readers again
# under AddressSanitizer and UndefinedBehaviorSanitizer, the concurrency tests under
# ThreadSanitizer, and each fuzz target of the engines' file readers.
# Each stage's time is printed as it ends.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
bash "$root/scripts/setup.sh"

started=$SECONDS
stage() {  # stage <name>: prints the time since the last stage ended
  echo "== $1: $((SECONDS - started)) s"
  started=$SECONDS
}

# The includes against the layer tables of the README: an include up or sideways, or an OS
# header outside platform/ that the tables do not list, fails the run before anything is built.
python3 "$root/scripts/check_layers.py" "$root"
stage "layer check"

# The normal build, in the folder scripts/run.sh uses and configured the same way.
bash "$root/scripts/configure.sh"
cmake --build "$root/build" -j "$jobs"
stage "build"
(cd "$root/build" && ctest --output-on-failure -j "$jobs" --timeout 600)
stage "tests"

# The sanitizer build skips the window programs and the benchmarks; any report fails the run.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DTAV_SANITIZE=ON -DTAV_BUILD_GUI=OFF -DTAV_BUILD_BENCHMARKS=OFF \
  -DCMAKE_CXX_FLAGS_DEBUG="-g1" -DCMAKE_C_FLAGS_DEBUG="-g1"
cmake --build "$root/build-asan" -j "$jobs"
stage "ASan/UBSan build"
(cd "$root/build-asan" && ctest --output-on-failure -j "$jobs" --timeout 900 -LE nosanitize)
stage "ASan/UBSan tests"

# ThreadSanitizer: only the concurrency tests and what they load are built and run (the engines'
# threads, the platform's threads and message queues, and its tests of several processes).
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$root/cmake/tsan.supp"
cmake -S "$root" -B "$root/build-tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DTAV_TSAN=ON -DTAV_BUILD_GUI=OFF -DTAV_BUILD_BENCHMARKS=OFF \
  -DCMAKE_CXX_FLAGS_DEBUG="-g1" -DCMAKE_C_FLAGS_DEBUG="-g1"
cmake --build "$root/build-tsan" -j "$jobs" --target ostrel_concurrency_tests pyrand_concurrency_tests \
  platform_tests platform_process_tests
stage "TSan build"
(cd "$root/build-tsan" && ctest --output-on-failure -j "$jobs" --timeout 900 -L concurrency)
stage "TSan tests"

# Fuzz targets of the dictionary and user-file readers (clang and libFuzzer, with AddressSanitizer
# and UndefinedBehaviorSanitizer): each runs for some seconds here; run them longer by hand.
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DTAV_FUZZ=ON -DTAV_BUILD_GUI=OFF -DTAV_BUILD_BENCHMARKS=OFF -DTAV_BUILD_TESTS=OFF \
  -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1" -DCMAKE_C_FLAGS_DEBUG="-g1 -O1"
fuzzers="j2k_dictionary_fuzz j2k_user_files_fuzz k2j_dictionary_fuzz k2j_user_files_fuzz"
cmake --build "$root/build-fuzz" -j "$jobs" --target $fuzzers
stage "fuzz build"
# Each starts from the seeds in engines/fuzz/seeds and writes what it finds to a corpus of its
# own; a finding fails the run with the fuzzer's report. Each prints how many inputs it tried.
fuzz_seconds=10
for f in $fuzzers; do
  corpus=$(mktemp -d)
  if ! "$root/build-fuzz/bin/$f" "$corpus" "$root/engines/fuzz/seeds/$f" \
      -max_total_time=$fuzz_seconds -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$corpus/" \
      > "$corpus/log" 2>&1; then
    cat "$corpus/log"
    exit 1
  fi
  runs=$(sed -n 's/^Done \([0-9]*\) runs.*/\1/p' "$corpus/log" | tail -n 1)
  echo "$f: ${runs:-?} inputs in $fuzz_seconds s"
  rm -rf "$corpus"
done
stage "fuzz runs"
