#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a source file of the project (C++, CMake, shell, Python; a
# script is known by its name or by its "#!" line) does not carry the line
# "SPDX-License-Identifier: GPL-3.0-or-later" among its first three lines;
# names each such file. Called by check-format.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
tag='SPDX-License-Identifier: GPL-3.0-or-later'
bad=()
while IFS= read -r -d '' file; do
  [ -f "$file" ] || continue
  case $file in
    *.cpp | *.h | *.inc | *.cmake | CMakeLists.txt | */CMakeLists.txt | *.sh | *.py | completions/*) ;;
    *) [ "$(head -c 2 "$file")" = '#!' ] || continue ;;
  esac
  head -n 3 "$file" | grep -qF "$tag" || bad+=("$file")
done < <(git ls-files -z)
if [ ${#bad[@]} -gt 0 ]; then
  echo "check-licence: no \"$tag\" line in:" >&2
  printf '  %s\n' "${bad[@]}" >&2
  exit 1
fi
echo "check-licence: every source file names its licence"
