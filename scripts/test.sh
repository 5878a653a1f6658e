#!/usr/bin/env bash
# Installs what is missing, builds once, then runs every test, a short fuzzing run of every
# parser of outside input, and one quick pass of the benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh

echo "== tests"
# The tests get folders of their own, so the user's preferences are never read or touched.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/runtime"
(cd build && XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=offscreen \
  ctest --output-on-failure --parallel "$(nproc)" --timeout 600)

echo "== fuzzing"
scripts/fuzz.sh "${FUZZ_SECONDS:-60}"

echo "== benchmarks (one quick pass; see README for the targets)"
for b in build/bin/*_bench; do
  [ -x "$b" ] || continue
  "$b" --benchmark_min_time=0.01 > /dev/null
done
echo "All tests passed."
