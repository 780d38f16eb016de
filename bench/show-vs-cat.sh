#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Whole-process cost of `karvel16-cli show --json` on a large savefile that
# holds no table, beside `cat FILE > /dev/null` of the same file: both run
# alternately, ROUNDS times each, from a warm page cache; the medians and
# their ratio are printed, with the peak resident set of `show` for this file
# and for a 1 MiB one (the load's memory does not grow with the file).
#   usage: bench/show-vs-cat.sh [CLI] [ROUNDS] [MIB]
#   default: build/default/cli/karvel16-cli 21 64
set -euo pipefail

cli="${1:-build/default/cli/karvel16-cli}"
rounds="${2:-21}"
mib="${3:-64}"
if [ ! -x "$cli" ]; then
  echo "show-vs-cat: $cli is missing; build it with: cmake --preset default && cmake --build --preset default" >&2
  exit 2
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Random bytes behind the version mark: no table signature survives in them.
# The turn count (offset 14820) is set to 12345, so that every run makes the
# same searches (a count below 3 would leave out the equipment search).
make_file() {
  head -c "$(($2 * 1024 * 1024))" /dev/urandom >"$1"
  printf '\000\011\011' | dd of="$1" bs=1 count=3 conv=notrunc status=none
  printf '\071\060\000\000' | dd of="$1" bs=1 seek=14820 count=4 conv=notrunc status=none
}
file="$work/none.svg"
small="$work/small.svg"
make_file "$file" "$mib"
make_file "$small" 1

now_us() { echo "${EPOCHREALTIME/./}"; }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

run_show() {
  local status=0
  "$cli" show --json "$1" >/dev/null 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    echo "show-vs-cat: $cli show --json $1 exited with $status" >&2
    exit 1
  fi
}

cat "$file" >/dev/null  # warm the page cache
run_show "$file"
: >"$work/cat.us"
: >"$work/show.us"
for ((i = 0; i < rounds; i++)); do
  t0=$(now_us)
  cat "$file" >/dev/null
  t1=$(now_us)
  run_show "$file"
  t2=$(now_us)
  echo $((t1 - t0)) >>"$work/cat.us"
  echo $((t2 - t1)) >>"$work/show.us"
done

cat_us=$(median <"$work/cat.us")
show_us=$(median <"$work/show.us")
echo "file: ${mib} MiB without tables, ${rounds} rounds each, alternating, medians"
awk -v c="$cat_us" -v s="$show_us" 'BEGIN {
  printf "cat FILE > /dev/null   %8.2f ms\n", c / 1000
  printf "show --json FILE       %8.2f ms\n", s / 1000
  printf "show / cat             %8.2f\n", s / c
}'
if [ -x /usr/bin/time ]; then
  rss() { /usr/bin/time -f %M "$cli" show --json "$1" 2>&1 >/dev/null | tail -n 1; }
  echo "show peak RSS: $(rss "$file") KiB at ${mib} MiB, $(rss "$small") KiB at 1 MiB"
fi
