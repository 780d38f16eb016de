#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the README's screenshot: the editor on a demo character, in a virtual
# X server with a window manager, saved as a PNG (dist/screenshot.png unless
# another path is given). Needs a build (cmake --build --preset default).
#   usage: scripts/screenshot.sh [OUTPUT.png]
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-dist/screenshot.png}"
editor=build/default/app/karvel16
cli=build/default/cli/karvel16-cli
for tool in "$editor" "$cli"; do
  if [ ! -x "$tool" ]; then
    echo "screenshot: $tool is missing; build first: cmake --preset default && cmake --build --preset default" >&2
    exit 2
  fi
done
KARVEL16_SCREENSHOT_TOOLS=1 bash scripts/setup-deps.sh

work=$(mktemp -d)
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The X server tells its display number on a pipe once it accepts clients.
exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
if ! read -r -t 20 display <&3; then
  echo "screenshot: Xvfb did not start" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
exec 3<&-
export DISPLAY=":$display"
# Fixed settings, so the picture does not depend on who takes it.
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_FONT_DPI
# A window mapped while the window manager is still starting can stay unmapped:
# start the editor once openbox runs its start-up command.
openbox --startup "touch $work/wm-ready" >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 200); do
  [ -e "$work/wm-ready" ] && break
  sleep 0.1
done
if [ ! -e "$work/wm-ready" ]; then
  echo "screenshot: openbox did not start" >&2
  cat "$work/openbox.log" >&2
  exit 1
fi

"$cli" demo "$work/demo.svg" >/dev/null
"$editor" "$work/demo.svg" >"$work/editor.log" 2>&1 &
pids+=($!)

# Waits up to 20 s for a visible window whose title matches; gives the first.
wait_window() {
  local found
  found=$(timeout 20 xdotool search --sync --onlyvisible --name "$1") || return 1
  echo "${found%%$'\n'*}"
}
main=$(wait_window '^Karvel-16$') || {
  echo "screenshot: the editor's window did not show" >&2
  cat "$work/editor.log" >&2
  exit 1
}
# The About box comes with the window's first activation, which a window
# manager that started just before may not have given yet.
xdotool windowactivate "$main" 2>/dev/null || true
about=$(wait_window '^About Karvel-16$') || {
  echo "screenshot: the About box did not show" >&2
  cat "$work/editor.log" >&2
  exit 1
}
xdotool windowactivate --sync "$about" key --clearmodifiers Return
# Let the window repaint where the About box was.
for _ in $(seq 50); do
  xdotool search --onlyvisible --name '^About Karvel-16$' >/dev/null || break
  sleep 0.1
done
sleep 1
import -window "$main" -frame "$work/shot.png"
mkdir -p "$(dirname "$out")"
# Without the time stamps ImageMagick writes, the same picture gives the same bytes.
convert "$work/shot.png" -strip "$out"
echo "screenshot: $out ($(identify -format '%wx%h' "$out"))"
