# shellcheck shell=bash
# Sourced by the set-up scripts: how a long step shows its progress. On a terminal
# the step's latest progress stays on one line that is rewritten in place and
# cleared when the step ends; anywhere else (CI, a file) nothing is added, so logs
# keep to the plain lines that name each step.

# Whether standard output is a terminal that can rewrite a line.
em_terminal() {
  [ -t 1 ] && [ "${TERM:-dumb}" != dumb ]
}

# Reads progress texts, one a line, and on a terminal shows each in place of the
# one before, cut to the terminal's width; elsewhere reads them and shows nothing.
linha_viva() {
  if ! em_terminal; then
    cat >/dev/null
    return 0
  fi
  local largura linha
  largura="$(tput cols 2>/dev/null || echo 80)"
  while IFS= read -r linha; do
    printf '\r\033[K%s' "${linha:0:largura-1}"
  done
  printf '\r\033[K'
}

# The build's output on standard input: its "[n/N] step" lines become the progress.
progresso_ninja() {
  local linha
  while IFS= read -r linha; do
    if [[ $linha =~ ^\[[0-9]+/[0-9]+\] ]]; then printf '%s\n' "$linha"; fi
  done | linha_viva
}

# apt-get's status lines (APT::Status-Fd) on standard input: the download and
# install progress as "apt-get install: 42% Installing libfoo".
progresso_apt() {
  local tipo pct texto
  while IFS=: read -r tipo _ pct texto; do
    case $tipo in
      dlstatus | pmstatus) printf 'apt-get install: %s%% %s\n' "${pct%%.*}" "$texto" ;;
    esac
  done | linha_viva
}
