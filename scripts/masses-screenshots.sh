#!/usr/bin/env bash
# Starts the program from share/ on a virtual X server of 1366 x 768 and saves
# the masses window (Extras > Masses and isotope pattern…):
#   masses-peptide-profile.png  a tryptic peptide at [M+2H]2+ with its
#                               profile at R 60,000 over the sticks;
#   masses-peptide-silac.png    the same peptide's masses, light and with
#                               Lys8 on its lysine (8.014 u heavier), side by
#                               side;
#   masses-sirna.png            a 21-base siRNA strand with 5'-OH and 3'-OH
#                               ends, as synthesised.
# usage: scripts/masses-screenshots.sh [PROGRAM]   (default: the release build)
name=masses-screenshots
. "$(dirname "$0")/window-screenshots.sh"
start_on_display "$@"
start_program

# BSA's tryptic peptide LVNELTEFAK, as a doubly protonated ion: Alt+I on the
# ion list, [M+2H]2+ four places below [M+H]+.
window=$(window_of "LVNELTEFAK" 270 396 i "Masses of ")
pause 0.5
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key alt+i Down Down Down Down
pause 0.5
xdotool key alt+k # the Peaks table
pause 0.5
shoot "$window" "$root_dir/docs/masses-peptide-profile.png"

# The light form's masses, then Alt+B on the labels, the SILAC label typed,
# Enter, and the labelled form's: the two side by side in one picture.
xdotool key alt+m # the Masses table
pause 0.5
light=$(mktemp --suffix=.png)
shoot "$window" "$light"
xdotool key alt+b && typed "Lys8"
xdotool key Return
pause 0.5
xdotool key alt+m
pause 0.5
heavy=$(mktemp --suffix=.png)
shoot "$window" "$heavy"
convert "$light" "$heavy" -background white -splice 12x0 +append -chop 12x0 "$root_dir/docs/masses-peptide-silac.png"
rm -f "$light" "$heavy"
echo "saved $root_dir/docs/masses-peptide-silac.png (light and Lys8 side by side)"
xdotool key Escape
pause 0.5

# An siRNA guide strand: ssRNA (the strand type's list, one below ssDNA),
# then the 5' end two places up from the triphosphate of a transcript.
xdotool windowfocus --sync "$main" 2>/dev/null || true
at 600 154
xdotool key Down Return
pause 0.3
window=$(window_of "UUCGAAGUAUUCCGCGUACGU" 270 212 i "Masses of ")
pause 0.5
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key alt+5 Up Up
pause 0.5
xdotool key alt+m
pause 0.5
shoot "$window" "$root_dir/docs/masses-sirna.png"

finish
