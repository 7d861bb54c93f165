#!/usr/bin/env bash
# Builds the program and runs it. Until the window exists this runs the engine's
# command-line tool on the demo machine (or on this machine's disks with --real).
set -euo pipefail
raiz="$(cd "$(dirname "$0")" && pwd)"
"$raiz/ferramentas/compilar.sh"
if [ "${1:-}" = "--real" ]; then
  shift
  exec "$raiz/build/kestrune-motor" "${@:-examinar}"
fi
export KESTRUNE_MAQUINA="${KESTRUNE_MAQUINA:-$raiz/exemplos/maquina-demo.json}"
if [ -f "$KESTRUNE_MAQUINA" ] && [ $# -eq 0 ]; then
  exec "$raiz/build/kestrune-motor" examinar
fi
exec "$raiz/build/kestrune-motor" "${@:---help}"
