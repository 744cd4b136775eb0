#!/bin/sh
# Runs a program (argument 1, with the arguments after it: the unit tests, a benchmark) as a
# player's machine would: HOME is a fresh folder and no data folder variable is set. Fails when
# the run leaves any file or folder in that home. A failing program is reported by its own ctest
# entries; here it only makes a note, unless SQUAD_HOME_CHECK_STRICT=1 (a program that has no other
# entry), when its failure fails this check too.
set -eu
program=$1
shift
home=$(mktemp -d "${TMPDIR:-/tmp}/squad-home-check-XXXXXX")
log=$(mktemp "${TMPDIR:-/tmp}/squad-home-check-log-XXXXXX")
trap 'rm -rf "$home" "$log"' EXIT
status=0
env -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_CONFIG_HOME HOME="$home" "$program" "$@" >"$log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  echo "note: $program exited with $status"
  grep '^\[  FAILED  \]' "$log" | head -n 20 || true
fi
left=$(find "$home" -mindepth 1)
if [ -n "$left" ]; then
  echo "$program wrote into the home folder:"
  echo "$left"
  exit 1
fi
if [ "$status" -ne 0 ] && [ "${SQUAD_HOME_CHECK_STRICT:-0}" = 1 ]; then
  exit "$status"
fi
echo "home folder untouched"
