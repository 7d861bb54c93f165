#!/usr/bin/env bash
# Configures (once) and builds everything into build/. Quiet unless the build fails.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
"$raiz/ferramentas/dependencias.sh"
registro="$raiz/build/compilacao.log"
mkdir -p "$raiz/build"
echo "Building Kestrune (log: build/compilacao.log)..."
if ! {
  [ -f "$raiz/build/build.ninja" ] ||
    cmake -S "$raiz" -B "$raiz/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build "$raiz/build" -- -j"$(nproc)"
} >"$registro" 2>&1; then
  cat "$registro" >&2
  echo "The build failed." >&2
  exit 1
fi
