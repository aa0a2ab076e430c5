#!/usr/bin/env bash
# Compares what two builds answer for the same deliveries: the examples,
# the generated partnerships of 1, 100, 500, 1000 and 2000 participants and
# the large ones of the benchmark (when the generator writes them),
# each through `mirthost check FILE --hints --json --output OUT`, with and
# without --no-validate. The findings and result lines, the exit status and
# the written-back delivery must be byte for byte the same; the telephone
# code, which every run draws anew, is masked in both.
#   bench/check_figures/compare_builds.sh BEFORE_BUILD AFTER_BUILD [GENERATOR]
# A build directory holds bin/mirthost and lib/libubar_q35_2022.so; the
# generator (default AFTER_BUILD/bench/validator_e2e/mirt_q35_lieferung)
# writes the deliveries both builds read. Exit status 0 when all agree.
set -euo pipefail
cd "$(dirname "$0")/../.."
vorher="${1:?usage: compare_builds.sh BEFORE_BUILD AFTER_BUILD [GENERATOR]}"
nachher="${2:?usage: compare_builds.sh BEFORE_BUILD AFTER_BUILD [GENERATOR]}"
gen="${3:-$nachher/bench/validator_e2e/mirt_q35_lieferung}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

maske() { sed -E -e 's/("kind":"teleNummer","ticket":"[^"]*","value":")[^"]*"/\1***"/' \
                 -e 's#<TeleNummer>[^<]*</TeleNummer>#<TeleNummer>***</TeleNummer>#g' "$1"; }

eingaben=()
for f in examples/*.xml; do eingaben+=("$f"); done
for n in 1 100 500 1000 2000; do
  "$gen" "$n" > "$work/lieferung_$n.xml"
  eingaben+=("$work/lieferung_$n.xml")
done
# The benchmark's large deliveries (full lists of 102 participants, one name
# of 50,000,000 bytes), where the generator writes them.
if "$gen" 102 99 > "$work/lieferung_zeilen.xml" 2> /dev/null; then eingaben+=("$work/lieferung_zeilen.xml"); fi
if "$gen" 1 3 50000000 > "$work/lieferung_wert.xml" 2> /dev/null; then eingaben+=("$work/lieferung_wert.xml"); fi

gleich=0
verschieden=0
for f in "${eingaben[@]}"; do
  for art in validate no-validate; do
    extra=()
    [ "$art" = no-validate ] && extra=(--no-validate)
    for seite in vorher nachher; do
      build="$vorher"
      [ "$seite" = nachher ] && build="$nachher"
      rm -f "$work/$seite.out.xml"
      set +e
      "$build/bin/mirthost" check "$f" --hints --json "${extra[@]}" --output "$work/$seite.out.xml" \
        > "$work/$seite.json" 2> "$work/$seite.err"
      echo "exit $?" >> "$work/$seite.json"
      set -e
      maske "$work/$seite.json" > "$work/$seite.json.m"
      if [ -f "$work/$seite.out.xml" ]; then maske "$work/$seite.out.xml" > "$work/$seite.xml.m"; else echo "(none)" > "$work/$seite.xml.m"; fi
    done
    name="$(basename "$f") ($art)"
    if cmp -s "$work/vorher.json.m" "$work/nachher.json.m" && cmp -s "$work/vorher.xml.m" "$work/nachher.xml.m"; then
      gleich=$((gleich + 1))
      echo "same       $name: $(grep -c '' "$work/nachher.json") lines, $(wc -c < "$work/nachher.xml.m") bytes written back"
    else
      verschieden=$((verschieden + 1))
      echo "DIFFERENT  $name"
      diff "$work/vorher.json.m" "$work/nachher.json.m" | head -5 || true
      cmp "$work/vorher.xml.m" "$work/nachher.xml.m" || true
    fi
  done
done
echo "$gleich runs the same, $verschieden different"
[ "$verschieden" -eq 0 ]
