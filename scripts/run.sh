#!/usr/bin/env bash
# Installs what is missing, builds, and starts the editor (with an optional .ico file).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no display; start one (for example Xvfb :1 & DISPLAY=:1 scripts/run.sh)" >&2
  exit 1
fi
exec build/bin/tessaline-icon-editor "$@"
