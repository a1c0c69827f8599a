#!/usr/bin/env bash
# Start-up of the trainer's main window against a bare QMainWindow of the same
# size, measured side by side in one run: wall time with hyperfine, peak
# memory (maximum resident set) with /usr/bin/time.
# Usage: compare.sh <folder with startup_form and startup_bare>
# RUNS (default 40) sets the number of runs; QT_QPA_PLATFORM defaults to offscreen.
set -euo pipefail
# awk reads and prints the figures with a decimal point whatever the caller's
# locale; the measured programs keep the caller's.
awk() { LC_ALL=C command awk "$@"; }
dir=$(cd "${1:?usage: compare.sh <build>/bench/startup}" && pwd)
runs=${RUNS:-40}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
bare=$dir/startup_bare
form=$dir/startup_form
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

hyperfine --shell=none --warmup 5 --runs "$runs" --style basic \
    --export-csv "$scratch/times.csv" "$bare" "$form"

# Peak memory: the two programs alternate so that both meet the same machine state.
for _ in $(seq "$runs"); do
    /usr/bin/time -f %M -a -o "$scratch/bare.kb" "$bare" 2>/dev/null
    /usr/bin/time -f %M -a -o "$scratch/form.kb" "$form" 2>/dev/null
done
median() { sort -n "$1" | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
bare_kb=$(median "$scratch/bare.kb")
form_kb=$(median "$scratch/form.kb")

# hyperfine's CSV: command,mean,stddev,median,user,system,min,max (seconds).
# CPU time (user + system) is shown too: on a busy machine it varies less.
bare_s=$(awk -F, 'NR == 2 {print $4}' "$scratch/times.csv")
form_s=$(awk -F, 'NR == 3 {print $4}' "$scratch/times.csv")
bare_cpu=$(awk -F, 'NR == 2 {print $5 + $6}' "$scratch/times.csv")
form_cpu=$(awk -F, 'NR == 3 {print $5 + $6}' "$scratch/times.csv")

awk -v bt="$bare_s" -v ft="$form_s" -v bc="$bare_cpu" -v fc="$form_cpu" \
    -v bm="$bare_kb" -v fm="$form_kb" -v platform="$QT_QPA_PLATFORM" 'BEGIN {
    tr = ft / bt; cr = fc / bc; mr = fm / bm
    printf "\nStart-up, platform %s (wall: median; cpu: mean; peak memory: median)\n", platform
    printf "%-14s %10s %10s %12s\n", "", "wall ms", "cpu ms", "peak MB"
    printf "%-14s %10.1f %10.1f %12.1f\n", "bare window", bt * 1000, bc * 1000, bm / 1024
    printf "%-14s %10.1f %10.1f %12.1f\n", "trainer", ft * 1000, fc * 1000, fm / 1024
    printf "%-14s %9.2fx %9.2fx %11.2fx\n", "ratio", tr, cr, mr
    printf "target: wall time at most 1.25x (%s), peak memory at most 1.3x (%s)\n",
        tr <= 1.25 ? "met" : "NOT met", mr <= 1.3 ? "met" : "NOT met"
}'
