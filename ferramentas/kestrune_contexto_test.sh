#!/usr/bin/env bash
# kestrune-contexto's commands, whose options scripts rely on, over the test
# fixture dist folder. Arguments: the tool, the fixture folder.
set -euo pipefail
ferramenta="$1"
dist="$2"
falhas=0

confere() {  # description, expected, actual
  if [ "$2" != "$3" ]; then
    printf 'FAIL %s\n  expected: %s\n  actual:   %s\n' "$1" "$2" "$3" >&2
    falhas=$((falhas + 1))
  fi
}

confere "acl refused" "Command plugin:window|maximize not allowed by ACL" \
  "$("$ferramenta" acl 'plugin:window|maximize')"
confere "acl allowed" "permitido" "$("$ferramenta" acl 'plugin:window|start_dragging')"
confere "acl other window" "Command plugin:window|close not allowed by ACL" \
  "$("$ferramenta" acl 'plugin:window|close' --janela Main)"
confere "acl own command" "despachante" "$("$ferramenta" acl exames)"
confere "acl remote page" "Command exames not allowed by ACL" "$("$ferramenta" acl exames --remota)"

sha256() {
  python3 -c 'import base64, hashlib, sys
print(base64.b64encode(hashlib.sha256(open(sys.argv[1], "rb").read()).digest()).decode())' "$1"
}
hash_js="'sha256-$(sha256 "$dist/assets/index-AbCdEf12.js")'"
hash_janela="'sha256-$(sha256 "$dist/assets/window-Kl78Mn90.js")'"
confere "servir" "/index.html
text/html; charset=utf-8
default-src 'self'; img-src 'self' data:; style-src 'self' 'unsafe-inline'; font-src 'self' data:; script-src 'self' $hash_janela $hash_js" \
  "$("$ferramenta" --dist "$dist" servir /nada)"
confere "servir script" "/assets/index-AbCdEf12.js
text/javascript" "$("$ferramenta" --dist "$dist" servir '/assets/index-AbCdEf12.js?v=1')"

confere "listar keys" "/assets/index-AbCdEf12.js /assets/index-Gh34Ij56.css /assets/inter-Op12Qr34.woff2 /assets/window-Kl78Mn90.js /index.html /pagina.html" \
  "$("$ferramenta" --dist "$dist" listar | cut -f1 | tr '\n' ' ' | sed 's/ $//')"
confere "listar sizes" "$(stat -c %s "$dist/index.html")" \
  "$("$ferramenta" --dist "$dist" listar | awk -F'\t' '$1 == "/index.html" { print $3 }')"

if ! "$ferramenta" --dist "$dist" extrair --bruto /assets/index-AbCdEf12.js | brotli -dc |
  cmp -s - "$dist/assets/index-AbCdEf12.js"; then
  echo "FAIL extrair --bruto does not decompress to the file" >&2
  falhas=$((falhas + 1))
fi
if ! "$ferramenta" --dist "$dist" extrair /assets/inter-Op12Qr34.woff2 |
  cmp -s - "$dist/assets/inter-Op12Qr34.woff2"; then
  echo "FAIL extrair differs from the file" >&2
  falhas=$((falhas + 1))
fi
set +e
"$ferramenta" --dist "$dist" extrair /nada >/dev/null
confere "extrair absent" 1 "$?"
"$ferramenta" listar >/dev/null 2>&1
confere "asset command without --dist" 2 "$?"
set -e

exit $((falhas > 0))
