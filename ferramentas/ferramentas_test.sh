#!/usr/bin/env bash
# kestrune-motor's and kestrune-cmd's answers to how they are called: the exit
# code and the first line they print (and, for a scan that could not record,
# what it says), on a test machine, in the C locale.
# Arguments: kestrune-motor, kestrune-cmd, the test fixture folder.
set -uo pipefail
motor="$1"
cmd="$2"
export KESTRUNE_MAQUINA="$3/maquinas/saudavel.json"
unset KESTRUNE_IDIOMA LANGUAGE LC_ALL LC_MESSAGES
export LANG=C.UTF-8
dados="$(mktemp -d)"
trap 'rm -rf "$dados"' EXIT
falhas=0

# description, expected exit code, expected first line, then the command.
confere() {
  local descricao="$1" codigo="$2" linha="$3"
  shift 3
  local saida real
  saida="$("$@" 2>&1 </dev/null)"
  real=$?
  saida="${saida%%$'\n'*}"
  if [ "$real" != "$codigo" ] || [ "$saida" != "$linha" ]; then
    printf 'FAIL %s\n  expected: %s %s\n  actual:   %s %s\n' "$descricao" "$codigo" "$linha" \
      "$real" "$saida" >&2
    falhas=$((falhas + 1))
  fi
}

uso_cmd='usage: kestrune-cmd <command> [json]  runs one command, prints "ok|err <json>"'
confere "cmd --help" 0 "$uso_cmd" "$cmd" --help
confere "cmd -h" 0 "$uso_cmd" "$cmd" -h
confere "cmd without a command" 2 "$uso_cmd" "$cmd"
confere "cmd with too many arguments" 2 "$uso_cmd" "$cmd" versao '{}' '{}'
confere "cmd - with an argument" 2 "$uso_cmd" "$cmd" - '{}'
confere "cmd arguments not JSON" 2 "kestrune-cmd: the arguments are not JSON" "$cmd" versao '{'
confere "cmd unknown command" 1 'err "Command Sobre not found"' "$cmd" Sobre

confere "motor --help" 0 "kestrune-motor: runs Kestrune engine operations and prints JSON." \
  "$motor" --help
confere "motor unknown subcommand" 2 "kestrune-motor: unknown subcommand 'nada' (see --help)" \
  "$motor" nada

sem_disco="kestrune-motor: no disk 99 on this machine"
confere "ler, no such disk" 1 "$sem_disco" "$motor" ler 99
confere "superficie, no such disk" 1 "$sem_disco" "$motor" superficie 99 --modo rapido
confere "relatorio, no such disk" 1 "$sem_disco" "$motor" relatorio 99 --dados "$dados"

sobra="kestrune-motor: unexpected argument 'x' (see --help)"
confere "discos x" 2 "$sobra" "$motor" discos x
confere "examinar x" 2 "$sobra" "$motor" examinar --dados "$dados" x
confere "historico x" 2 "$sobra" "$motor" historico id x --dados "$dados"
confere "idioma x" 2 "$sobra" "$motor" idioma en x
confere "ler x" 2 "$sobra" "$motor" ler 0 x
confere "relatorio x" 2 "$sobra" "$motor" relatorio 0 x --dados "$dados"
confere "superficie x" 2 "$sobra" "$motor" superficie 0 x --modo rapido
confere "superficie --caminho x" 2 "$sobra" "$motor" superficie --caminho /dev/null x --modo rapido
confere "versao x" 2 "$sobra" "$motor" versao x

# examinar --gravar: a reading not recorded is said on standard error, one line per disk, and
# the exit code is 1; every record is still printed, each saying why. A file where the data
# folder should be keeps anything from being made there.
: >"$dados/arquivo"
saida="$("$motor" examinar --gravar --dados "$dados/arquivo" 2>"$dados/erros")"
real=$?
nao_gravou="The system cannot find the path specified. (os error 3)"
esperado="kestrune-motor: the reading of disk 0 (ST2000DM008-2FR102) was not recorded: $nao_gravou
kestrune-motor: the reading of disk 1 (Brisca NV3 1TB) was not recorded: $nao_gravou"
erros="$(cat "$dados/erros")"
contagem="$(grep -o '"erro_ao_gravar":"[^"]*"' <<<"$saida" | sort | uniq -c | sed 's/^ *//')"
if [ "$real" != 1 ] || [ "$erros" != "$esperado" ] || [ "$contagem" != "2 \"erro_ao_gravar\":\"$nao_gravou\"" ]; then
  printf 'FAIL examinar --gravar, not recorded\n  exit %s\n  stderr: %s\n  stdout: %s\n' "$real" \
    "$erros" "$saida" >&2
  falhas=$((falhas + 1))
fi
saida="$("$motor" examinar --gravar --dados "$dados/gravados" 2>"$dados/erros")"
real=$?
if [ "$real" != 0 ] || [ -s "$dados/erros" ] || grep -q erro_ao_gravar <<<"$saida"; then
  printf 'FAIL examinar --gravar, recorded\n  exit %s\n  stderr: %s\n' "$real" "$(cat "$dados/erros")" >&2
  falhas=$((falhas + 1))
fi

exit $((falhas > 0))
