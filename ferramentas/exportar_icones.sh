#!/usr/bin/env bash
# Re-exports every raster image of the product mark from its master,
# settings/icones/marca.svg: the seven square window icons and the interface
# logo (367 x 294, the mark centred on a transparent canvas).
# Needs rsvg-convert (Debian package librsvg2-bin) and ImageMagick's convert.
# The PNGs are committed, so the build itself needs neither.
set -euo pipefail

raiz="$(cd "$(dirname "$0")/.." && pwd)"
pasta="$raiz/settings/icones"
mestre="$pasta/marca.svg"

for lado in 16 24 32 48 64 128 256; do
  rsvg-convert -w "$lado" -h "$lado" "$mestre" -o "$pasta/kestrune-$lado.png"
done

rsvg-convert -w 294 -h 294 "$mestre" |
  convert - -background none -gravity center -extent 367x294 \
    -define png:exclude-chunks=date,time PNG32:"$pasta/logo.png"

echo "exported to $pasta"
