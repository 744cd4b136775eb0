#!/bin/sh
# Runs the unit test program (argument 1) as a player's machine would: HOME is a fresh folder and
# no data folder variable is set. Fails when the run leaves any file or folder in that home.
# Failing unit tests are reported by their own ctest entries; here they only make a note.
set -eu
program=$1
home=$(mktemp -d "${TMPDIR:-/tmp}/squad-home-check-XXXXXX")
log=$(mktemp "${TMPDIR:-/tmp}/squad-home-check-log-XXXXXX")
trap 'rm -rf "$home" "$log"' EXIT
status=0
env -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_CONFIG_HOME HOME="$home" "$program" >"$log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  echo "note: the unit test program exited with $status"
  grep '^\[  FAILED  \]' "$log" | head -n 20 || true
fi
left=$(find "$home" -mindepth 1)
if [ -n "$left" ]; then
  echo "the unit tests wrote into the home folder:"
  echo "$left"
  exit 1
fi
echo "home folder untouched"
