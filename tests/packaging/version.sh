#!/usr/bin/env bash
# Both programs print the project's version, without a display and without
# starting a window. Usage: version.sh TCERJ SIGFIS VERSION
set -euo pipefail
tcerj=$1 sigfis=$2 version=$3
failed=0
for program in "$tcerj" "$sigfis"; do
  name="$(basename "$program")"
  got="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --version 2>&1)" || {
    echo "$name --version failed: $got"
    failed=1
    continue
  }
  [ "$got" = "$name $version" ] || {
    echo "$name --version printed \"$got\", expected \"$name $version\""
    failed=1
  }
done
exit "$failed"
