#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks a manual page against the program it describes: the page renders
# without warnings, every subcommand and option that `PROGRAM --help` (and
# `PROGRAM SUB --help` for each subcommand) prints appears in it, and each
# subcommand's options appear on that subcommand's synopsis line.
# Usage: check-man-page.sh PAGE PROGRAM [ENV=VALUE...]
# The ENV=VALUE pairs are set for the runs of PROGRAM.
set -u
page=$1
program=$2
shift 2
name=$(basename "$program")
failures=0

fail() {
  echo "FAIL: $page: $*" >&2
  failures=$((failures + 1))
}

helpOf() {
  env "$@" "$program" "${subcommand[@]}" --help
}

# shellcheck source=tests/doc/help-text.sh
source "$(dirname "$0")/help-text.sh"

# The page's header names the program's version.
version=$(env "$@" "$program" --version | awk '{ print $NF }')
grep -qE "^\.TH .*\"Karvel-16 $version\"" "$page" || fail "the .TH line does not name version $version"

# Rendering: no warnings from man or groff.
warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man --warnings: $warnings"
if command -v groff >/dev/null; then
  warnings=$(groff -man -ww -z "$page" 2>&1)
  [ -z "$warnings" ] || fail "groff -ww: $warnings"
fi

# The page as a reader sees it, in plain ASCII, wide enough that no line of
# the synopsis is broken.
text=$(LC_ALL=C MANWIDTH=1000 man -l "$page" 2>/dev/null | sed -E 's/.\x08//g')
[ -n "$text" ] || fail "renders empty"

mentions() {  # WORD: the word appears, not as part of a longer option or word
  grep -qE -- "(^|[^A-Za-z0-9-])$(printf '%s' "$1" | sed 's/[.]/\\./g')([^A-Za-z0-9-]|$)" <<<"$text"
}

subcommand=()
help=$(helpOf "$@") || fail "$name --help failed"
for option in $(optionsOf <<<"$help"); do
  mentions "$option" || fail "option $option of $name --help is missing"
done

# Every exit status the help names is an item of EXIT STATUS.
statusSection=$(sed -n '/^EXIT STATUS/,/^[A-Z]/p' <<<"$text")
for status in $(exitStatusesOf <<<"$help"); do
  grep -qE "^ +$status( |$)" <<<"$statusSection" || fail "exit status $status is not in EXIT STATUS"
done

synopsisSection=$(sed -n '/^SYNOPSIS/,/^[A-Z]/p' <<<"$text")
for sub in $(subcommandsOf <<<"$help"); do
  synopsis=$(grep -E "^ +$name $sub( |$)" <<<"$synopsisSection" | head -n 1)
  [ -n "$synopsis" ] || fail "no synopsis line for $name $sub"
  subcommand=("$sub")
  subHelp=$(helpOf "$@") || fail "$name $sub --help failed"
  for option in $(optionsOf <<<"$subHelp"); do
    case $option in -h | --help) continue ;; esac
    grep -qE -- "(^|[^A-Za-z0-9-])$option([^A-Za-z0-9-]|$)" <<<"$synopsis" ||
      fail "option $option of $name $sub is missing on its synopsis line: $synopsis"
  done
done

[ "$failures" = 0 ] && echo "$page: all checks passed"
exit $((failures > 0))
