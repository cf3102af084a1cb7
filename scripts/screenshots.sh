#!/usr/bin/env bash
# Builds the program (Release), starts it from share/ on a virtual X server of
# a laptop's 1366 x 768, and saves what a user sees:
#   composition.png  Extras > Molecule composition of a protein with all 26
#                    one-letter codes (uncertain codes allowed): 26 rows;
#   uncertain-range.png  the main window with that protein's weight and the
#                    note beside it: the uncertain codes left out and the
#                    range the protein can weigh;
#   stale-weight.png the same weight, greyed with its tooltip, once the code
#                    kind has changed without a new Calculate;
#   main-window.png  the weight of a double-stranded DNA of 10^8 bases, loaded
#                    from a FASTA file with Ctrl+O;
#   help-window.png  Help > Program Help;
#   masses-caffeine.png  Extras > Masses and isotope pattern of C8H10N4O2;
#   masses-protein.png   the same for a protein of 270 residues, some 30 kDa.
#
# usage: scripts/screenshots.sh [--screen WIDTHxHEIGHT] [--locale NAME] [--out DIR]
# The defaults (1366x768, the C locale, docs/) make the pictures of docs/.
#
# The controls are reached by their places in the main window's client area,
# below the menu bar, and by the keyboard; the menus by their mnemonics.
set -euo pipefail
cd "$(dirname "$0")/.."
root_dir=$PWD

screen=1366x768
locale_name=C.UTF-8
shots=$root_dir/docs
while [ $# -gt 0 ]; do
  case $1 in
    --screen) screen=$2; shift 2 ;;
    --locale) locale_name=$2; shift 2 ;;
    --out) shots=$(realpath -m "$2"); shift 2 ;;
    --on-display) break ;;
    *) echo "usage: $0 [--screen WIDTHxHEIGHT] [--locale NAME] [--out DIR]" >&2; exit 2 ;;
  esac
done

if [ "${1:-}" != "--on-display" ]; then
  # What this script drives; install-deps.sh installs only what is missing.
  scripts/install-deps.sh xvfb xauth xdotool imagemagick python3
  cmake --preset release >/dev/null
  cmake --build --preset release --target ponderon
  mkdir -p "$shots"
  export SHOTS=$shots LOCALE_NAME=$locale_name
  exec xvfb-run -a -s "-screen 0 ${screen}x24" "$0" --on-display
fi

program=$root_dir/build/release/src/app/ponderon
shots=$SHOTS
pause() { sleep "${1:-0.6}"; }

scratch=$(mktemp -d)
log=$scratch/stderr.log
# A genome-sized double strand: 10^8 bases of random DNA, 60 to a line.
genome=$(python3 "$root_dir/bench/make_inputs" --out "$scratch" --dna 100000000 --protein | head -n1)

cd "$root_dir/share"
LC_ALL=$LOCALE_NAME LANG=$LOCALE_NAME "$program" 2>"$log" &
program_pid=$!
trap 'kill "$program_pid" 2>/dev/null || true; rm -rf "$scratch"' EXIT

main=$(timeout 20 xdotool search --sync --onlyvisible --name '^Molecular Weight Calculator$' | head -n1) || {
  echo "screenshots: the main window did not appear" >&2
  cat "$log" >&2
  exit 1
}
pause 1
eval "$(xdotool getwindowgeometry --shell "$main")"
main_x=$X main_y=$Y main_h=$HEIGHT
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
# Opens a menu by its mnemonic and chooses an item by its own.
menu_item() {
  xdotool key "alt+$1"
  pause 0.4
  xdotool key "$2"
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
  pause "${1:-0.6}"
  close_dialog
  # Without a window manager the keyboard does not return by itself.
  xdotool windowfocus --sync "$main" 2>/dev/null || true
}
shoot() { # window-id file [extra height below the window]
  eval "$(xdotool getwindowgeometry --shell "$1")"
  HEIGHT=$((HEIGHT + ${3:-0}))
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$2"
  echo "saved $2 (${WIDTH}x${HEIGHT} at ${X},${Y})"
}
# The first visible window called "Molecular weight calculator" that is none
# of the given ones (xdotool matches names regardless of case).
other_window() {
  local found=
  for _ in $(seq 20); do
    found=$(xdotool search --onlyvisible --name '^Molecular weight calculator$' 2>/dev/null |
      grep -vx -e "$main" "${@/#/-e}" | head -n1 || true)
    [ -n "$found" ] && break
    pause 0.5
  done
  echo "$found"
}

xdotool windowfocus --sync "$main" || true

# A chemical formula, typed but not weighed.
click $((70 + 100)) $((96 + 15))
type_text "C6H12O6"

