#!/usr/bin/env bash
# Installs every package the build and the tests need on Debian 12, idempotently:
# quiet and quick when nothing is missing.
set -euo pipefail

PACOTES=(
  build-essential cmake ninja-build pkg-config git python3
  libgtest-dev libgmock-dev libbenchmark-dev
  libssl-dev libicu-dev nlohmann-json3-dev libbrotli-dev brotli libgdk-pixbuf-2.0-dev
  util-linux strace libcap2-bin
)

faltando=()
for p in "${PACOTES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    faltando+=("$p")
  fi
done

if ((${#faltando[@]})); then
  echo "Installing: ${faltando[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${faltando[@]}" >/dev/null
fi
