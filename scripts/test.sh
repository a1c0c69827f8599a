#!/usr/bin/env bash
# Installs what is missing, builds the trainer with its tests and runs them all:
# the normal build, the same suite built with AddressSanitizer and
# UndefinedBehaviorSanitizer, and a short run of the kernel's fuzzer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh test

export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)
started=$SECONDS
stage_started=$SECONDS
stage() {
    echo "== $1 (after $((SECONDS - started)) s; previous stage $((SECONDS - stage_started)) s)"
    stage_started=$SECONDS
}

stage "normal build and suite"
# The benchmarks are built here too, so that a change of the code they call
# cannot leave them behind; they are run by hand (README).
BUILD_DIR=build bash scripts/build.sh -DTRAINER_BUILD_TESTS=ON -DTRAINER_BUILD_BENCH=ON
(cd build && ctest --output-on-failure -j"$jobs")

stage "sanitizer build and suite, without WebEngine"
# Built without the browser plugin (TRAINER_WEBENGINE=OFF), so that this
# configuration is built and tested too: the about tab then has only its
# plain view, which this suite tests under the sanitizers.
BUILD_DIR=build-asan bash scripts/build.sh -DTRAINER_BUILD_TESTS=ON -DTRAINER_SANITIZE=ON \
    -DTRAINER_WEBENGINE=OFF
# Leaks are checked at every test program's exit. The suppressions name only
# one-time allocations inside system libraries, never the trainer's own code.
export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# tst_about_webengine is not built here, and runs in the normal build only: the
# browser engine's own code trips AddressSanitizer (a new/delete size mismatch
# inside libQt6WebEngineCore when a page closes), which no change of ours can
# fix. The soak runs its full 20000 events here too, so that LeakSanitizer sees
# a whole session.
(cd build-asan && ctest --output-on-failure -j"$jobs")
unset ASAN_OPTIONS UBSAN_OPTIONS

stage "kernel fuzzer, 60 s"
cmake -S fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz -j"$jobs"
mkdir -p build-fuzz/corpus
# A finding is written to build-fuzz/crash-<hash> and fails the run.
if ! build-fuzz/fuzz_kernel -max_total_time=60 -print_final_stats=1 \
    -artifact_prefix=build-fuzz/ build-fuzz/corpus fuzz/seeds >build-fuzz/fuzz.log 2>&1; then
    tail -n 80 build-fuzz/fuzz.log
    exit 1
fi
grep '^stat::' build-fuzz/fuzz.log
unset LSAN_OPTIONS

stage "done"
