#!/usr/bin/env bash
# Builds the Debian package from a Release build in build/package, checks its
# contents, its desktop entry and metainfo, and starts the unpacked program
# from its data folder to see that it comes up. Exit code 0 only when every
# check passed.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD
build_dir=$source_dir/build/package
app_id=io.github.ponderon.Ponderon

fail() {
  echo "check-package: $*" >&2
  exit 1
}

# What packaging and checking need beyond the build itself.
packaging_packages=(dpkg-dev desktop-file-utils appstream file man-db xvfb xauth xdotool)
scripts/install-deps.sh "${packaging_packages[@]}"

echo "== configure and build (Release, prefix /usr) in $build_dir"
cmake -S "$source_dir" -B "$build_dir" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DPONDERON_BUILD_TESTS=OFF >/dev/null
cmake --build "$build_dir" --target ponderon ponderon-cli

echo "== cpack -G DEB"
rm -f "$build_dir"/ponderon_*.deb
(cd "$build_dir" && cpack -G DEB >/dev/null)
debs=("$build_dir"/ponderon_*.deb)
[ -f "${debs[0]}" ] || fail "cpack made no ponderon_*.deb in $build_dir"
[ ${#debs[@]} -eq 1 ] || fail "more than one package in $build_dir: ${debs[*]}"
deb=${debs[0]}
echo "package: $deb"
dpkg-deb --info "$deb"

echo "== contents"
contents=$(dpkg-deb -c "$deb")
echo "$contents"
expected=(
  ./usr/bin/ponderon
  ./usr/bin/ponderon-cli
  ./usr/share/man/man1/ponderon-cli.1.gz
  ./usr/share/bash-completion/completions/ponderon-cli
  ./usr/share/ponderon/elements.txt
  ./usr/share/ponderon/dna.txt
  ./usr/share/ponderon/rna.txt
  ./usr/share/ponderon/aa.txt
  ./usr/share/ponderon/dna_formulas.txt
  ./usr/share/ponderon/rna_formulas.txt
  ./usr/share/ponderon/aa_formulas.txt
  ./usr/share/ponderon/end_groups.txt
  ./usr/share/ponderon/help.txt
  ./usr/share/ponderon/oligo.txt
  ./usr/share/ponderon/README.md
  ./usr/share/applications/$app_id.desktop
  ./usr/share/metainfo/$app_id.metainfo.xml
  ./usr/share/icons/hicolor/scalable/apps/$app_id.svg
  ./usr/share/icons/hicolor/48x48/apps/$app_id.png
  ./usr/share/icons/hicolor/256x256/apps/$app_id.png
  ./usr/share/doc/ponderon/copyright
  ./usr/share/man/man1/ponderon.1.gz
)
for path in "${expected[@]}"; do
  awk '{print $NF}' <<<"$contents" | grep -qxF "$path" || fail "package lacks $path"
done
for field in Package:ponderon Section:science Homepage:https://github.com/ponderon/ponderon \
  "Maintainer:Ponderon maintainers <maintainers@users.noreply.c-seed-78a9efb1.example>"; do
  name=${field%%:*}
  value=${field#*:}
  [ "$(dpkg-deb --field "$deb" "$name")" = "$value" ] || fail "control field $name is not '$value'"
done
depends=$(dpkg-deb --field "$deb" Depends)
grep -q 'libqt6widgets6' <<<"$depends" || fail "Depends lacks the Qt libraries (shlibdeps): '$depends'"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
data_dir=$root/usr/share/ponderon

echo "== the unpacked command line weighs water"
water=$("$root/usr/bin/ponderon-cli" formula --no-header --data "$data_dir" H2O)
[ "$water" = "$(printf 'H2O\tformula\t3\t18.015\t0\t18.015\t18.015')" ] || fail "ponderon-cli gave '$water'"

echo "== desktop entry and metainfo"
desktop=$root/usr/share/applications/$app_id.desktop
desktop-file-validate "$desktop"
grep -qxF "Path=/usr/share/ponderon" "$desktop" || fail "desktop entry does not start the program in /usr/share/ponderon"
grep -qxF "Exec=ponderon" "$desktop" || fail "desktop entry does not run ponderon"
grep -qxF "Icon=$app_id" "$desktop" || fail "desktop entry has not the icon $app_id"
grep -qxF "StartupWMClass=ponderon" "$desktop" || fail "desktop entry does not name the window class ponderon"
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
appstreamcli validate --no-net "$metainfo"
grep -qF '<url type="homepage">https://github.com/ponderon/ponderon</url>' "$metainfo" ||
  fail "metainfo has no homepage"
for shot in $(grep -o '<image>[^<]*</image>' "$metainfo" | sed 's/<[^>]*>//g'); do
  # Each screenshot is an image of docs/ on the main branch.
  file=${shot#https://raw.githubusercontent.com/ponderon/ponderon/main/}
  [ "$file" != "$shot" ] && [ -f "$source_dir/$file" ] || fail "metainfo screenshot $shot is not a file of docs/"
done
grep -q '<screenshot type="default">' "$metainfo" || fail "metainfo has no default screenshot"

echo "== manual page"
# man reports what it cannot format on stderr; the page must name the program.
man_page=$root/usr/share/man/man1/ponderon.1.gz
man_text=$(MANWIDTH=80 man --warnings -l "$man_page" 2>"$root/man.log")
[ ! -s "$root/man.log" ] || { cat "$root/man.log" >&2; fail "man reports problems in ponderon.1"; }
grep -q '^NAME' <<<"$man_text" && grep -Eq 'ponderon +- +molecular weight calculator' <<<"$man_text" ||
  fail "the manual page does not render its NAME section"
file "$root/usr/share/icons/hicolor/48x48/apps/$app_id.png" | grep -q '48 x 48' || fail "48 px icon is not 48 x 48"
file "$root/usr/share/icons/hicolor/256x256/apps/$app_id.png" | grep -q '256 x 256' || fail "256 px icon is not 256 x 256"

# Started from its data folder, the main window must appear; started from an
# empty folder, the program must show its error dialog and no main window, and
# end with a non-zero exit code once the dialog is dismissed. Each step waits
# for the window it expects, on a virtual X server.
echo "== start on a virtual X server, from the data folder and from an empty folder"
log=$root/stderr.log
mkdir "$root/empty"
export program="$root/usr/bin/ponderon" data_dir empty_dir="$root/empty" log
xvfb-run -a -s "-screen 0 1600x1000x24" bash -c '
  set -u
  window() { timeout 60 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n1; }
  (cd "$data_dir" && exec "$program" 2>"$log") &
  pid=$!
  main=$(window "^Molecular Weight Calculator\$")
  alive=0; kill -0 "$pid" 2>/dev/null && alive=1
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
  [ -n "$main" ] && [ "$alive" = 1 ] || { echo "check-package: no main window from the data folder" >&2; exit 1; }

  (cd "$empty_dir" && exec "$program" 2>>"$log") &
  pid=$!
  dialog=$(window "^Error\$")
  [ -n "$dialog" ] || { kill "$pid" 2>/dev/null; echo "check-package: no error dialog without data files" >&2; exit 1; }
  if xdotool search --onlyvisible --name "^Molecular Weight Calculator\$" >/dev/null; then
    kill "$pid"; echo "check-package: main window shown without data files" >&2; exit 1
  fi
  xdotool windowfocus --sync "$dialog" 2>/dev/null
  xdotool key Return 2>/dev/null
  for _ in $(seq 80); do kill -0 "$pid" 2>/dev/null || break; sleep 0.25; done
  if kill -0 "$pid" 2>/dev/null; then
    kill "$pid"; echo "check-package: still running after its error dialog was dismissed" >&2; exit 1
  fi
  wait "$pid"; status=$?
  [ "$status" -ne 0 ] || { echo "check-package: exit code 0 without data files" >&2; exit 1; }
  echo "without data files: error dialog, then exit code $status"
' || fail "the start on a virtual X server failed"
if grep -Ei 'cannot|error' "$log" | grep -v 'Cannot read the data file' >&2; then
  fail "the program reported errors on stderr"
fi

echo "check-package: all checks passed for $deb"
