#!/usr/bin/env bash
# Builds the program and opens its window: on this computer's own disks, or with
# --demo on the demo machine. Without a display it says so and prints the scan
# of the same disks from the engine's command-line tool instead.
set -euo pipefail
raiz="$(cd "$(dirname "$0")" && pwd)"
"$raiz/ferramentas/compilar.sh"
if [ "${1:-}" = "--demo" ]; then
  shift
  export KESTRUNE_MAQUINA="$raiz/exemplos/maquina-demo.json"
fi
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "No display to open the window on: showing the scan from kestrune-motor examinar instead."
  exec "$raiz/build/kestrune-motor" examinar
fi
exec "$raiz/build/kestrune" "$@"
