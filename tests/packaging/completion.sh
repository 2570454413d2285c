#!/usr/bin/env bash
# The bash completion of sigfis offers every command and every --option the
# built "sigfis --help" prints, every annex model code with that model's own
# options, and folders for --pasta. Usage: completion.sh SIGFIS sigfis.bash-completion
set -euo pipefail
sigfis=$1 script=$(realpath "$2")

help="$(QT_QPA_PLATFORM=offscreen "$sigfis" --help)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/saida" && touch "$work/saida.txt"
cd "$work"

# The words offered for a command line whose last word is being typed, as
# bash gives them to the completion (without bash-completion's helpers).
source "$script"
offered() {
  (
    set +euo pipefail
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    _sigfis
    printf '%s\n' "${COMPREPLY[@]}"
  )
}

failed=0
expect() { # word context... : the word is offered in that context
  local word=$1
  shift
  grep -qxF -- "$word" <<<"$(offered "$@")" || {
    echo "not offered: $word after: ${*:1:$#-1}"
    failed=1
  }
}

commands="$(sed -n '/^Comandos:/,/^$/p' <<<"$help" | grep -oE '^  [a-z][a-z-]+' | tr -d ' ')"
[ -n "$commands" ] || { echo "no command found in sigfis --help"; exit 1; }
first="$(offered sigfis "")"
for c in $commands; do
  grep -qxF -- "$c" <<<"$first" || { echo "not offered: command $c"; failed=1; }
done

# Every option of the help is offered in the context of some command.
contexts=("sigfis --")
for c in $commands; do contexts+=("sigfis $c --"); done
models="$(sed -n '/^Modelos de anexo/,$p' <<<"$help" | grep -oE '^  [0-9A-Z]+' | tr -d ' ')"
for m in $models; do contexts+=("sigfis anexo $m --"); done
all=""
for context in "${contexts[@]}"; do
  read -ra words <<<"$context"
  all+="$(offered "${words[@]}")"$'\n'
done
# ("--opcao=valor" is the help's way of writing any option.)
for option in $(grep -oE -- '--[a-z][a-z0-9-]*(=valor)?' <<<"$help" | grep -v '=valor$' | sort -u); do
  grep -qxF -- "$option" <<<"$all" || { echo "no command offers $option"; failed=1; }
done

# Each model code after "anexo", and each model's own options after it.
codes="$(offered sigfis anexo "")"
for m in $models; do
  grep -qxF -- "$m" <<<"$codes" || { echo "not offered: model $m after: sigfis anexo"; failed=1; }
  own="$(offered sigfis anexo "$m" --)"
  for option in $(sed -n "/^Modelos de anexo/,\$p" <<<"$help" |
    awk -v m="$m" '/^  [^ ]/ { on = ($1 == m) } on && /^      --/ { print $1 }'); do
    grep -qxF -- "$option" <<<"$own" || {
      echo "not offered: $option after: sigfis anexo $m"
      failed=1
    }
  done
done

# Folders, not files, for --pasta, also written --pasta=... (split at "=" by
# bash, or kept as one word)
expect saida sigfis gerar --pasta ""
expect saida sigfis gerar --pasta = ""
expect --pasta=saida sigfis anexos --pasta=
grep -qxF saida.txt <<<"$(offered sigfis gerar --pasta "")" && {
  echo "--pasta offers a file"
  failed=1
}
expect 03 sigfis gerar --mes ""
expect todas sigfis gerar --entidade ""

exit "$failed"
