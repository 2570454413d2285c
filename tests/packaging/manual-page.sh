#!/usr/bin/env bash
# Every command and every --option that the built "sigfis --help" prints is in
# the manual page sigfis.1, and every model code of the annexes too, so the
# page cannot drift from the tool. Usage: manual-page.sh SIGFIS sigfis.1
set -euo pipefail
sigfis=$1 page=$2

help="$(QT_QPA_PLATFORM=offscreen "$sigfis" --help)"
# The page as text: troff's "\-" is a hyphen, font changes go away.
text="$(sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' -e 's/\\f\[[A-Z]*\]//g' "$page")"

missing=0
has() { # word: a whole word of the page (not the start of a longer option)
  grep -qE -- "(^|[^a-z0-9-])$1($|[^a-z0-9-])" <<<"$text"
}
while read -r option; do
  has "$option" || { echo "sigfis.1 lacks the option $option"; missing=1; }
done < <(grep -oE -- '--[a-z][a-z0-9-]*(=valor)?' <<<"$help" | grep -v '=valor$' | sort -u)

commands="$(sed -n '/^Comandos:/,/^$/p' <<<"$help" | grep -oE '^  [a-z][a-z-]+' | tr -d ' ')"
[ -n "$commands" ] || { echo "no command found in sigfis --help"; exit 1; }
# Each command has its own entry in COMANDOS: ".TP" then ".B gerar" or
# ".BI "anexo " MODELO".
entries="$(sed -n '/^\.SH COMANDOS/,/^\.SH /p' <<<"$text" | grep -A1 -x '\.TP' |
  sed -nE 's/^\.BI? "?([a-z-]+).*/\1/p')"
while read -r command; do
  grep -qx -- "$command" <<<"$entries" || {
    echo "sigfis.1 lacks the command $command"
    missing=1
  }
done <<<"$commands"

models="$(sed -n '/^Modelos de anexo/,$p' <<<"$help" | grep -oE '^  [0-9A-Z]+' | tr -d ' ')"
[ -n "$models" ] || { echo "no annex model found in sigfis --help"; exit 1; }
models_section="$(sed -n '/^\.SH MODELOS DE ANEXO/,/^\.SH /p' <<<"$text")"
while read -r model; do
  grep -qxE "\.B $model" <<<"$models_section" || {
    echo "sigfis.1 lacks the annex model $model"
    missing=1
  }
done <<<"$models"

exit "$missing"
