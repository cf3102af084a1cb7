#!/usr/bin/env bash
# Builds the program (Release), starts it from share/ on a virtual X server of
# 1366 x 768, chooses the protein kind and lets uncertain codes through,
# opens Extras > "Weigh every record of a file…" on the proteome of the
# benchmarks (bench/make_inputs --batch: 20,000 proteins) with UniProt ids
# (sp|P00010|PROT10_HUMAN), two uncertain codes in a record in seven (the long
# warning) and a record in nine that cannot be weighed, opens the context
# menu on the Weight column from the keyboard, and saves the table window as
# docs/batch-table.png; then shows the lab-figure columns from the same menu's
# "Lab figures" submenu, by keyboard alone, and saves docs/batch-table-figures.png.
set -euo pipefail
cd "$(dirname "$0")/.."
root_dir=$PWD
source_proteome=$root_dir/build/bench-inputs/proteome.fasta
proteome=$root_dir/build/bench-inputs/proteome-uniprot-ids.fasta

if [ "${1:-}" != "--on-display" ]; then
  # What this script drives; install-deps.sh installs only what is missing.
  scripts/install-deps.sh xvfb xauth xdotool imagemagick python3
  cmake --preset release >/dev/null
  cmake --build --preset release --target ponderon
  [ -f "$source_proteome" ] || /usr/bin/python3 bench/make_inputs --out build/bench-inputs --batch >/dev/null
  # Ids as a database writes them, uncertain codes in every seventh record and
  # a stray digit in every ninth.
  /usr/bin/python3 - "$source_proteome" "$proteome" <<'PY'
import sys
records = open(sys.argv[1]).read().split(">")[1:]
with open(sys.argv[2], "w") as out:
    for i, record in enumerate(records):
        header, _, body = record.partition("\n")
        body = body.replace("\n", "")
        if i % 7 == 2:
            body = body[:20] + "X" + body[20:40] + "X" + body[40:]
        if i % 9 == 4:
            body = body[:37] + "1" + body[37:]
        out.write(">sp|P%05d|PROT%d_HUMAN Protein %d OS=Homo sapiens OX=9606 GN=PROT%d\n" % (i + 10, i + 10, i + 10, i + 10))
        out.write("".join(body[k:k + 60] + "\n" for k in range(0, len(body), 60)))
PY
  mkdir -p docs
  exec xvfb-run -a -s "-screen 0 1366x768x24" "$0" --on-display
fi

pause() { sleep "${1:-0.6}"; }
log=$(mktemp)
cd "$root_dir/share"
"$root_dir/build/release/src/app/ponderon" 2>"$log" &
program_pid=$!
trap 'kill "$program_pid" 2>/dev/null || true; rm -f "$log"' EXIT

main=$(timeout 20 xdotool search --sync --onlyvisible --name '^Molecular Weight Calculator$' | head -n1) || {
  echo "batch-table-screenshot: the main window did not appear" >&2
  cat "$log" >&2
  exit 1
}
pause 1
eval "$(xdotool getwindowgeometry --shell "$main")"
main_x=$X main_y=$Y
menu_h=$((HEIGHT - 592))
if [ "$menu_h" -lt 10 ] || [ "$menu_h" -gt 60 ]; then menu_h=25; fi
xdotool windowfocus --sync "$main" || true

# The protein kind, Options > Allow uncertain codes, then Extras (the third
# menu) and its item "Weigh every record of a file…" by its letter.
xdotool mousemove --sync $((main_x + 50)) $((main_y + menu_h + 345)) click 1
pause 0.3
xdotool key alt+o
pause 0.4
xdotool key c
pause 0.6
xdotool mousemove --sync $((main_x + 15)) $((main_y + menu_h / 2)) click 1
pause 0.4
xdotool key Right
pause 0.2
xdotool key Right w
pause 1.5
# The open-file dialog starts with its name box focused.
xdotool type --delay 5 "$proteome"
xdotool key Return

table=
for _ in $(seq 40); do
  table=$(xdotool search --onlyvisible --name '^proteome-uniprot-ids\.fasta ' 2>/dev/null | head -n1 || true)
  [ -n "$table" ] && break
  pause 0.25
done
if [ -z "$table" ]; then
  echo "batch-table-screenshot: the table window did not appear" >&2
  exit 1
fi
pause 1.5
eval "$(xdotool getwindowgeometry --shell "$table")"
table_x=$X table_y=$Y
# By keyboard: the first row, the Weight column (two to the right), and the
# table's context menu from Shift+F10, whose sort items name the column.
xdotool mousemove --sync $((table_x + 100)) $((table_y + 68)) click 1
pause 0.3
xdotool key Right Right
pause 0.2
xdotool key shift+F10
pause 0.8
eval "$(xdotool getwindowgeometry --shell "$table")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$root_dir/docs/batch-table.png"
xdotool key Escape
echo "saved docs/batch-table.png (${WIDTH}x${HEIGHT})"

# Shift+F10, "Lab figures" by its letter, then each column's item by its own.
pause 0.5
for letter in i c e y a s g; do
  xdotool key shift+F10
  pause 0.4
  xdotool key g
  pause 0.4
  xdotool key "$letter"
  pause 0.6
done
# To the last column, GRAVY, so that the view shows every figure column.
for _ in $(seq 12); do xdotool key Right; done
pause 1.5
eval "$(xdotool getwindowgeometry --shell "$table")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$root_dir/docs/batch-table-figures.png"
echo "saved docs/batch-table-figures.png (${WIDTH}x${HEIGHT})"
