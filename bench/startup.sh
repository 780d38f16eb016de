#!/usr/bin/env bash
# Start-up time of the editor beside a bare Qt window, measured in turn in one
# run: the editor started on a demo savefile until its first box (the About
# box at first activation) is on screen, against a bare QMainWindow until its
# message box is on screen. Both end at that point through the quitatfirstbox
# plugin (bench/QuitAtFirstBox.cpp), so neither program carries a test hook.
#
# Usage: bench/startup.sh [RUNS]   (default 30 pairs; BUILD=build/default)
# On a desktop the programs use its display (a window manager must activate
# the windows); without a display they run on Qt's offscreen platform.
# Prints the median times and the ratio editor / bare.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-30}
build=${BUILD:-build/default}

if [ ! -f "$build/CMakeCache.txt" ]; then cmake --preset default >/dev/null; fi
cmake --build "$build" -j "$(nproc)" --target karvel16 karvel16-cli karvel16_bare_window \
  quitatfirstbox >/dev/null

editor=$build/app/karvel16
bare=$build/bench/karvel16_bare_window
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}; fi
export QT_PLUGIN_PATH="$PWD/$build/bench/plugins${QT_PLUGIN_PATH:+:$QT_PLUGIN_PATH}"
export QT_QPA_GENERIC_PLUGINS=quitatfirstbox

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$build/cli/karvel16-cli" demo "$dir/demo.svg" >/dev/null

# One run of each, checked: both must end at their box, not before.
check() {
  local expect=$1
  shift
  local out
  out=$(timeout 20 "$@" 2>&1) || { echo "startup.sh: $1 did not reach its box" >&2; exit 1; }
  if ! grep -qxF "first box: $expect" <<<"$out"; then
    echo "startup.sh: $1 ended without showing \"$expect\":" >&2
    echo "$out" >&2
    exit 1
  fi
}
check "About Karvel-16" "$editor" "$dir/demo.svg"
check "Bare" "$bare"

# Microseconds one start takes, to the box.
elapsed() {
  local start=$EPOCHREALTIME
  timeout 20 "$@" >/dev/null 2>&1
  local end=$EPOCHREALTIME
  echo $((${end/./} - ${start/./}))
}

: >"$dir/editor"
: >"$dir/bare"
for ((i = 0; i < runs; ++i)); do
  elapsed "$editor" "$dir/demo.svg" >>"$dir/editor"
  elapsed "$bare" >>"$dir/bare"
done

# Median in milliseconds.
median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print ((NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) / 1000 }'; }
e=$(median "$dir/editor")
b=$(median "$dir/bare")
echo "platform: ${QT_QPA_PLATFORM:-default (the display)}, $runs runs each, in turn"
awk -v e="$e" -v b="$b" 'BEGIN {
  printf "editor, file loaded, About box shown: %.1f ms (median)\n", e
  printf "bare window with a message box:       %.1f ms (median)\n", b
  printf "ratio editor / bare: %.2f\n", e / b
}'
