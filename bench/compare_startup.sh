#!/usr/bin/env bash
# The editor's start-up against a bare Qt main window: both started the same way, with an icon
# named on the command line, on a private Xvfb display, in interleaved pairs; prints the median
# milliseconds until each one's first window is mapped, and their ratio.
#
#   bench/compare_startup.sh [BIN_DIR] [PAIRS]      (defaults: build/bin, 7)
set -euo pipefail
cd "$(dirname "$0")/.."
bin=$(realpath "${1:-build/bin}")
pairs=${2:-7}
scratch=$(mktemp -d)
xvfb_pid=
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT

"$bin/tessaline-icon" build "$scratch/icon.ico" resources/icons/tessaline-icon-editor.png > /dev/null
mkdir -m 700 "$scratch/runtime"
export XDG_RUNTIME_DIR="$scratch/runtime" XDG_CONFIG_HOME="$scratch/config"

display=
for n in $(seq 90 140); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free display" >&2; exit 1; }
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp -noreset > /dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY="$display" QT_QPA_PLATFORM=xcb
for _ in $(seq 50); do
  kill -0 "$xvfb_pid" 2>/dev/null || { echo "Xvfb did not start on $display" >&2; exit 1; }
  [ -e "/tmp/.X11-unix/X${display#:}" ] && xdpyinfo > /dev/null 2>&1 && break
  sleep 0.1
done

# One start of each first, so both meet warm caches.
"$bin/first_window" "$bin/bare_qt_window" "$scratch/icon.ico" > /dev/null
"$bin/first_window" "$bin/tessaline-icon-editor" "$scratch/icon.ico" > /dev/null
bare=() editor=() bare_cpu=() editor_cpu=()
for _ in $(seq "$pairs"); do
  read -r wall cpu < <("$bin/first_window" "$bin/bare_qt_window" "$scratch/icon.ico")
  bare+=("$wall") bare_cpu+=("$cpu")
  read -r wall cpu < <("$bin/first_window" "$bin/tessaline-icon-editor" "$scratch/icon.ico")
  editor+=("$wall") editor_cpu+=("$cpu")
done
median() { printf '%s\n' "$@" | sort -g | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
b=$(median "${bare[@]}") e=$(median "${editor[@]}")
bc=$(median "${bare_cpu[@]}") ec=$(median "${editor_cpu[@]}")
echo "bare Qt window: ${bare[*]} ms (median $b; CPU of its main thread by then $bc)"
echo "editor with an icon: ${editor[*]} ms (median $e; CPU $ec)"
awk -v e="$e" -v b="$b" -v ec="$ec" -v bc="$bc" \
  'BEGIN {printf "the editor takes %.2f times the bare window (%.2f times its CPU)\n", e / b, ec / bc}'
