#!/usr/bin/env bash
# Builds what is missing, then runs every test.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
"$ROOT/scripts/setup.sh"

ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$(nproc)"
