#!/usr/bin/env bash
# Starts the program from share/ on a virtual X server of 1366 x 768 and saves
# the Properties window (Extras > Properties…) for a protein of 270 residues,
# with its charge curve, as docs/properties-protein.png, and for a 24-base
# primer, its Tm conditions changed to a PCR buffer's, as
# docs/properties-oligo.png.
# usage: scripts/properties-screenshots.sh [PROGRAM]   (default: the release build)
name=properties-screenshots
. "$(dirname "$0")/window-screenshots.sh"
start_on_display "$@"
start_program

protein=$(python3 -c 'print(("MKTAYIAKQRQISFVKSHFSRQLEERLGLIEVQAPILSRVGDGTQDNLSGAEKAVQVKVKALPDAQFEV" * 4)[:270])')
window=$(window_of "$protein" 270 396 p "Properties of ")
pause 0.5
# The calculator: 50 mL of 10 uM, and an A280 of 0.75 over 1 cm.
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key alt+v && typed "50"
xdotool key alt+o && typed "10"
xdotool key Tab Down # its unit: uM after mM
xdotool key alt+b && typed "0.75"
pause 0.5
shoot "$window" "$root_dir/docs/properties-protein.png"
xdotool key Escape
pause 0.5

window=$(window_of "AGCTTGCATGCCTGCAGGTCGACT" 270 212 p "Properties of ")
pause 0.5
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key alt+m && typed "1.5"
xdotool key alt+d && typed "0.8"
xdotool key alt+s && typed "200"
xdotool key alt+b && typed "0.42"
pause 0.5
shoot "$window" "$root_dir/docs/properties-oligo.png"

finish
