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
packaging_packages=(dpkg-dev desktop-file-utils appstream file)
scripts/install-deps.sh "${packaging_packages[@]}"

echo "== configure and build (Release, prefix /usr) in $build_dir"
cmake -S "$source_dir" -B "$build_dir" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DPONDERON_BUILD_TESTS=OFF >/dev/null
cmake --build "$build_dir" --target ponderon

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
  ./usr/share/ponderon/elements.txt
  ./usr/share/ponderon/dna.txt
  ./usr/share/ponderon/rna.txt
  ./usr/share/ponderon/aa.txt
  ./usr/share/ponderon/help.txt
  ./usr/share/ponderon/oligo.txt
  ./usr/share/ponderon/README.md
  ./usr/share/applications/$app_id.desktop
  ./usr/share/metainfo/$app_id.metainfo.xml
  ./usr/share/icons/hicolor/scalable/apps/$app_id.svg
  ./usr/share/icons/hicolor/48x48/apps/$app_id.png
  ./usr/share/icons/hicolor/256x256/apps/$app_id.png
  ./usr/share/doc/ponderon/copyright
)
for path in "${expected[@]}"; do
  awk '{print $NF}' <<<"$contents" | grep -qxF "$path" || fail "package lacks $path"
done
for field in Package:ponderon Section:science "Maintainer:Ponderon developers <ponderon@example.org>"; do
  name=${field%%:*}
  value=${field#*:}
  [ "$(dpkg-deb --field "$deb" "$name")" = "$value" ] || fail "control field $name is not '$value'"
done
depends=$(dpkg-deb --field "$deb" Depends)
grep -q 'libqt6widgets6' <<<"$depends" || fail "Depends lacks the Qt libraries (shlibdeps): '$depends'"

root=$(mktemp -d)
program_pid=
cleanup() {
  if [ -n "$program_pid" ]; then kill "$program_pid" 2>/dev/null || true; fi
  rm -rf "$root"
}
trap cleanup EXIT
dpkg -x "$deb" "$root"
data_dir=$root/usr/share/ponderon

echo "== desktop entry and metainfo"
desktop=$root/usr/share/applications/$app_id.desktop
desktop-file-validate "$desktop"
grep -qxF "Path=/usr/share/ponderon" "$desktop" || fail "desktop entry does not start the program in /usr/share/ponderon"
grep -qxF "Exec=ponderon" "$desktop" || fail "desktop entry does not run ponderon"
grep -qxF "Icon=$app_id" "$desktop" || fail "desktop entry has not the icon $app_id"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml"
file "$root/usr/share/icons/hicolor/48x48/apps/$app_id.png" | grep -q '48 x 48' || fail "48 px icon is not 48 x 48"
file "$root/usr/share/icons/hicolor/256x256/apps/$app_id.png" | grep -q '256 x 256' || fail "256 px icon is not 256 x 256"

echo "== start the unpacked program in $data_dir"
log=$root/stderr.log
(cd "$data_dir" && exec env QT_QPA_PLATFORM=offscreen "$root/usr/bin/ponderon" 2>"$log") &
program_pid=$!
sleep 3
if ! kill -0 "$program_pid" 2>/dev/null; then
  status=0
  wait "$program_pid" || status=$?
  program_pid=
  cat "$log" >&2
  fail "the program ended within 3 s (exit code $status)"
fi
kill "$program_pid"
wait "$program_pid" 2>/dev/null || true
program_pid=
if grep -Ei 'cannot|error' "$log" >&2; then
  fail "the program reported errors on stderr"
fi
# A missing data file shows a modal error dialog, which under the offscreen
# platform cannot be dismissed, so a start from an empty folder is not checked
# here.

echo "check-package: all checks passed for $deb"
