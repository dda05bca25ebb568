#!/usr/bin/env bash
# Retakes the README's pictures of the match screens (docs/round_results.jpg, docs/live_match.jpg)
# from the built program over the sample world, under a virtual display.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -x build/bin/kelvora ] || ./scripts/build.sh
out="$(pwd)/docs"
# A home of its own: the program's user folder is made there, away from the developer's.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
HOME="$home" timeout 300 xvfb-run -a -s '-screen 0 1280x800x24' build/bin/kelvora -screenshots "$out"
echo "written: $out/round_results.jpg $out/live_match.jpg"
