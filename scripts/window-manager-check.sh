#!/usr/bin/env bash
# Starts the program on a virtual X server of a laptop's 1366 x 768 with a
# window manager (Openbox), which frames the windows as a desktop does, and
# checks what only a real window manager shows:
#   - the main window does not stay maximised (it keeps its resizable
#     border, but nothing in it is anchored);
#   - the composition window opened from the main window has its whole
#     frame, title bar included, on the screen;
#   - tables of every record opened one after another cascade: each a step
#     down and to the right of the one before, all on the screen (a window
#     manager places a window as it maps it, whatever place it was given);
#   - a file larger than a sequence box holds is refused with a message, at
#     once for a large file and once its text crosses the limit for a small
#     archive of a huge text, and the program goes on.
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
  scripts/install-deps.sh xvfb xauth xdotool x11-utils openbox wmctrl gzip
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
# Three tables of one small file, by keyboard: Extras > "Weigh every record
# of a file…", the file's name into the open-file dialog.
printf '>a\nacgt\n>b\nggcc\n' >"$scratch/few.fa"
open_table() {
  xdotool windowfocus --sync "$main" 2>/dev/null || true
  xdotool key alt+e
  sleep 0.4
  xdotool key w
  sleep 1.2
  xdotool type --delay 5 "$1"
  xdotool key Return
  sleep 1.5
}
for _ in 1 2 3; do open_table "$scratch/few.fa"; done
mapfile -t tables < <(xdotool search --onlyvisible --name '^few\.fa ' 2>/dev/null || true)
if [ "${#tables[@]}" -ne 3 ]; then
  fail "three tables were asked for, ${#tables[@]} appeared"
else
  # In the order they opened (the window ids grow).
  mapfile -t tables < <(printf '%s\n' "${tables[@]}" | sort -n)
  previous=
  for table in "${tables[@]}"; do
    read -r left top right bottom <<<"$(frame_of "$table")"
    echo "table frame: $left,$top to $right,$bottom"
    if [ "$left" -lt 0 ] || [ "$top" -lt 0 ] || [ "$right" -gt "$SCREEN_WIDTH" ] || [ "$bottom" -gt "$SCREEN_HEIGHT" ]; then
      fail "a table's frame is not on the screen"
    fi
    if [ -n "$previous" ]; then
      read -r p_left p_top _ _ <<<"$previous"
      if [ "$left" -le "$p_left" ] || [ "$top" -le "$p_top" ]; then
        fail "a table did not open down and to the right of the one before ($p_left,$p_top then $left,$top)"
      fi
    fi
    previous="$left $top"
  done
  for table in "${tables[@]}"; do xdotool windowclose "$table" 2>/dev/null || xdotool windowkill "$table"; done
fi

# A file larger than the box holds, into the protein box by Ctrl+O: a sparse
# file of 2.3 GB, then a small gzip of 400 MB of text. Each is refused with an
# "Error" dialog, and the program lives on.
truncate -s 2300000000 "$scratch/genome.fa"
head -c 400000000 /dev/zero | tr '\0' A | gzip -1 >"$scratch/proteome.fa.gz"
menu_h=$(( $(size_of "$main" | cut -dx -f2) - 592 ))
if [ "$menu_h" -lt 10 ] || [ "$menu_h" -gt 60 ]; then menu_h=25; fi
for file in genome.fa proteome.fa.gz; do
  xdotool windowfocus --sync "$main" 2>/dev/null || true
  xdotool mousemove --window "$main" 270 $((menu_h + 396)) click 1
  sleep 0.3
  xdotool key ctrl+o
  sleep 1.2
  xdotool type --delay 5 "$scratch/$file"
  xdotool key Return
  dialog=
  for _ in $(seq 60); do
    dialog=$(xdotool search --onlyvisible --name '^Error$' 2>/dev/null | head -n1 || true)
    [ -n "$dialog" ] && break
    sleep 0.5
  done
  if [ -z "$dialog" ]; then
    fail "$file was not refused with an error dialog"
  else
    echo "$file refused with a dialog"
    xdotool windowfocus --sync "$dialog" 2>/dev/null || true
    xdotool key Return
    sleep 0.5
  fi
  if ! kill -0 "$program_pid" 2>/dev/null; then
    fail "the program ended after $file"
    break
  fi
done
exit "$failed"
