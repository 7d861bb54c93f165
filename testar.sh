#!/usr/bin/env bash
# Builds everything and runs every test. Exits non-zero on any failure.
set -euo pipefail
raiz="$(cd "$(dirname "$0")" && pwd)"
"$raiz/ferramentas/compilar.sh"
(cd "$raiz/build" && ctest --output-on-failure -j"$(nproc)")

cd "$raiz/ui"
npm test
# The browser tests build the interface first; they run once there are some.
if find e2e -type f -name '*test*' 2>/dev/null | grep -q .; then
  npm run e2e
fi
