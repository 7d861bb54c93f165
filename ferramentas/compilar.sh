#!/usr/bin/env bash
# Configures (once) and builds everything into build/. The output goes to
# build/compilacao.log and is shown only when a step fails; on a terminal the
# build's "[n/N] step" stays on one line that updates as it goes.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
. "$raiz/ferramentas/progresso.sh"
"$raiz/ferramentas/dependencias.sh"
registro="$raiz/build/compilacao.log"
mkdir -p "$raiz/build"
: >"$registro"

falhou() {
  cat "$registro" >&2
  echo "The build failed." >&2
  exit 1
}

if [ ! -f "$raiz/build/build.ninja" ]; then
  echo "Configuring the build (cmake, log: build/compilacao.log)..."
  cmake -S "$raiz" -B "$raiz/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >>"$registro" 2>&1 || falhou
fi
echo "Building Kestrune (log: build/compilacao.log)..."
cmake --build "$raiz/build" -- -j"$(nproc)" 2>&1 | tee -a "$registro" | progresso_ninja || falhou
