#!/usr/bin/env bash
# Writes the generated partnership delivery of the full-run benchmark
# (bench/full_run: per participant SE, AVSE and ER with three rows per list,
# clean) to OUT with the generator program of a benchmark build.
#   scripts/full_run_delivery.sh OUT [PARTICIPANTS] [BUILD_DIR]
# PARTICIPANTS defaults to 500, BUILD_DIR to build-bench. Check it with
#   BUILD_DIR/bin/mirthost check OUT --hints
set -euo pipefail
[ $# -ge 1 ] && [ $# -le 3 ] || { echo "usage: $0 OUT [PARTICIPANTS] [BUILD_DIR]" >&2; exit 2; }
out="$1"
n="${2:-500}"
build="${3:-build-bench}"
gen="$build/bench/validator_e2e/mirt_q35_lieferung"
[ -x "$gen" ] || { echo "$gen missing: build $build with -DMIRT_BUILD_BENCH=ON first" >&2; exit 2; }
tmp="$out.tmp.$$"
trap 'rm -f "$tmp"' EXIT
"$gen" "$n" > "$tmp"
mv "$tmp" "$out"
