#!/usr/bin/env bash
# Builds the program (Release) and starts it with share/ as working directory.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target ponderon

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" = "" ]; then
  echo "No display found: run it under a virtual X server with 'xvfb-run ./run.sh' (package xvfb)." >&2
  exit 2
fi

cd share
exec ../build/release/src/app/ponderon "$@"
