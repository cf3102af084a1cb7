# Shared by the screenshot scripts of the secondary windows: sourced, not run.
# It starts the program from share/ on a virtual X server of 1366 x 768 and
# gives the scripts what they need to drive it:
#   window_of TEXT X Y KEY TITLE  weighs TEXT typed into the box at (X, Y) of
#                                 the main window, opens Extras > KEY and prints
#                                 the id of the window whose title begins TITLE;
#   at X Y, typed TEXT, pause [S], shoot WINDOW FILE.
# The sourcing script sets `name` (for messages) and calls
# start_on_display "$@" first; what follows then runs on the display.
set -euo pipefail
root_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

start_on_display() {
  [ "${1:-}" = "--on-display" ] && return 0
  "$root_dir/scripts/install-deps.sh" xvfb xauth xdotool imagemagick python3
  local program=${1:-}
  if [ -z "$program" ]; then
    (cd "$root_dir" && cmake --preset release >/dev/null && cmake --build --preset release --target ponderon)
    program=$root_dir/build/release/src/app/ponderon
  fi
  mkdir -p "$root_dir/docs"
  PROGRAM=$(realpath "$program")
  export PROGRAM
  exec xvfb-run -a -s "-screen 0 1366x768x24" "$0" --on-display
}

pause() { sleep "${1:-0.6}"; }

start_program() {
  log=$(mktemp)
  cd "$root_dir/share"
  "$PROGRAM" 2>"$log" &
  program_pid=$!
  trap 'kill "$program_pid" 2>/dev/null || true; rm -f "$log"' EXIT
  main=$(timeout 20 xdotool search --sync --onlyvisible --name '^Molecular Weight Calculator$' | head -n1) ||
    { echo "$name: no main window" >&2; cat "$log" >&2; exit 1; }
  pause 1
  eval "$(xdotool getwindowgeometry --shell "$main")"
  main_x=$X main_y=$Y menu_h=$((HEIGHT - 592))
  { [ "$menu_h" -ge 10 ] && [ "$menu_h" -le 60 ]; } || menu_h=25
}

at() { xdotool mousemove --sync $((main_x + $1)) $((main_y + menu_h + $2)) click 1; pause 0.3; }
typed() { xdotool key ctrl+a BackSpace; xdotool type --delay 10 "$1"; pause 0.3; }

window_of() {
  xdotool windowfocus --sync "$main" 2>/dev/null || true
  at "$2" "$3"
  typed "$1"
  at 653 559 # Calculate
  pause 0.8
  xdotool windowfocus --sync "$main" 2>/dev/null || true
  xdotool key alt+e
  pause 0.4
  xdotool key "$4"
  local found=
  for _ in $(seq 20); do
    found=$(xdotool search --onlyvisible --name "^$5" 2>/dev/null | head -n1 || true)
    [ -n "$found" ] && break
    pause 0.5
  done
  [ -n "$found" ] || { echo "$name: no window \"$5…\"" >&2; exit 1; }
  echo "$found"
}

shoot() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$2"
  echo "saved $2 (${WIDTH}x${HEIGHT})"
}

finish() { if grep -v 'XDG_RUNTIME_DIR' "$log" | grep -q .; then cat "$log" >&2; fi; }