# A protein in one-letter codes with the six codes beyond the twenty: two
# more amino acids and four uncertain codes, which the option lets through.
menu_item o c # Options > Allow uncertain IUP/IUPAC codes
click $((70 + 200)) $((376 + 20))
type_text "MKTAYIAKQRQISFVKSHFSRQLEERLGLIEVQAPILSRVGDGTQDNLSGAEKAVQVKVKALPDAQFEVVHSLAKWKRQTLGQHDFSAGEGLYTHMKALRPDEDRLSPLHSVYVDQWDWERVMGDGERQFSTLKSTVEAIWAGIKATEAAVSEEFGLAPFLPDQIHFVHSQELLSRYPDLDAKGRERAIAKDLGAVFLVGIGGKLSDGHRHDVRAPDYDDWSTPSELGHAGLNGDILVWNPVLEDAFELSSMGIRVDADTLKHQLALTGDEDRLELEWHQALLRGEMPQTIGGGIGQSRLTMLLLQLPHIGQVQAGVWPAACRESVPALLUOBZJX"
calculate

menu_item e m # Extras > Molecule composition
composition=$(other_window)
if [ -z "$composition" ]; then
  [ -z "${SCREENSHOTS_DEBUG:-}" ] || import -window root "$shots/debug-root.png"
  echo "screenshots: the composition window did not appear" >&2
  exit 1
fi
pause 0.5
shoot "$composition" "$shots/composition.png"
xdotool windowfocus --sync "$main" || true
pause 0.5
shoot "$main" "$shots/uncertain-range.png"

# Alt+Down in the protein box opens the code kinds; the one below is
# "3-letters code". The mouse then rests on the result box for its tooltip,
# which the picture takes in below the window.
click $((70 + 200)) $((376 + 20))
xdotool key alt+Down
pause 0.4
xdotool key Down Return
pause 0.4
xdotool mousemove --sync $((main_x + 60)) $((main_y + menu_h + 556))
xdotool mousemove --sync $((main_x + 66)) $((main_y + menu_h + 559))
pause 1.8
shoot "$main" "$shots/stale-weight.png" 40
# Back to "1-letter code", as the protein was weighed.
click $((70 + 200)) $((376 + 20))
xdotool key alt+Down
pause 0.4
xdotool key Up Return
pause 0.4

# A genome: Ctrl+O in the oligonucleotide box, the file's path typed into the
# dialog; Alt+Down there opens the strand types, the second below ssDNA is
# dsDNA.
click $((70 + 200)) $((192 + 20))
xdotool key ctrl+o
pause 1.5
xdotool type --delay 10 "$genome"
xdotool key Return
# Loading 100 MB shows its progress, and ends in the box.
pause 6
click $((70 + 200)) $((192 + 20))
xdotool key alt+Down
pause 0.4
xdotool key Down Down Return
pause 0.4
calculate 4

shoot "$main" "$shots/main-window.png"

menu_item h h # Help > Program Help
help=$(other_window "$composition")
if [ -z "$help" ]; then
  echo "screenshots: the help window did not appear" >&2
  exit 1
fi
pause 0.5
shoot "$help" "$shots/help-window.png"

# The masses window, named after its molecule.
masses_window() {
  local found=
  for _ in $(seq 20); do
    found=$(xdotool search --onlyvisible --name '^Masses of ' 2>/dev/null | head -n1 || true)
    [ -n "$found" ] && break
    pause 0.5
  done
  echo "$found"
}
# The help window lies over the boxes: Escape closes it.
xdotool windowfocus --sync "$help" 2>/dev/null || true
xdotool key Escape
pause 0.5
xdotool windowfocus --sync "$main" || true
click $((70 + 100)) $((96 + 15))
type_text "C8H10N4O2"
calculate
menu_item e i # Extras > Masses and isotope pattern
masses=$(masses_window)
if [ -z "$masses" ]; then
  echo "screenshots: the masses window did not appear" >&2
  exit 1
fi
pause 0.5
shoot "$masses" "$shots/masses-caffeine.png"

# The masses window lies over the boxes too.
xdotool windowfocus --sync "$masses" 2>/dev/null || true
xdotool key Escape
pause 0.5
xdotool windowfocus --sync "$main" || true
protein=$(python3 -c 'print(("MKTAYIAKQRQISFVKSHFSRQLEERLGLIEVQAPILSRVGDGTQDNLSGAEKAVQVKVKALPDAQFEV" * 4)[:270])')
click $((70 + 200)) $((376 + 20))
type_text "$protein"
calculate
menu_item e i
masses=$(masses_window)
pause 0.5
shoot "$masses" "$shots/masses-protein.png"

if grep -v 'XDG_RUNTIME_DIR' "$log" | grep -q .; then
  echo "program stderr:" >&2
  cat "$log" >&2
fi
