#!/usr/bin/env bash
# Times the whole `mirthost check` command (process start, plug-in load,
# read, check, write-back) on generated deliveries with 1, 100, 500 and 1000
# participants, with hyperfine when it is installed, else a plain loop.
#   bench/validator_e2e/mirthost_check.sh [BUILD_DIR]   (default build-bench)
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build-bench}"
gen="$build/bench/validator_e2e/mirt_q35_lieferung"
host="$build/bin/mirthost"
[ -x "$gen" ] && [ -x "$host" ] || { echo "build $build with -DMIRT_BUILD_BENCH=ON first" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for n in 1 100 500 1000; do
  "$gen" "$n" > "$work/lieferung_$n.xml"
  file="$work/lieferung_$n.xml"
  if command -v hyperfine > /dev/null; then
    # -i: exit status 1 is an answer too (the declaration has errors).
    hyperfine -N -i --warmup 2 --runs 15 --style basic -n "mirthost check, $n participants" \
      "$host check $file --hints"
  else
    start=$(date +%s%N)
    for _ in 1 2 3 4 5 6 7 8 9 10; do "$host" check "$file" --hints > /dev/null || [ $? -eq 1 ]; done
    echo "mirthost check, $n participants: $(( ($(date +%s%N) - start) / 10000000 )) ms per run (10 runs)"
  fi
done
