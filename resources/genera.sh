#!/usr/bin/env bash
# Redraws the committed pictures, pointers and sounds of this folder.
# Usage: resources/genera.sh [build folder]   (default: build)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build=${1:-$root/build}
cmake -S "$root" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target tarvelo_artwork
QT_QPA_PLATFORM=offscreen "$build/resources/tarvelo_artwork" "$here"
