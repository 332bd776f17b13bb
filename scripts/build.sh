#!/usr/bin/env bash
# Builds everything, installs the bundle into ~/.vst3 and plays four bars through the headless host.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
"$ROOT/scripts/setup.sh"

BUNDLE="$BUILD_DIR/Tarvelin_artefacts/Release/VST3/Tarvelin.vst3"
mkdir -p "$HOME/.vst3"
rm -rf "$HOME/.vst3/Tarvelin.vst3"
cp -r "$BUNDLE" "$HOME/.vst3/"
echo "Installed $HOME/.vst3/Tarvelin.vst3"

echo "Four bars at 120 bpm (sample, event, channel, note, value):"
"$BUILD_DIR/tarvelin-host" play "$HOME/.vst3/Tarvelin.vst3" --bars 4
