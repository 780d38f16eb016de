#!/usr/bin/env bash
# Runs the load fuzzer for about SECONDS seconds on a fresh seed corpus and
# fails on any crash, leak or failed check.
#   usage: scripts/run-fuzz.sh BUILD_DIR SECONDS   (after: cmake --preset fuzz && cmake --build --preset fuzz)
set -euo pipefail

build="${1:-build/fuzz}"
seconds="${2:-60}"
fuzzer="$build/fuzz/karvel16_fuzz_load"
maker="$build/fuzz/karvel16_fuzz_corpus"
for tool in "$fuzzer" "$maker"; do
  if [ ! -x "$tool" ]; then
    echo "run-fuzz: $tool is missing; build it with: cmake --preset fuzz && cmake --build --preset fuzz" >&2
    exit 2
  fi
done

work="$build/fuzz/run"
seeds="$work/seeds"
corpus="$work/corpus"      # what the fuzzer finds; kept between runs
artifacts="$work/artifacts"
rm -rf "$seeds"
mkdir -p "$seeds" "$corpus" "$artifacts"
"$maker" "$seeds"

echo "run-fuzz: fuzzing for ${seconds}s (crashes go to $artifacts)"
status=0
"$fuzzer" -max_total_time="$seconds" -max_len=300000 -timeout=20 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" "$seeds" || status=$?
if [ "$status" -ne 0 ]; then
  echo "run-fuzz: the fuzzer failed (exit $status); see $artifacts" >&2
  exit "$status"
fi
echo "run-fuzz: no failure in ${seconds}s"
