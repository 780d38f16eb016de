#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the built editor for what it answers without a window: --help and
# --version with no display at all, a usage error, and a `--` that ends the
# options, and the character sheet written without a window.
# Usage: karvel16-binary.sh PATH_TO_KARVEL16 VERSION PATH_TO_KARVEL16_CLI
set -u
program=$1
version=$2
cli=$3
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
  [ "$(head -n 1 "$dir/out")" = "Usage: karvel16 [--help] [--version] [--sheet OUT] [--] [FILE]" ] ||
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
    grep -qxF "Usage: karvel16 [--help] [--version] [--sheet OUT] [--] [FILE]" "$dir/err" || fail "$line: $err"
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

# --sheet draws the sheet with no display at all: a PDF whose first page
# holds the character and a picture, a PNG, and a well-formed HTML file.
"$cli" demo "$dir/demo.svg" || fail "karvel16-cli demo failed"
platform=""
run --sheet "$dir/sheet.pdf" "$dir/demo.svg"
[ "$status" = 0 ] || fail "--sheet PDF: status $status: $err"
[ -z "$out" ] || fail "--sheet PDF printed: $out"
if command -v pdftotext >/dev/null; then
  text=$(pdftotext -f 1 -l 1 "$dir/sheet.pdf" - 2>&1)
  for word in Hedda Dwarf Fighter Level 7 Skills Smithing 24 Attributes; do
    grep -qwF -- "$word" <<<"$text" || fail "--sheet PDF: page 1 lacks '$word'"
  done
  pages=$(pdfinfo "$dir/sheet.pdf" | awk '/^Pages:/ { print $2 }')
  { [ "$pages" -ge 1 ] && [ "$pages" -le 2 ]; } || fail "--sheet PDF: $pages pages"
  pdfimages -list -f 1 -l 1 "$dir/sheet.pdf" | awk 'NR > 2 && $3 == "image"' | grep -q . ||
    fail "--sheet PDF: no picture on page 1"
else
  fail "pdftotext is missing (poppler-utils)"
fi
run --sheet "$dir/sheet.png" "$dir/demo.svg"
[ "$status" = 0 ] || fail "--sheet PNG: status $status: $err"
[ "$(head -c 8 "$dir/sheet.png" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] ||
  fail "--sheet PNG: not a PNG"
run --sheet "$dir/sheet.html" "$dir/demo.svg"
[ "$status" = 0 ] || fail "--sheet HTML: status $status: $err"
xmllint --noout --nonet "$dir/sheet.html" || fail "--sheet HTML: not well-formed"
if grep -qiE '<script|https?:|<link|url\(' "$dir/sheet.html"; then
  fail "--sheet HTML refers outside itself"
fi
grep -qF '<img src="data:image/png;base64,' "$dir/sheet.html" || fail "--sheet HTML: no picture"
# A savefile that cannot be read: 1, said why; a bad OUT or no FILE: 2.
run --sheet "$dir/none.pdf" "$dir/missing.svg"
[ "$status" = 1 ] || fail "--sheet of a missing file: status $status"
grep -qF "No such file or directory" "$dir/err" || fail "--sheet of a missing file: $err"
[ ! -e "$dir/none.pdf" ] || fail "--sheet of a missing file wrote the PDF"
for line in "--sheet $dir/a.txt $dir/demo.svg" "--sheet $dir/a.pdf"; do
  # shellcheck disable=SC2086
  run $line
  [ "$status" = 2 ] || fail "$line: status $status"
done
run --sheet "$dir/no/such/folder/a.pdf" "$dir/demo.svg"
[ "$status" = 1 ] || fail "--sheet into a missing folder: status $status"
grep -qF "could not be written" "$dir/err" || fail "--sheet into a missing folder: $err"

[ "$failures" = 0 ] && echo "all checks passed"
exit $((failures > 0))
