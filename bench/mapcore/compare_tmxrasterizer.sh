#!/usr/bin/env bash
# Times a whole-level render at 32 pixels, eight filled layers, with vellmap-cli and with
# Tiled's tmxrasterizer (Debian package tiled) on the same map. Both write a PNG.
# Usage: bench/mapcore/compare_tmxrasterizer.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/make_render_comparison" "$work"
command -v tmxrasterizer >/dev/null || { echo "tmxrasterizer is not installed (apt-get install tiled)"; exit 1; }
export QT_QPA_PLATFORM=offscreen
time_of() { /usr/bin/time -f "%e s wall, %U s user, %S s system" "$@" 2>&1 >/dev/null | tail -1; }
for run in 1 2 3; do
  echo "vellmap-cli render: $(time_of "$build/bin/vellmap-cli" render "$work/compare.map" --tileset "$work/compare.vtl" -o "$work/vellmark.png")"
  echo "tmxrasterizer:      $(time_of tmxrasterizer "$work/compare.tmx" "$work/tiled.png")"
done
