#!/bin/sh
# Runs the unit test program (argument 1) as a player's machine would: HOME is a fresh folder and
# no data folder variable is set. Fails when the run leaves any file or folder in that home.
set -eu
program=$1
home=$(mktemp -d "${TMPDIR:-/tmp}/squad-home-check-XXXXXX")
trap 'rm -rf "$home"' EXIT
status=0
env -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_CONFIG_HOME HOME="$home" "$program" >"$home.log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  tail -n 40 "$home.log"
  rm -f "$home.log"
  echo "the unit tests failed (exit $status)"
  exit 1
fi
rm -f "$home.log"
left=$(find "$home" -mindepth 1)
if [ -n "$left" ]; then
  echo "the unit tests wrote into the home folder:"
  echo "$left"
  exit 1
fi
echo "home folder untouched"
