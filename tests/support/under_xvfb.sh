#!/bin/sh
# Runs a command under an X server of its own: under_xvfb.sh SCREEN COMMAND [ARG...], SCREEN
# as 800x600. Xvfb picks a free display itself and writes its number to the descriptor given
# (-displayfd), so any number of these run side by side and none waits for another; the
# server ends with the command, whose exit status this returns.
set -u
screen=$1
shift
work=$(mktemp -d) || exit 125
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2> /dev/null
    wait "$xvfb_pid" 2> /dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM INT HUP
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3> "$work/display" > "$work/xvfb.log" 2>&1 &
xvfb_pid=$!
tries=0
while [ ! -s "$work/display" ]; do
  if ! kill -0 "$xvfb_pid" 2> /dev/null || [ "$tries" -ge 200 ]; then
    echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2
    exit 125
  fi
  tries=$((tries + 1))
  sleep 0.05
done
DISPLAY=":$(tr -d '[:space:]' < "$work/display")"
export DISPLAY
"$@"
