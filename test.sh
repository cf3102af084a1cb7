#!/usr/bin/env bash
# Builds the program and runs the whole test suite. Exit code 0 only when
# every test passed.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
cmake --preset dev
cmake --build --preset dev
ctest --preset dev --output-on-failure -j "$(nproc)"
