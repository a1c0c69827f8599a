#!/usr/bin/env bash
# Installs what is missing, builds the trainer with its tests and runs them all:
# the normal build, the same suite built with AddressSanitizer and
# UndefinedBehaviorSanitizer, and short runs of the kernel's and the about
# page's fuzzers.
# Every stage runs even when an earlier one failed, so that one failure never
# hides another; the last lines say how each stage went. Exit status: 0 when
# all passed, 1 when any failed, install-deps.sh's own status (3: no root and
# no sudo) when the packages could not be installed.
set -uo pipefail
cd "$(dirname "$0")/.." || exit

stage_names=()
stage_results=()
summary() {
    local i
    echo "== summary ($((SECONDS - started)) s in all, installing packages $installing s)"
    for i in "${!stage_names[@]}"; do
        printf '%-47s %s\n' "${stage_names[i]}:" "${stage_results[i]}"
    done
}

started=$SECONDS
status=0
bash scripts/install-deps.sh test || status=$?
installing=$((SECONDS - started))
if [ "$status" -ne 0 ]; then
    stage_names=("normal build and suite" "sanitizer build and suite, without WebEngine"
        "kernel fuzzer, 60 s" "fuzz_about_markup fuzzer, 60 s" "fuzz_about_http fuzzer, 60 s")
    stage_results=("not run" "not run" "not run" "not run" "not run")
    echo "test: the packages the tests need could not be installed (install-deps.sh exit $status)"
    summary
    exit "$status"
fi

export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

# Outside a login session root has no runtime folder, and every Qt program
# would warn about it; the tests get one of their own.
runtime_made=
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    runtime_made=$(mktemp -d)
    export XDG_RUNTIME_DIR=$runtime_made
    trap 'rm -rf "$runtime_made"' EXIT
fi

failed=0
stage_started=$SECONDS
begin() {
    echo "== $1 (after $((SECONDS - started)) s)"
    stage_names+=("$1")
    stage_started=$SECONDS
}
# finish <passed|FAILED> <details>
finish() {
    stage_results+=("$1: $2 ($((SECONDS - stage_started)) s)")
    [ "$1" = passed ] || failed=1
}

# suite <build folder> [VARIABLE=value...]: runs ctest there with those
# variables set, its output also kept in <build folder>/ctest.log, and
# finishes the stage with ctest's counts and the names of the tests that failed.
suite() {
    local log=$1/ctest.log status=0 counts names
    (cd "$1" && env "${@:2}" ctest --output-on-failure -j"$jobs") 2>&1 | tee "$log" || status=$?
    counts=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)
    counts=${counts#*, }
    names=$(sed -n '/^The following tests FAILED:/,$s/^[[:space:]]*[0-9]\+ - \([^ ]*\) .*/\1/p' "$log" |
        paste -sd ' ')
    if [ "$status" -eq 0 ] && [ -n "$counts" ]; then
        finish passed "$counts"
    elif [ -n "$counts" ]; then
        finish FAILED "$counts${names:+: $names}"
    else
        finish FAILED "ctest gave no summary (exit status $status)"
    fi
}

begin "normal build and suite"
# The benchmarks are built here too, so that a change of the code they call
# cannot leave them behind; they are run by hand (README).
if BUILD_DIR=build bash scripts/build.sh -DTRAINER_BUILD_TESTS=ON -DTRAINER_BUILD_BENCH=ON; then
    suite build
else
    finish FAILED "the build failed; the suite did not run"
fi

begin "sanitizer build and suite, without WebEngine"
# Built without the browser plugin (TRAINER_WEBENGINE=OFF), so that this
# configuration is built and tested too: the about tab then has only its
# plain view, which this suite tests under the sanitizers.
if BUILD_DIR=build-asan bash scripts/build.sh -DTRAINER_BUILD_TESTS=ON -DTRAINER_SANITIZE=ON \
    -DTRAINER_WEBENGINE=OFF; then
    # Leaks are checked at every test program's exit. The suppressions name
    # only one-time allocations inside system libraries, never the trainer's
    # own code. tst_about_webengine is not built here, and runs in the normal
    # build only: the browser engine's own code trips AddressSanitizer (a
    # new/delete size mismatch inside libQt6WebEngineCore when a page closes),
    # which no change of ours can fix. The soak runs its full 20000 events
    # here too, so that LeakSanitizer sees a whole session.
    suite build-asan \
        ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1 \
        LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0" \
        UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
else
    finish FAILED "the build failed; the suite did not run"
fi

# fuzz <target> <corpus> <seeds> <log>: runs one fuzzer for 60 s and finishes
# the stage with the inputs it ran, or the finding it wrote.
fuzz() {
    local target=$1 corpus=build-fuzz/$2 seeds=$3 log=build-fuzz/$4 runs finding
    mkdir -p "$corpus"
    touch "build-fuzz/$target.started"
    # A finding is written to build-fuzz/crash-<hash> (or leak-, timeout-,
    # oom-) and fails the run.
    if LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-suppressions.txt" \
        "build-fuzz/$target" -max_total_time=60 -print_final_stats=1 \
        -artifact_prefix=build-fuzz/ "$corpus" "$seeds" >"$log" 2>&1; then
        grep '^stat::' "$log"
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        finish passed "${runs:-?} inputs, no finding"
    else
        tail -n 80 "$log"
        finding=$(find build-fuzz -maxdepth 1 -newer "build-fuzz/$target.started" \
            \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | paste -sd ' ')
        finish FAILED "${finding:+a finding: $finding; }replay with build-fuzz/$target <finding>"
    fi
}

fuzz_built=
begin "kernel fuzzer, 60 s"
if cmake -S fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ >/dev/null &&
    cmake --build build-fuzz -j"$jobs"; then
    fuzz_built=yes
    fuzz fuzz_kernel corpus fuzz/seeds fuzz.log
else
    finish FAILED "the build failed; the fuzzer did not run"
fi

for kind in markup http; do
    begin "fuzz_about_$kind fuzzer, 60 s"
    if [ -n "$fuzz_built" ]; then
        fuzz "fuzz_about_$kind" "corpus-$kind" "fuzz/seeds-$kind" "fuzz_about_$kind.log"
    else
        finish FAILED "the build failed; the fuzzer did not run"
    fi
done

summary
exit "$failed"
