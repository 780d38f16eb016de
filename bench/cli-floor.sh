#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The command line beside the floor of what it does, on a typical savefile
# (the 96 KiB demo file): `show FILE` and `show --json FILE` against
# `cat FILE > /dev/null`, and `set FILE stats.level=N` (one key, the value
# changed every time, so that every run saves) against FLOOR, a static
# program that opens the file, reads it, writes the four bytes and fsyncs
# (bench/FloorWrite.cpp; dd with conv=notrunc,fsync when it is missing).
# Whole processes from a warm page cache, run alternately: each sample is a
# batch of BATCH runs of one command, then a batch of the other, ROUNDS
# samples each; the medians per run and their ratios are printed.
#   usage: bench/cli-floor.sh [CLI] [ROUNDS] [BATCH] [FLOOR]
#   default: build/default/cli/karvel16-cli 21 10 build/default/bench/karvel16_floor_write
# The temporary files go to TMPDIR (the disk whose fsync is measured).
set -euo pipefail

cli="${1:-build/default/cli/karvel16-cli}"
rounds="${2:-21}"
batch="${3:-10}"
floor="${4:-build/default/bench/karvel16_floor_write}"
if [ ! -x "$cli" ]; then
  echo "cli-floor: $cli is missing; build it with: cmake --preset default && cmake --build --preset default" >&2
  exit 2
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
file="$work/demo.svg"
"$cli" demo "$file" >/dev/null
printf '\005\000\000\000' >"$work/four"
# The first stats piece (the level's block) lies at 14732 = 4 * 3683.
if [ -x "$floor" ]; then
  floor_name="static floor: open, read, write 4 bytes, fsync"
  floor_write() { "$floor" "$file" 14732; }
else
  floor_name="dd: 4 bytes written, fsync"
  floor_write() { dd if="$work/four" of="$file" bs=4 seek=3683 count=1 conv=notrunc,fsync status=none; }
fi

now_us() { echo "${EPOCHREALTIME/./}"; }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

level=10
run_set() {
  level=$((level == 10 ? 11 : 10))
  if ! "$cli" set "$file" "stats.level=$level" >/dev/null 2>"$work/err"; then
    echo "cli-floor: $cli set failed:" >&2
    cat "$work/err" >&2
    exit 1
  fi
}
run_show() {
  if ! "$cli" show "$file" >/dev/null 2>"$work/err"; then
    echo "cli-floor: $cli show failed:" >&2
    cat "$work/err" >&2
    exit 1
  fi
}
run_json() {
  if ! "$cli" show --json "$file" >/dev/null 2>"$work/err"; then
    echo "cli-floor: $cli show --json failed:" >&2
    cat "$work/err" >&2
    exit 1
  fi
}
run_cat() { cat "$file" >/dev/null; }

# pair NAME_A A NAME_B B: ROUNDS alternating batches; prints the two medians
# per run in microseconds.
pair() {
  local a=$1 b=$2 t0 t1 t2 i k
  : >"$work/a.us"
  : >"$work/b.us"
  for ((k = 0; k < batch; k++)); do "$a"; "$b"; done  # warm up
  for ((i = 0; i < rounds; i++)); do
    t0=$(now_us)
    for ((k = 0; k < batch; k++)); do "$a"; done
    t1=$(now_us)
    for ((k = 0; k < batch; k++)); do "$b"; done
    t2=$(now_us)
    echo $(((t1 - t0) / batch)) >>"$work/a.us"
    echo $(((t2 - t1) / batch)) >>"$work/b.us"
  done
  echo "$(median <"$work/a.us") $(median <"$work/b.us")"
}

read -r show_us cat_us < <(pair run_show run_cat)
read -r json_us json_cat_us < <(pair run_json run_cat)
read -r set_us floor_us < <(pair run_set floor_write)
echo "file: the demo savefile, $(stat -c %s "$file") bytes; ${rounds} batches of ${batch} runs each, alternating, medians per run"
awk -v s="$show_us" -v c="$cat_us" -v j="$json_us" -v jc="$json_cat_us" -v t="$set_us" \
  -v f="$floor_us" -v fn="$floor_name" 'BEGIN {
  printf "show FILE                     %8.3f ms\n", s / 1000
  printf "cat FILE > /dev/null          %8.3f ms\n", c / 1000
  printf "show / cat                    %8.2f  (goal 1.3)\n", s / c
  printf "show --json FILE              %8.3f ms\n", j / 1000
  printf "cat FILE > /dev/null          %8.3f ms\n", jc / 1000
  printf "show --json / cat             %8.2f  (goal 1.3)\n", j / jc
  printf "set FILE stats.level=N        %8.3f ms\n", t / 1000
  printf "%-30s%8.3f ms\n", fn, f / 1000
  printf "set / floor                   %8.2f  (goal 1.5)\n", t / f
}'
