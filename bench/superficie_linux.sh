#!/usr/bin/env bash
# Surface-test throughput on a real Linux block device, against dd.
#
# Makes a 2 GiB loop device, then reads it whole, in turns, with
#   dd if=<dev> of=/dev/null bs=1M iflag=direct
#   kestrune-motor superficie --caminho <dev> --modo completo
# and prints the throughput of each (best of the rounds), their ratio (target:
# at least 0.95) and the time of a quick test. Needs root (losetup).
#
# usage: bench/superficie_linux.sh [path/to/kestrune-motor]   (default: build/kestrune-motor)
# env:   RODADAS (rounds, default 7), PASTA (where the backing file goes, default $TMPDIR or /tmp),
#        DIRECT_IO (on|off, default off), USUARIO (an existing user without rights to the
#        device: the surface test then runs as that user, beside a copy of kestrune-leitor
#        given its capabilities, and reads through the descriptor the helper hands over;
#        the loop device's node is lent to that user, as the helper requires)
#
# With direct-io off the loop device reads its file through the page cache: after
# the warm-up both readers run against the same memory-speed device, so the ratio
# shows the test's own cost per block rather than the moods of the disk under the
# file. DIRECT_IO=on measures that disk instead, and needs more rounds to settle.
# Other load on the machine shows as scatter between rounds: the best round of
# each reader is compared, and the load average is printed with the figures.
set -euo pipefail

raiz="$(cd "$(dirname "$0")/.." && pwd)"
motor="${1:-$raiz/build/kestrune-motor}"
rodadas="${RODADAS:-7}"
pasta="${PASTA:-${TMPDIR:-/tmp}}"
direct_io="${DIRECT_IO:-off}"
tamanho_mib=2048

[ -x "$motor" ] || { echo "no kestrune-motor at $motor (build it first)" >&2; exit 2; }
[ "$(id -u)" -eq 0 ] || { echo "needs root to create a loop device" >&2; exit 2; }

arquivo="$(mktemp "$pasta/kestrune-bench-XXXXXX")"
laco=""
no_antes=""
programas=""
limpar() {
  # Loop device nodes outlive the device: the next one attached there gets its node as it was.
  if [ -n "$no_antes" ]; then chown "${no_antes% *}" "$laco" && chmod "${no_antes#* }" "$laco"; fi
  if [ -n "$laco" ]; then losetup -d "$laco" || true; fi
  rm -f "$arquivo"
  if [ -n "$programas" ]; then rm -rf "$programas"; fi
}
trap limpar EXIT

# As another user: copies of the tool and the helper, the helper given its capabilities.
como=()
if [ -n "${USUARIO:-}" ]; then
  programas="$(mktemp -d "$pasta/kestrune-bench-programas-XXXXXX")"
  chmod 755 "$programas"
  cp "$motor" "$(dirname "$motor")/kestrune-leitor" "$programas/"
  setcap cap_sys_rawio,cap_sys_admin,cap_dac_read_search+ep "$programas/kestrune-leitor"
  motor="$programas/kestrune-motor"
  como=(setpriv --reuid="$USUARIO" --regid="$USUARIO" --clear-groups)
  echo "surface test as $USUARIO, through kestrune-leitor"
fi

# Written for real, so that every read reaches the file's blocks (a sparse file
# would answer from holes without any I/O).
dd if=/dev/zero of="$arquivo" bs=1M count="$tamanho_mib" conv=fsync status=none
laco="$(losetup --find --show --direct-io="$direct_io" "$arquivo")"
# The helper opens a loop device for a user only when that user could open its node.
if [ -n "${USUARIO:-}" ]; then
  no_antes="$(stat -c '%u:%g %a' "$laco")"
  chown "$USUARIO" "$laco"
fi
echo "device: $laco (${tamanho_mib} MiB, direct-io $direct_io, backing file in $pasta)"

# MB/s of one dd pass, from its own byte count and time.
mbps_dd() {
  dd if="$laco" of=/dev/null bs=1M iflag=direct 2>&1 |
    awk '/bytes/ && /copied/ { for (i = 1; i <= NF; i++) if ($i ~ /^s,?$/) t = $(i - 1); b = $1 }
         END { printf "%.1f", b / t / 1e6 }'
}

# A field of the surface test's JSON result.
campo() { sed -E "s/.*\"$1\":([0-9.eE+-]+).*/\1/" <<<"$2"; }

mbps_superficie() {
  local r
  r="$("${como[@]}" "$motor" superficie --caminho "$laco" --modo completo)"
  [ "$(campo erros "$r")" = 0 ] || { echo "surface test found errors: $r" >&2; exit 1; }
  awk -v b="$(campo lidos "$r")" -v s="$(campo segundos "$r")" 'BEGIN { printf "%.1f", b / s / 1e6 }'
}

melhor() { tr ' ' '\n' | sort -g | tail -1; }

mbps_dd >/dev/null  # warm-up: the first pass pays for the file system's metadata
dds=() sups=()
for ((i = 1; i <= rodadas; i++)); do
  dds+=("$(mbps_dd)")
  sups+=("$(mbps_superficie)")
  echo "round $i: dd ${dds[-1]} MB/s, complete surface test ${sups[-1]} MB/s"
done
dd_melhor="$(melhor <<<"${dds[*]}")"
sup_melhor="$(melhor <<<"${sups[*]}")"

rapido="$("${como[@]}" "$motor" superficie --caminho "$laco" --modo rapido)"

echo "load average:               $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
echo "dd (bs=1M, iflag=direct):   $dd_melhor MB/s"
echo "complete surface test:      $sup_melhor MB/s"
awk -v s="$sup_melhor" -v d="$dd_melhor" \
  'BEGIN { r = s / d; printf "throughput ratio:           %.3f (target >= 0.95: %s)\n", r, (r >= 0.95 ? "met" : "NOT met") }'
echo "quick test (1000 blocks):   $(campo segundos "$rapido") s, $(campo blocos "$rapido") blocks"
