#!/usr/bin/env bash
# Installs the Debian packages the build needs, when they are missing.
# Usage: scripts/install-deps.sh [extra-package ...]
set -euo pipefail

# The widget tests measure text in the fonts of a stock Debian desktop.
packages=(cmake ninja-build g++ qt6-base-dev libgl-dev libgtest-dev libgmock-dev libcli11-dev libisal-dev zlib1g-dev
  libisospec++-dev libbz2-dev liblzma-dev libzstd-dev qt6-svg-dev
  fonts-dejavu-core "$@")
missing_packages() {
  local package
  for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      echo "$package"
    fi
  done
}
mapfile -t missing < <(missing_packages)
[ ${#missing[@]} -eq 0 ] && exit 0

# Scripts that run side by side (.ci/run) may each find something missing;
# apt takes one at a time, so they queue here and look again once it is
# their turn.
exec 9>"${TMPDIR:-/tmp}/ponderon-install-deps.lock"
flock 9
mapfile -t missing < <(missing_packages)
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
