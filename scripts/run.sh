#!/usr/bin/env bash
# Installs what is missing, builds, and starts the editor (with an optional .ico file).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
if [ -x build/bin/tessaline-icon-editor ]; then
  exec build/bin/tessaline-icon-editor "$@"
fi
if [ $# -ge 1 ]; then
  exec build/bin/tessaline-icon info "$1"
fi
exec build/bin/tessaline-icon --help
