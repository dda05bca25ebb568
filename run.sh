#!/usr/bin/env bash
# Installs what is missing, builds, generates the sample world and starts the game.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found. To run the game without a screen, start it under a virtual one:" >&2
  echo "  xvfb-run -s '-screen 0 1280x800x24' ./run.sh" >&2
  exit 1
fi
exec ./build/bin/kelvora "$@"
