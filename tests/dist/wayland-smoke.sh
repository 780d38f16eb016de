#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The editor under a Wayland compositor: Debian's weston, run in a virtual X
# server whose keyboard and mouse are its seat. The window starts, takes the
# keys (Escape closes the About box, Ctrl+O) and opens the file dialog; what
# the program asks of the compositor (WAYLAND_DEBUG) shows each step. Skipped
# (exit 77) where it cannot run: no weston, Xvfb, xdotool or Qt's Wayland
# plugin, or a compositor that does not start.
#   usage: wayland-smoke.sh KARVEL16
set -uo pipefail
editor=$1
skip() {
  echo "SKIP: $*"
  exit 77
}
for tool in weston Xvfb xdotool; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
ls "$plugins"/platforms/libqwayland-*.so >/dev/null 2>&1 || skip "Qt's Wayland plugin (qt6-wayland) is not installed"

work=$(mktemp -d)
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/home" "$work/config"
mkdir -m 700 "$work/runtime"
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
unset WAYLAND_DISPLAY QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME

exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 1400x900x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 20 display <&3 || skip "Xvfb did not start"
exec 3<&-
export DISPLAY=":$display"

# No panel, no screen lock, no on-screen keyboard: only the editor's windows.
printf '[core]\nidle-time=0\n[shell]\npanel-position=none\nlocking=false\n[input-method]\npath=\n' \
  >"$work/weston.ini"
socket=karvel16-smoke
weston --backend=x11-backend.so --socket="$socket" --width=1300 --height=850 \
  --config="$work/weston.ini" >"$work/weston.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
  sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/$socket" ] || skip "weston did not start: $(tail -n 3 "$work/weston.log")"
output=$(xwininfo -root -children 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) "Weston Compositor.*/\1/p' |
  head -n 1)
[ -n "$output" ] || skip "weston's window is not there"

# Started without a file, so that File > Open is offered.
WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 "$editor" >"$work/editor.log" 2>&1 &
pids+=($!)

fail() {
  echo "FAIL: $*"
  grep -o 'set_title("[^"]*")' "$work/editor.log" | sed 's/^/  asked: /'
  exit 1
}
# wait_title TITLE [TENTHS]: up to 20 s (or TENTHS tenths) for a window of that title.
wait_title() {
  for _ in $(seq "${2:-200}"); do
    grep -qF "set_title(\"$1\")" "$work/editor.log" && return 0
    sleep 0.1
  done
  return 1
}
wait_title "Karvel-16" || fail "the window did not start"
wait_title "About Karvel-16" || fail "the About box did not show"
# Escape closes the About box; a click on the window (weston gives it the
# keyboard), then the key. On a busy machine a key may come before the
# window is ready for it: tried again a few times.
opened=no
for _ in 1 2 3 4 5; do
  xdotool windowfocus "$output"
  sleep 0.5
  xdotool key Escape
  sleep 0.5
  xdotool mousemove 650 450 click 1
  sleep 0.5
  xdotool key ctrl+o
  if wait_title "Open Orvane savefile" 50; then
    opened=yes
    break
  fi
done
[ "$opened" = yes ] || fail "Ctrl+O did not open the file dialog"
grep -qE 'wl_keyboard@[0-9]+\.key\(' "$work/editor.log" || fail "no key reached the window"
echo "ok: the window started under weston, took the keys and opened the file dialog"
