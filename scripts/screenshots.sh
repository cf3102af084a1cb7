#!/usr/bin/env bash
# Builds the program (Release), starts it from share/ on a virtual X server,
# fills in a formula, a protein and a double-stranded DNA with an uncertain
# base, opens Extras > Molecule composition and saves the two windows as
# docs/main-window.png and docs/composition.png, then opens Help > Program Help
# and saves docs/help-window.png.
#
# The controls are reached by their places in the main window's client area,
# below the menu bar; the menus are opened from File and walked with the
# arrow keys.
set -euo pipefail
cd "$(dirname "$0")/.."
root_dir=$PWD

if [ "${1:-}" != "--on-display" ]; then
  # Commands this script drives, and the Debian packages that provide them.
  needed=(xvfb-run:xvfb xdotool:xdotool import:imagemagick)
  missing=()
  for pair in "${needed[@]}"; do
    command -v "${pair%%:*}" >/dev/null || missing+=("${pair#*:}")
  done
  scripts/install-deps.sh "${missing[@]}"
  cmake --preset release >/dev/null
  cmake --build --preset release --target ponderon
  mkdir -p docs
  exec xvfb-run -a -s "-screen 0 1600x1000x24" "$0" --on-display
fi

program=$root_dir/build/release/src/app/ponderon
shots=$root_dir/docs
pause() { sleep "${1:-0.6}"; }

log=$(mktemp)
cd "$root_dir/share"
"$program" 2>"$log" &
program_pid=$!
trap 'kill "$program_pid" 2>/dev/null || true; rm -f "$log"' EXIT

main=$(timeout 20 xdotool search --sync --onlyvisible --name '^Molecular Weight Calculator$' | head -n1) || {
  echo "screenshots: the main window did not appear" >&2
  cat "$log" >&2
  exit 1
}
pause 1
eval "$(xdotool getwindowgeometry --shell "$main")"
main_x=$X main_y=$Y main_w=$WIDTH main_h=$HEIGHT
# The client area is 592 high; whatever the window has on top of it is the
# menu bar.
menu_h=$((main_h - 592))
if [ "$menu_h" -lt 10 ] || [ "$menu_h" -gt 60 ]; then menu_h=25; fi

# Clicks at (left, top) of the client area.
click() {
  xdotool mousemove --sync $((main_x + $1)) $((main_y + menu_h + $2)) click 1
  pause 0.3
}
# Clears a box that has the focus and types into it.
type_text() {
  xdotool key ctrl+a BackSpace
  xdotool type --delay 15 "$1"
  pause 0.3
}
# Opens the n-th menu of the menu bar (1 = File) and triggers its k-th item.
menu_item() {
  xdotool mousemove --sync $((main_x + 15)) $((main_y + menu_h / 2)) click 1
  pause 0.4
  # A menu reached with the arrow keys opens with its first item current; one
  # opened by the click has none.
  local downs=$2
  for ((i = 1; i < $1; i++)); do xdotool key Right; pause 0.2; done
  [ "$1" -gt 1 ] && downs=$(($2 - 1))
  for ((i = 0; i < downs; i++)); do xdotool key Down; pause 0.1; done
  xdotool key Return
  pause 0.6
}
# Closes the message dialog that a Calculate may have shown. An "Invalid data"
# dialog means the input did not reach the program as meant.
close_dialog() {
  local caption dialog
  for caption in 'Incomplete data' 'Invalid data'; do
    dialog=$(xdotool search --onlyvisible --name "^$caption\$" 2>/dev/null | head -n1 || true)
    if [ -n "$dialog" ]; then
      if [ "$caption" = 'Invalid data' ]; then
        echo "screenshots: the program reported invalid data" >&2
        [ -z "${SCREENSHOTS_DEBUG:-}" ] || import -window root "$shots/invalid-data-$RANDOM.png"
      fi
      xdotool windowfocus --sync "$dialog" 2>/dev/null || true
      xdotool key Return
      pause 0.4
    fi
  done
}
calculate() {
  click $((606 + 47)) $((544 + 15))
  pause 0.6
  close_dialog
}
shoot() { # window-id file
  eval "$(xdotool getwindowgeometry --shell "$1")"
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$2"
  echo "saved $2 (${WIDTH}x${HEIGHT})"
}

xdotool windowfocus --sync "$main" || true

# A chemical formula.
click $((70 + 100)) $((96 + 15))
type_text "C6H12O6"
calculate

# A protein in one-letter codes.
click $((70 + 200)) $((376 + 20))
type_text "MKTAYIAKQRQISFVKSHFSRQLEERLGLIEVQAPILSRVGDGTQDNLSGAEKAVQVKVKALPDAQFEVVHSLAKWKRQTLGQHDFSAGEGLYTHMKALRPDEDRLSPLHSVYVDQWDWERVMGDGERQFSTLKSTVEAIWAGIKATEAAVSEEFGLAPFLPDQIHFVHSQELLSRYPDLDAKGRERAIAKDLGAVFLVGIGGKLSDGHRHDVRAPDYDDWSTPSELGHAGLNGDILVWNPVLEDAFELSSMGIRVDADTLKHQLALTGDEDRLELEWHQALLRGEMPQTIGGGIGQSRLTMLLLQLPHIGQVQAGVWPAACRESVPALL"
calculate

# A double-stranded DNA with an uncertain base n, which the option lets through.
menu_item 2 4 # Options > Allow uncertain IUP/IUPAC codes
click $((568 + 30)) $((144 + 15))
type_text "dsDNA"
xdotool key Return
pause 0.3
click $((70 + 200)) $((192 + 20))
type_text "ATGGCTAGCAAAGGAGAAGAACTNTTCACTGGAGTTGTCCCAATTCTTGTTGAATTAGATGGTGATGTTAATGGGCACAAATTTTCTGTCAGTGGAGAGGGTGAAGG"
calculate

shoot "$main" "$shots/main-window.png"

menu_item 3 1 # Extras > Molecule composition
# xdotool matches names regardless of case, so the main window matches too.
composition=
for _ in $(seq 20); do
  composition=$(xdotool search --onlyvisible --name '^Molecular weight calculator$' 2>/dev/null | grep -vx "$main" | head -n1 || true)
  [ -n "$composition" ] && break
  pause 0.5
done
if [ -z "$composition" ]; then
  echo "screenshots: the composition window did not appear" >&2
  exit 1
fi
pause 0.5
shoot "$composition" "$shots/composition.png"

menu_item 4 2 # Help > Program Help
help=
for _ in $(seq 20); do
  help=$(xdotool search --onlyvisible --name '^Molecular weight calculator$' 2>/dev/null | grep -vx -e "$main" -e "$composition" | head -n1 || true)
  [ -n "$help" ] && break
  pause 0.5
done
if [ -z "$help" ]; then
  echo "screenshots: the help window did not appear" >&2
  exit 1
fi
pause 0.5
shoot "$help" "$shots/help-window.png"

if [ -s "$log" ]; then
  echo "program stderr:" >&2
  cat "$log" >&2
fi
