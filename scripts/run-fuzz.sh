#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the fuzzers for about SECONDS seconds in all, each on a fresh seed
# corpus, and fails on any crash, leak or failed check: the load fuzzer
# (whole load and save, every search kernel) for two thirds of the time,
# the kernel fuzzer (the search kernels compared on the same bytes) and the
# journal fuzzer (the record of a save, decoded and settled) for the rest.
#   usage: scripts/run-fuzz.sh BUILD_DIR SECONDS   (after: cmake --preset fuzz && cmake --build --preset fuzz)
set -euo pipefail

build="${1:-build/fuzz}"
seconds="${2:-60}"
maker="$build/fuzz/karvel16_fuzz_corpus"
for tool in "$build/fuzz/karvel16_fuzz_load" "$build/fuzz/karvel16_fuzz_kernels" \
  "$build/fuzz/karvel16_fuzz_journal" "$maker"; do
  if [ ! -x "$tool" ]; then
    echo "run-fuzz: $tool is missing; build it with: cmake --preset fuzz && cmake --build --preset fuzz" >&2
    exit 2
  fi
done

# run NAME SECONDS MAX_LEN [MAKER_OPTION]
run() {
  local name="$1" time="$2" max_len="$3" option="${4:-}"
  local work="$build/fuzz/run/$name"
  local seeds="$work/seeds" corpus="$work/corpus" artifacts="$work/artifacts"  # corpus: kept between runs
  rm -rf "$seeds"
  mkdir -p "$seeds" "$corpus" "$artifacts"
  "$maker" $option "$seeds"
  echo "run-fuzz: $name for ${time}s (crashes go to $artifacts)"
  local status=0
  "$build/fuzz/karvel16_fuzz_$name" -max_total_time="$time" -max_len="$max_len" -timeout=20 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" "$seeds" ||
    status=$?
  if [ "$status" -ne 0 ]; then
    echo "run-fuzz: the $name fuzzer failed (exit $status); see $artifacts" >&2
    exit "$status"
  fi
}

kernel_seconds=$((seconds / 6 > 0 ? seconds / 6 : 1))
journal_seconds=$kernel_seconds
load_seconds=$((seconds - 2 * kernel_seconds > 0 ? seconds - 2 * kernel_seconds : 1))
run load "$load_seconds" 300000
run kernels "$kernel_seconds" 65538 --chunks
run journal "$journal_seconds" 4096 --records
echo "run-fuzz: no failure in ${seconds}s"
