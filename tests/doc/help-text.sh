# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Reads the help texts of the programs: sourced by the checks of the
# manual pages and of the completion.

# The option names of a help text: the first column of each line that
# starts with an option, as "-h,--help" (CLI11) or "-h, --help" (Qt).
optionsOf() {
  grep -E '^ +-' | sed -E 's/^ +//; s/ {2,}.*//' | grep -oE -- '--?[A-Za-z][A-Za-z0-9-]*' | sort -u
}

# The subcommands of a help text: the first word of each line of the
# "Subcommands:" section (CLI11).
subcommandsOf() {
  sed -n '/^Subcommands:/,/^$/p' | sed -E -n 's/^ +([a-z][a-z0-9-]*).*/\1/p'
}

# The exit statuses a help text names: "Exit status: 0 done; 1 ...; 2 ...".
exitStatusesOf() {
  sed -n '/^Exit status:/,/^$/p' | tr '\n' ' ' | grep -oE '(status:|;) +[0-9]+ ' | grep -oE '[0-9]+'
}
