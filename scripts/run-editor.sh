#!/usr/bin/env bash
# Starts the editor on the file given, or on a freshly made demo savefile.
set -euo pipefail
file="${1:-}"
bin=build/default/app/karvel16
cli=build/default/cli/karvel16-cli
if [ -z "$file" ] && "$cli" --help 2>/dev/null | grep -q ' demo '; then
  dir=$(mktemp -d)
  file="$dir/demo.svg"
  "$cli" demo "$file" >/dev/null
fi
if [ -n "$file" ]; then exec "$bin" "$file"; else exec "$bin"; fi
