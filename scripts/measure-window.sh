#!/usr/bin/env bash
# Measures the reader in its window, under Xvfb with keys from xdotool, on the demo almanac:
#   - the CPU it takes while it waits on a page (10 s with no input),
#   - page-turn latency: from the key press to the end of the presentation of the new page
#     (PgDn and PgUp on a long article, logged by the window host through KARVONEL_LATENCY_LOG),
#   - its peak resident size (VmHWM) just before it is closed.
# Prints the figures; exits non-zero only when they could not be taken.
# The build folder is build/measure (a Release build); KARVONEL_MEASURE_BUILD names another.
set -euo pipefail
cd "$(dirname "$0")/.."

fail() {
  echo "measure-window: $*" >&2
  exit 1
}

for tool in Xvfb xdotool cmake; do
  command -v "$tool" > /dev/null 2>&1 || fail "$tool is missing (scripts/install-deps.sh installs it)"
done

build=${KARVONEL_MEASURE_BUILD:-build/measure}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKARVONEL_TESTS=OFF \
    -DKARVONEL_WINDOW=ON > /dev/null || fail "could not configure $build"
fi
cmake --build "$build" > /dev/null || fail "could not build $build"
reader=$(pwd)/$build/karvonel
[ -x "$reader" ] || fail "$reader was not built (is SDL2 installed?)"
[ -f "$build/demo/KARVONEL.DAT" ] || fail "the demo almanac is missing from $build/demo"

work=$(mktemp -d)
xvfb_pid=""
reader_pid=""
cleanup() {
  if [ -n "$reader_pid" ] && kill -0 "$reader_pid" 2> /dev/null; then
    kill "$reader_pid" 2> /dev/null || true
    wait "$reader_pid" 2> /dev/null || true
  fi
  if [ -n "$xvfb_pid" ] && kill -0 "$xvfb_pid" 2> /dev/null; then
    kill "$xvfb_pid" 2> /dev/null || true
    wait "$xvfb_pid" 2> /dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number to the descriptor given.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3> "$work/display" > "$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2> /dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not report a display"
DISPLAY=":$(tr -d '[:space:]' < "$work/display")"
export DISPLAY

# The demo almanac with settings that say the intro was watched, so the reader starts with
# the title pictures.
cp "$build/demo/KARVONEL.DAT" "$work/"
{ printf '\001'; head -c 771 /dev/zero; } > "$work/KARVONEL.CFG"

(cd "$work" && KARVONEL_LATENCY_LOG="$work/latency.log" exec "$reader" > out.txt 2> err.txt) &
reader_pid=$!

window=$(timeout 20 xdotool search --sync --name Karvonel | head -1) || true
[ -n "$window" ] || fail "the reader's window did not appear: $(cat "$work/err.txt")"
timeout 10 xdotool windowfocus --sync "$window" || fail "the reader's window took no focus"
sleep 1
press() {
  kill -0 "$reader_pid" 2> /dev/null || fail "the reader ended early: $(cat "$work/err.txt")"
  xdotool key --window "$window" "$1"
  sleep "${2:-0.7}"
}
# Past the three title pictures to the main menu, into the settlements, then the article on
# the town (about two hundred pages).
for key in space space space Down Return Return Down Down Down Return; do press "$key"; done
sleep 1

# Idle: the CPU time of all the process's threads over 10 s of no input, in nanoseconds from
# the scheduler's per-thread counts where the kernel keeps them (clock ticks of 10 ms are too
# coarse for a figure under 1%), else from utime and stime.
cpu_ns() {
  if ls /proc/"$reader_pid"/task/*/schedstat > /dev/null 2>&1; then
    cat /proc/"$reader_pid"/task/*/schedstat 2> /dev/null | awk '{ s += $1 } END { printf "%.0f", s }'
  else
    # The fields after the command name (in parentheses): utime and stime are the 12th and
    # 13th of them.
    sed 's/^.*) //' "/proc/$reader_pid/stat" |
      awk -v hz="$(getconf CLK_TCK)" '{ printf "%.0f", ($12 + $13) * 1e9 / hz }'
  fi
}
before=$(cpu_ns)
start_ns=$(date +%s%N)
sleep 10
after=$(cpu_ns)
end_ns=$(date +%s%N)
idle=$(awk -v cpu=$((after - before)) -v wall=$((end_ns - start_ns)) \
  'BEGIN { printf "%.2f", 100 * cpu / wall }')

# Page turns: the log so far holds the keys of the way here.
[ -f "$work/latency.log" ] || fail "the reader kept no latency log"
lines_before=$(wc -l < "$work/latency.log")
for i in $(seq 30); do
  if [ "$i" -le 20 ]; then press Next 0.2; else press Prior 0.2; fi
done
sleep 0.5
tail -n +$((lines_before + 1)) "$work/latency.log" > "$work/turns.log"

# Memory, before the reader is closed.
hwm_kb=$(awk '/^VmHWM:/ { print $2 }' "/proc/$reader_pid/status")

# Leaving: Esc and "igen" on the confirmation.
press Escape
xdotool key --window "$window" i 2> /dev/null || true
for _ in $(seq 50); do
  kill -0 "$reader_pid" 2> /dev/null || break
  sleep 0.1
done

# Log lines, times in microseconds from the key: to the first frame presented after the reader
# took the key, of it the time in the reader's fixed pauses; the same to the last frame before
# it waited for input again (the whole new page); the number of frames; the key's name.
turns=$(awk -F'\t' '$5 > 0' "$work/turns.log" | wc -l)
[ "$turns" -gt 0 ] || fail "no page turn presented a frame (was the article reached?)"
# Min, median and max in ms of a column, less a second one when given, over the turns that
# presented a frame.
stats() {
  awk -F'\t' -v a="$1" -v b="${2:-0}" '$5 > 0 { print $a - (b ? $b : 0) }' "$work/turns.log" |
    sort -n |
    awk '{ v[NR] = $1 } END {
      m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
      printf "min %.1f ms, median %.1f ms, max %.1f ms", v[1] / 1000, m / 1000, v[NR] / 1000 }'
}
unchanged=$(awk -F'\t' '$5 == 0' "$work/turns.log" | wc -l)
frames=$(awk -F'\t' '$5 > 0 { n += $5; c++ } END { printf "%.1f", n / c }' "$work/turns.log")

echo "idle cpu: $idle% of one core over 10 s"
echo "page turn latency: $(stats 3) over $turns turns (key to the new page presented whole)"
echo "  first frame after the key: $(stats 1) ($frames frames a turn)"
echo "  of it the reader's own pause after the command: $(stats 4)"
echo "  the rest (taking the key, laying out, presenting): $(stats 3 4)"
[ "$unchanged" -eq 0 ] || echo "  ($unchanged keys changed nothing on the screen)"
awk -v kb="$hwm_kb" 'BEGIN { printf "peak resident size: %.1f MB\n", kb / 1024 }'
