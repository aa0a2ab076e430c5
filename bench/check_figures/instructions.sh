#!/usr/bin/env bash
# The instruction counts of a whole check against a bare SAX2 pass process
# over the same bytes (callgrind; a machine without hardware counters counts
# no other way, and the counts do not depend on the machine's load).
#   bench/check_figures/instructions.sh [BUILD_DIR] [SIZES]
# BUILD_DIR (default build-bench) is a build with -DMIRT_BUILD_BENCH=ON;
# SIZES (default 1,500) are the participant counts of the generated clean
# deliveries. For each size it prints the instructions of `mirthost check
# FILE --hints` per thread (the main thread reads, checks and writes back;
# the other validates the schemas beside it), of `--no-validate`, and of
# mirt_sax_pass, and the check's ratio to the pass: the main thread's count
# (the critical path) and the count of all threads.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-bench}
sizes=${2:-1,500}
host=$build/bin/mirthost
sax=$build/bench/check_figures/mirt_sax_pass
for p in "$host" "$sax"; do
  [ -x "$p" ] || { echo "$p missing: build $build with -DMIRT_BUILD_BENCH=ON first" >&2; exit 2; }
done
command -v valgrind > /dev/null || { echo "valgrind missing (apt-get install valgrind)" >&2; exit 2; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Instructions per thread of one run under callgrind, in thread order.
zaehle() {
  local name=$1
  shift
  valgrind --tool=callgrind --separate-threads=yes --callgrind-out-file="$tmp/$name.%p" "$@" > /dev/null 2>&1 || true
  # One file per thread (NAME.PID-01, -02, ...) beside the run's own.
  for f in $(ls "$tmp/$name".*-[0-9]* | sort); do
    awk '/^(totals|summary):/ {print $2; exit}' "$f"
  done
  rm -f "$tmp/$name".*
}

printf '%-12s %16s %16s %16s %16s %9s %9s\n' participants "check main" "check other" "no-validate" "sax pass" "main:sax" "all:sax"
for n in ${sizes//,/ }; do
  bash scripts/full_run_delivery.sh "$tmp/d$n.xml" "$n" "$build"
  mapfile -t check < <(zaehle check "$host" check "$tmp/d$n.xml" --hints)
  mapfile -t ohne < <(zaehle ohne "$host" check "$tmp/d$n.xml" --hints --no-validate)
  mapfile -t pass < <(zaehle sax "$sax" "$tmp/d$n.xml")
  main=${check[0]}
  other=0
  for ((i = 1; i < ${#check[@]}; i++)); do other=$((other + check[i])); done
  awk -v n="$n" -v m="$main" -v o="$other" -v nv="${ohne[0]}" -v s="${pass[0]}" 'BEGIN {
    printf "%-12s %16.0f %16.0f %16.0f %16.0f %9.2f %9.2f\n", n, m, o, nv, s, m / s, (m + o) / s }'
done
