#!/usr/bin/env bash
# Builds everything and runs every test. Exits non-zero on any failure.
set -euo pipefail
raiz="$(cd "$(dirname "$0")" && pwd)"
"$raiz/ferramentas/compilar.sh"
echo "Running the engine and command-layer tests (ctest)..."
(cd "$raiz/build" && ctest --output-on-failure -j"$(nproc)")

cd "$raiz/ui"
echo "Running the interface tests (npm test)..."
npm test
# The browser tests build the interface first; they run once there are some.
if find e2e -type f -name '*test*' 2>/dev/null | grep -q .; then
  echo "Running the browser tests (npm run e2e)..."
  npm run e2e
fi
