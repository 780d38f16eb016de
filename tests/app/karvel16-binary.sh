#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the built editor for what it answers without a window: --help and
# --version with no display at all, a usage error, and a `--` that ends the
# options. Usage: karvel16-binary.sh PATH_TO_KARVEL16 VERSION
set -u
program=$1
version=$2
failures=0
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Runs the program with no display; sets status, out and err.
run() {
  env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM="${platform:-}" "$program" "$@" \
    >"$dir/out" 2>"$dir/err"
  status=$?
  out=$(cat "$dir/out")
  err=$(cat "$dir/err")
}

for option in --help -h; do
  run "$option"
  [ "$status" = 0 ] || fail "$option: status $status"
  [ "$(head -n 1 "$dir/out")" = "Usage: karvel16 [--help] [--version] [--] [FILE]" ] ||
    fail "$option: usage line: $(head -n 1 "$dir/out")"
  [ -z "$err" ] || fail "$option: standard error: $err"
done

for option in --version -v; do
  run "$option"
  [ "$status" = 0 ] || fail "$option: status $status"
  [ "$out" = "karvel16 $version" ] || fail "$option: printed: $out"
  [ -z "$err" ] || fail "$option: standard error: $err"
done

# A full standard output is a failure, not a success.
env -u DISPLAY QT_QPA_PLATFORM= "$program" --version >/dev/full 2>/dev/null
[ $? = 1 ] || fail "--version to a full output: status not 1"

# After --, --help is a file name: the program goes on to the window, which
# cannot start here, and prints no help.
run -- --help
[ "$status" != 0 ] || fail "-- --help: status 0"
[ -z "$out" ] || fail "-- --help printed: $out"

# Usage errors are refused with the usage and status 2, with no display at
# all as well as with one (the offscreen platform), Qt's own options aside.
for platform in "" offscreen; do
  for line in "--bogus" "-platform offscreen --bogus" "-style fusion --bogus hero.svg"; do
    # shellcheck disable=SC2086
    run $line
    [ "$status" = 2 ] || fail "$line (platform '$platform'): status $status"
    [ -z "$out" ] || fail "$line printed: $out"
    grep -qxF "karvel16: unknown option '--bogus'" "$dir/err" || fail "$line: $err"
    grep -qxF "Usage: karvel16 [--help] [--version] [--] [FILE]" "$dir/err" || fail "$line: $err"
  done
  run a.svg b.svg
  [ "$status" = 2 ] || fail "two files (platform '$platform'): status $status"
  grep -qxF "karvel16: one FILE at most (also given: 'b.svg')" "$dir/err" || fail "two files: $err"
done

# Qt's own options are no options after --: two file names here, refused.
timeout 20 "$program" -platform offscreen -- -style fusion >"$dir/out" 2>"$dir/err"
status=$?
[ "$status" = 2 ] || fail "-- -style fusion: status $status"
grep -qxF "karvel16: one FILE at most (also given: 'fusion')" "$dir/err" ||
  fail "-- -style fusion: $(cat "$dir/err")"

[ "$failures" = 0 ] && echo "all checks passed"
exit $((failures > 0))
