#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints the window as a screen reader sees it (AT-SPI), every page in turn:
# starts a virtual X server with a window manager, a session bus with the
# accessibility bus, and the editor on a demo character (or SAVEFILE).
# Needs a build, and Debian's xvfb, openbox, dbus, at-spi2-core and
# python3-pyatspi.
#   usage: scripts/access-view.sh [SAVEFILE]
set -euo pipefail
cd "$(dirname "$0")/.."
editor=$PWD/build/default/app/karvel16
for tool in Xvfb openbox dbus-run-session /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null || { echo "access-view: $tool is missing" >&2; exit 2; }
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
  { echo "access-view: python3-pyatspi is missing" >&2; exit 2; }
work=$(mktemp -d)
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 20 display <&3
exec 3<&-
export DISPLAY=":$display" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
openbox --startup "touch $work/wm-ready" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  [ -e "$work/wm-ready" ] && break
  sleep 0.1
done
file=${1:-}
if [ -z "$file" ]; then
  file=$work/demo.svg
  build/default/cli/karvel16-cli demo "$file" >/dev/null
fi
export KARVEL16_EDITOR=$editor KARVEL16_FILE=$file KARVEL16_VIEW=$PWD/scripts/access-view.py
dbus-run-session -- bash -c '
  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  sleep 1
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$KARVEL16_EDITOR" "$KARVEL16_FILE" >/dev/null 2>&1 &
  editor=$!
  sleep 3
  /usr/bin/python3 "$KARVEL16_VIEW"
  kill $editor' 2> >(grep -v "Failed to set fd limit" >&2)
