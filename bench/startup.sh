#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up time of the editor beside a bare Qt window, measured in turn in one
# run: the editor started on a demo savefile until its first box (the About
# box at first activation) is on screen, against a bare QMainWindow until its
# message box is on screen. Both end at that point through the quitatfirstbox
# plugin (bench/QuitAtFirstBox.cpp), so neither program carries a test hook.
#
# --first-paint measures to the first drawing of each program's main window
# instead, the bare window made as large as the editor's (goal 1.1).
#
# Usage: bench/startup.sh [--xvfb] [--first-paint] [RUNS]   (default 30 pairs; BUILD=build/default)
# On a desktop the programs use its display (a window manager must activate
# the windows); without a display they run on Qt's offscreen platform.
# --xvfb runs both on a display of their own: Xvfb with the openbox window
# manager (packages xvfb and openbox), started and ended by this script.
# Prints the median times, the ratio editor / bare and whether it is within
# the goal of 1.3.
set -euo pipefail
cd "$(dirname "$0")/.."
xvfb=false
paint=false
while [ $# -gt 0 ]; do
  case "$1" in
    --xvfb) xvfb=true ;;
    --first-paint) paint=true ;;
    *) break ;;
  esac
  shift
done
runs=${1:-30}
build=${BUILD:-build/default}
goal=1.3
if $paint; then
  goal=1.1
  export KARVEL16_QUIT_AT=window
fi

if [ ! -f "$build/CMakeCache.txt" ]; then cmake --preset default >/dev/null; fi
cmake --build "$build" -j "$(nproc)" --target karvel16 karvel16-cli karvel16_bare_window \
  quitatfirstbox >/dev/null

editor=$build/app/karvel16
bare=$build/bench/karvel16_bare_window
dir=$(mktemp -d)
servers=()
cleanup() {
  if [ ${#servers[@]} -gt 0 ]; then
    kill "${servers[@]}" 2>/dev/null || true
    wait "${servers[@]}" 2>/dev/null || true
  fi
  rm -rf "$dir"
}
trap cleanup EXIT

if $xvfb; then
  for tool in Xvfb openbox xprop; do
    command -v "$tool" >/dev/null || { echo "startup.sh: --xvfb needs $tool" >&2; exit 1; }
  done
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" >/dev/null 2>&1 &
  servers+=($!)
  for ((i = 0; i < 100; ++i)); do
    [ -s "$dir/display" ] && break
    sleep 0.05
  done
  [ -s "$dir/display" ] || { echo "startup.sh: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(head -n 1 "$dir/display")"
  unset WAYLAND_DISPLAY QT_QPA_PLATFORM
  openbox >/dev/null 2>&1 &
  servers+=($!)
  # The window manager is up when it has taken the root window's selection.
  for ((i = 0; i < 100; ++i)); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
  done
fi

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}; fi
export QT_PLUGIN_PATH="$PWD/$build/bench/plugins${QT_PLUGIN_PATH:+:$QT_PLUGIN_PATH}"
export QT_QPA_GENERIC_PLUGINS=quitatfirstbox
"$build/cli/karvel16-cli" demo "$dir/demo.svg" >/dev/null

# One run of each, checked: both must end at their box (or window), not before.
check() {
  local expect=$1
  shift
  local out
  out=$(timeout 20 "$@" 2>&1) || { echo "startup.sh: $1 did not reach its box" >&2; exit 1; }
  if ! grep -qE "^$expect\$" <<<"$out"; then
    echo "startup.sh: $1 ended without showing \"$expect\":" >&2
    echo "$out" >&2
    exit 1
  fi
  seen=$(grep -E "^$expect\$" <<<"$out")
}
bare_args=()
if $paint; then
  check "first window: .* [0-9]+x[0-9]+" "$editor" "$dir/demo.svg"
  size=${seen##* }
  bare_args=("${size%x*}" "${size#*x}")
  check "first window: Bare $size" "$bare" "${bare_args[@]}"
else
  check "first box: About Karvel-16" "$editor" "$dir/demo.svg"
  check "first box: Bare" "$bare"
fi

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
  elapsed "$bare" "${bare_args[@]}" >>"$dir/bare"
done

# Median in milliseconds.
median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print ((NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) / 1000 }'; }
e=$(median "$dir/editor")
b=$(median "$dir/bare")
if [ -n "${QT_QPA_PLATFORM:-}" ]; then
  platform=$QT_QPA_PLATFORM
elif $xvfb; then
  platform="Xvfb $DISPLAY with openbox"
else
  platform="the display ${DISPLAY:-$WAYLAND_DISPLAY}"
fi
echo "platform: $platform; $runs runs each, in turn"
if $paint; then
  what_e="editor, file loaded, window drawn:"
  what_b="bare window of its size, drawn:  "
else
  what_e="editor, file loaded, About box shown:"
  what_b="bare window with a message box:      "
fi
awk -v e="$e" -v b="$b" -v goal="$goal" -v we="$what_e" -v wb="$what_b" 'BEGIN {
  printf "%s %.1f ms (median)\n", we, e
  printf "%s %.1f ms (median)\n", wb, b
  ratio = sprintf("%.2f", e / b)
  printf "ratio editor / bare: %s (%s the goal of %.1f)\n", ratio, ratio + 0 <= goal + 0 ? "within" : "above", goal
}'
