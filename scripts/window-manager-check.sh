#!/usr/bin/env bash
# Starts the program on a virtual X server of a laptop's 1366 x 768 with a
# window manager (Openbox), which frames the windows as a desktop does, and
# checks what only a real window manager shows:
#   - the main window does not stay maximised (it keeps its resizable
#     border, but nothing in it is anchored);
#   - the composition window opened from the main window has its whole
#     frame, title bar included, on the screen.
# Exits non-zero when one does not hold.
#
# usage: scripts/window-manager-check.sh [--screen WIDTHxHEIGHT]
set -euo pipefail
cd "$(dirname "$0")/.."
root_dir=$PWD

screen=1366x768
while [ $# -gt 0 ]; do
  case $1 in
    --screen) screen=$2; shift 2 ;;
    --on-display) break ;;
    *) echo "usage: $0 [--screen WIDTHxHEIGHT]" >&2; exit 2 ;;
  esac
done

if [ "${1:-}" != "--on-display" ]; then
  scripts/install-deps.sh xvfb xauth xdotool x11-utils openbox wmctrl
  cmake --preset release >/dev/null
  cmake --build --preset release --target ponderon
  export SCREEN_HEIGHT=${screen#*x} SCREEN_WIDTH=${screen%x*}
  exec xvfb-run -a -s "-screen 0 ${screen}x24" "$0" --on-display
fi

scratch=$(mktemp -d)
openbox >"$scratch/openbox.log" 2>&1 &
wm_pid=$!
sleep 1
cd "$root_dir/share"
"$root_dir/build/release/src/app/ponderon" 2>"$scratch/stderr.log" &
program_pid=$!
trap 'kill "$program_pid" "$wm_pid" 2>/dev/null || true; rm -rf "$scratch"' EXIT

failed=0
fail() { echo "window-manager-check: $*" >&2; failed=1; }

main=$(timeout 20 xdotool search --sync --onlyvisible --name '^Molecular Weight Calculator$' | head -n1) || {
  echo "window-manager-check: the main window did not appear" >&2
  exit 1
}
sleep 1

# The frame of a window as the window manager placed it: left top right
# bottom. (xdotool's own geometry counts the frame twice under a window
# manager that reparents.)
frame_of() {
  local info left top width height extents
  info=$(xwininfo -id "$1")
  left=$(awk '/Absolute upper-left X/{print $4}' <<<"$info")
  top=$(awk '/Absolute upper-left Y/{print $4}' <<<"$info")
  width=$(awk '/Width:/{print $2}' <<<"$info")
  height=$(awk '/Height:/{print $2}' <<<"$info")
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  read -r e_left e_right e_top e_bottom <<<"$extents"
  echo "$((left - e_left)) $((top - e_top)) $((left + width + e_right)) $((top + height + e_bottom))"
}

size_of() { xwininfo -id "$1" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}'; }
before=$(size_of "$main")
wmctrl -i -r "$main" -b add,maximized_vert,maximized_horz
sleep 1
after=$(size_of "$main")
if [ "$after" != "$before" ]; then
  fail "the main window stays maximised ($before became $after)"
else
  echo "the main window keeps its size when asked to maximise ($after)"
fi

# H2O, Calculate, Extras > Molecule composition, all by keyboard: the
# formula box has the focus first, three Tabs go on to Calculate.
xdotool windowfocus --sync "$main" || true
xdotool type --delay 20 "H2O"
xdotool key Tab Tab Tab space
sleep 0.6
xdotool key alt+e
sleep 0.4
xdotool key m
sleep 1.2
composition=$(xdotool search --onlyvisible --name '^Molecular weight calculator$' | grep -vx "$main" | head -n1 || true)
if [ -z "$composition" ]; then
  fail "the composition window did not appear"
else
  read -r left top right bottom <<<"$(frame_of "$composition")"
  echo "composition frame: $left,$top to $right,$bottom on ${SCREEN_WIDTH}x$SCREEN_HEIGHT"
  if [ "$left" -lt 0 ] || [ "$top" -lt 0 ] || [ "$right" -gt "$SCREEN_WIDTH" ] || [ "$bottom" -gt "$SCREEN_HEIGHT" ]; then
    fail "the composition window's frame is not on the screen"
  fi
fi
exit "$failed"
