#!/usr/bin/env bash
# Installs every package the build and the tests need on Debian 12, idempotently:
# quiet and quick when nothing is missing. Node.js and npm are not installed here
# (Debian 12's nodejs is too old); they must already be on the PATH.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
. "$raiz/ferramentas/progresso.sh"

PACOTES=(
  build-essential cmake ninja-build pkg-config git python3
  libgtest-dev libgmock-dev libbenchmark-dev
  libssl-dev libicu-dev nlohmann-json3-dev libbrotli-dev brotli libgdk-pixbuf-2.0-dev
  util-linux strace libcap2-bin
  chromium fonts-noto-cjk
  libgtk-3-dev libwebkit2gtk-4.1-dev xvfb xauth openbox x11-utils xdotool
)

faltando=()
for p in "${PACOTES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    faltando+=("$p")
  fi
done

if ((${#faltando[@]})); then
  echo "Missing Debian packages: ${faltando[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  echo "Updating the package lists (apt-get update)..."
  $SUDO apt-get update -qq
  echo "Installing the packages (apt-get install)..."
  # apt-get's status lines on its standard output are the progress; the rest of
  # what it prints there is dropped, its errors still reach the terminal.
  $SUDO apt-get install -y -qq --no-install-recommends -o APT::Status-Fd=1 "${faltando[@]}" | progresso_apt
fi

# The interface is built and tested with Node.js 20.19 or later (22.12 or later
# on the 22 line) and npm.
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  echo "The interface needs Node.js (20.19 or later) and npm, and they are not on the PATH." >&2
  echo "Install them from nodejs.org or your usual Node.js source; Debian 12's nodejs is too old." >&2
  exit 1
fi
if ! node -e '
  const [a, b] = process.versions.node.split(".").map(Number);
  process.exit((a === 20 && b >= 19) || (a === 22 && b >= 12) || a >= 23 ? 0 : 1);'; then
  echo "Node.js $(node --version) is too old for the interface: it needs 20.19 or later (22.12 or later on 22)." >&2
  exit 1
fi

# npm ci only when the lockfile changed since the last install here.
ui="$raiz/ui"
marca="$ui/node_modules/.kestrune-lock"
hash="$(sha256sum "$ui/package-lock.json" | cut -d' ' -f1)"
if [ "$(cat "$marca" 2>/dev/null)" != "$hash" ]; then
  echo "Installing the interface's npm packages (npm ci)..."
  (cd "$ui" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
  echo "$hash" >"$marca"
fi
