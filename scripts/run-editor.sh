#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the editor on the savefile given, or on a freshly made demo savefile,
# which is deleted with its folder when the editor ends.
set -euo pipefail
file="${1:-}"
bin=build/default/app/karvel16
if [ -z "$file" ]; then
  dir=$(mktemp -d)
  trap 'rm -rf "$dir"' EXIT
  file="$dir/demo.svg"
  build/default/cli/karvel16-cli demo "$file" >/dev/null
  echo "Opening a demo savefile: $file"
  "$bin" -- "$file"
else
  exec "$bin" -- "$file"
fi
