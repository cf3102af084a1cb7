#!/usr/bin/env bash
# Builds the figures' driver and compares its pI, charge, extinction, GRAVY
# and Tm with Biopython's and EMBOSS iep's on random molecules.
# Usage: bench/compare_properties.sh [COUNT] [SEED]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh libbenchmark-dev python3-biopython emboss
cmake --preset bench >/dev/null
cmake --build --preset bench --target properties_driver >/dev/null
/usr/bin/python3 bench/compare_properties.py build/bench/bench/properties_driver "$@"
