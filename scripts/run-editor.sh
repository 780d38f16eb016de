#!/usr/bin/env bash
# Starts the editor on the savefile given, or on a freshly made demo savefile.
set -euo pipefail
file="${1:-}"
bin=build/default/app/karvel16
if [ -z "$file" ]; then
  dir=$(mktemp -d)
  file="$dir/demo.svg"
  build/default/cli/karvel16-cli demo "$file" >/dev/null
  echo "Opening a demo savefile: $file"
fi
exec "$bin" -- "$file"
