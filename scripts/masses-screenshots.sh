#!/usr/bin/env bash
# Starts the program from share/ on a virtual X server of 1366 x 768 and saves
# the masses window (Extras > Masses and isotope pattern…) of a tryptic
# peptide at [M+2H]2+ with its profile at R 60,000 over the sticks, as
# docs/masses-peptide-profile.png.
# usage: scripts/masses-screenshots.sh [PROGRAM]   (default: the release build)
set -euo pipefail
cd "$(dirname "$0")/.."
root_dir=$PWD

if [ "${1:-}" != "--on-display" ]; then
  scripts/install-deps.sh xvfb xauth xdotool imagemagick python3
  program=${1:-}
  if [ -z "$program" ]; then
    cmake --preset release >/dev/null
    cmake --build --preset release --target ponderon
    program=$root_dir/build/release/src/app/ponderon
  fi
  mkdir -p docs
  export PROGRAM=$(realpath "$program")
  exec xvfb-run -a -s "-screen 0 1366x768x24" "$0" --on-display
fi

pause() { sleep "${1:-0.6}"; }
log=$(mktemp)
cd "$root_dir/share"
"$PROGRAM" 2>"$log" &
program_pid=$!
trap 'kill "$program_pid" 2>/dev/null || true; rm -f "$log"' EXIT

main=$(timeout 20 xdotool search --sync --onlyvisible --name '^Molecular Weight Calculator$' | head -n1) ||
  { echo "masses-screenshots: no main window" >&2; cat "$log" >&2; exit 1; }
pause 1
eval "$(xdotool getwindowgeometry --shell "$main")"
main_x=$X main_y=$Y menu_h=$((HEIGHT - 592))
{ [ "$menu_h" -ge 10 ] && [ "$menu_h" -le 60 ]; } || menu_h=25

at() { xdotool mousemove --sync $((main_x + $1)) $((main_y + menu_h + $2)) click 1; pause 0.3; }
typed() { xdotool key ctrl+a BackSpace; xdotool type --delay 10 "$1"; pause 0.3; }
masses_of() { # the text to weigh and the place of its box
  xdotool windowfocus --sync "$main" 2>/dev/null || true
  at "$2" "$3"
  typed "$1"
  at 653 559 # Calculate
  pause 0.8
  xdotool windowfocus --sync "$main" 2>/dev/null || true
  xdotool key alt+e
  pause 0.4
  xdotool key i
  local found=
  for _ in $(seq 20); do
    found=$(xdotool search --onlyvisible --name '^Masses of ' 2>/dev/null | head -n1 || true)
    [ -n "$found" ] && break
    pause 0.5
  done
  [ -n "$found" ] || { echo "masses-screenshots: no masses window" >&2; exit 1; }
  echo "$found"
}
shoot() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$2"
  echo "saved $2 (${WIDTH}x${HEIGHT})"
}

# BSA's tryptic peptide LVNELTEFAK, as a doubly protonated ion: Alt+I on the
# ion list, [M+2H]2+ four places below [M+H]+.
window=$(masses_of "LVNELTEFAK" 270 396)
pause 0.5
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key alt+i Down Down Down Down
pause 0.5
xdotool key alt+k # the Peaks table
pause 0.5
shoot "$window" "$root_dir/docs/masses-peptide-profile.png"

if grep -v 'XDG_RUNTIME_DIR' "$log" | grep -q .; then cat "$log" >&2; fi
