#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Drives the bash completion of karvel16-cli as bash does, through
# COMP_WORDS and COMP_CWORD, and checks what it offers.
# Usage: completion-test.sh COMPLETION_FILE PATH_TO_KARVEL16_CLI
set -u
here=$(dirname "$(realpath "$0")")
completion=$(realpath "$1")
cli=$(realpath "$2")
failures=0
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 1
touch a.svg b.svg list.txt
mkdir saves
"$cli" demo demo.svg || exit 1

# shellcheck source=/dev/null
source "$completion"

# WORDS... : the words of the line as bash splits them, the last one being
# the word under the cursor; prints what the completion offers, sorted.
offers() {
  COMP_WORDS=("$cli" "$@")
  COMP_CWORD=$#
  COMP_LINE="${COMP_WORDS[*]}"
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  _karvel16_cli karvel16-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}

check() {  # EXPECTED WORDS...
  local expected=$1
  shift
  local got
  got=$(offers "$@")
  [ "$got" = "$expected" ] || {
    echo "FAIL: karvel16-cli $*|" >&2
    diff <(tr ' ' '\n' <<<"$expected") <(tr ' ' '\n' <<<"$got") | head -n 10 >&2
    failures=$((failures + 1))
  }
}

files="a.svg b.svg demo.svg list.txt saves"
check "codes copy demo diff get keys recover set sheet show" ""
check "set sheet show" s
check "--format --help" sheet -
check "html markdown text" sheet --format ""
check "markdown" sheet --format m
check "$files" sheet --format html ""
check "" sheet a.svg ""
check "--help --version -h" -
check "--help --json --no-header --textconv" show --
check "--help --json -q" diff --json -
check "--backup --dry-run --help --wait" copy -
check "$files" copy --wait 3 a.svg ""
check "" copy a.svg b.svg ""
check "stats.level" get demo.svg stats.le
check "equipment.4.name" get demo.svg equipment.4.n
check "$files" get ""
check "--backup --dry-run --from --help --json --wait" set -
check "$files" set --wait 3 ""
check "--help --json" keys -
check "monsters objects spellbooks" codes ""
check "" codes objects ""
check "$files" show ""
check "" show a.svg ""
check "a.svg" set a
check "- $files" set --from ""
check "list.txt" set --backup --from l
check "$files" set --from - ""
check "$files" set --from = list.txt ""
check "stats.level=" set a.svg stats.le
check "attributes.max_strength=" set --dry-run a.svg attributes.max_str
check "attributes.strength=" set a.svg stats.level = 3 attributes.stre
check "" set --from list.txt a.svg equipment.N.ob
# Item keys by the numbers of the items in the file, each with the fields
# its kind has: item 3 is a ring, which has no name.
check "equipment.4.name=" set demo.svg equipment.4.n
check "equipment.8.object=" set demo.svg equipment.8.o
check "equipment.3.object=" set --from list.txt demo.svg equipment.3.ob
check "" set demo.svg equipment.3.na
check "" set demo.svg equipment.9
# After KEY=, a list's texts (any letter case) or true and false.
check "Dark\\ Elf Drakeling Dwarf" set demo.svg background.race = d
check "Dark\\ Elf Drakeling Dwarf" set demo.svg background.race = D
check "false true" set demo.svg intrinsics.lucky =
check "Strength" set demo.svg equipment.2.attribute = st
check "cursed" set demo.svg equipment.2.blessing_state = c
check "" set a.svg stats.level =
check "" set a.svg stats.level = ""
check "" set a.svg stats.level = 1
check "b.svg" diff a.svg b
check "codes copy" c
check "" diff a.svg b.svg ""
check "" keys ""
check "saves" demo sa

checkOffered() {  # NAMES WORDS...: each of NAMES is among the offers
  local names=$1 name
  shift
  local got
  got=" $(offers "$@") "
  for name in $names; do
    [[ $got == *" $name "* ]] || {
      echo "FAIL: karvel16-cli $*| does not offer $name" >&2
      failures=$((failures + 1))
    }
  done
}

# Each subcommand, and each long option of each, that --help names.
# shellcheck source=tests/doc/help-text.sh
source "$here/help-text.sh"
help=$("$cli" --help)
subcommands=$(subcommandsOf <<<"$help" | sort | tr '\n' ' ' | sed 's/ $//')
checkOffered "$subcommands" ""
for sub in $subcommands; do
  options=$("$cli" "$sub" --help | optionsOf | grep -- '^--' | sort | tr '\n' ' ' | sed 's/ $//')
  checkOffered "$options" "$sub" -
done

# After the FILE of set, every KEY that `keys` prints but the items', each
# with its "="; a file that is no savefile has no items.
expected=$("$cli" keys | cut -f 1 | grep -v '^equipment\.N\.' | sed 's/$/=/' | sort |
  tr '\n' ' ' | sed 's/ $//')
[ "$(wc -w <<<"$expected")" -gt 100 ] || {
  echo "FAIL: keys printed too little: $expected" >&2
  failures=$((failures + 1))
}
check "$expected" set a.svg ""
check "$expected" set a.svg background.race = troll ""

[ "$failures" = 0 ] && echo "all checks passed"
exit $((failures > 0))
