#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package's build (scripts/configure-deb.sh) compiles with exactly
# the flags dpkg-buildflags gives, here for DEB_BUILD_OPTIONS=noopt (-O0 and
# no optimisation or NDEBUG of CMake's own after it), and links both programs
# with -z now.
#   usage: deb-flags.sh SOURCE_DIR
set -euo pipefail
source=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! DEB_BUILD_OPTIONS=noopt bash "$source/scripts/configure-deb.sh" "$work/build" \
  >"$work/log" 2>&1; then
  cat "$work/log"
  echo "FAIL: the package's build could not be configured"
  exit 1
fi
status=0
fail() {
  echo "FAIL: $*"
  status=1
}
expected="$(cd "$source" && DEB_BUILD_OPTIONS=noopt DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CXXFLAGS)"
for source_file in app/main.cpp cli/main.cpp; do
  command=$(grep -F "\"command\"" "$work/build/compile_commands.json" | grep -F "/$source_file\"" |
    head -n1) || true
  [ -n "$command" ] || { fail "$source_file is not compiled"; continue; }
  case "$command" in *"$expected"*) ;; *) fail "$source_file: not Debian's flags: $command" ;; esac
  # Nothing after Debian's flags changes the optimisation, nor is NDEBUG added.
  rest=${command#*"$expected"}
  if grep -qE -- '(^| )(-O[0-9s]?|-DNDEBUG)( |$)' <<<"$rest"; then fail "$source_file: $rest"; fi
done
for target in app/CMakeFiles/karvel16.dir cli/CMakeFiles/karvel16-cli.dir; do
  grep -qF -- '-z,now' "$work/build/$target/link.txt" || fail "$target links without -z now"
done
[ "$status" -eq 0 ] && echo "ok: the package is built with Debian's flags"
exit "$status"
