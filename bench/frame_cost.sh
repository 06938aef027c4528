#!/usr/bin/env bash
# Every figure of the frame budget in one run: the battle's logic (heaviest state, normal and
# boss mode, heap allocations, the shots-in-flight sweep, headless game speed), its drawing by
# the software renderer with resident memory, and the program's start-up in a real window
# (ten starts as a new player, median; under xvfb-run when there is no display).
#   bench/frame_cost.sh [BUILD_DIR]
set -euo pipefail
build="${1:-build}"
for program in "$build/bench/battle_bench" "$build/bench/render_bench" "$build/orvalith"; do
  [ -x "$program" ] || { echo "frame_cost: $program is not built" >&2; exit 1; }
done

echo "== logic (battle_bench)"
"$build/bench/battle_bench"
echo "== drawing (render_bench, the battle)"
"$build/bench/render_bench" --benchmark_filter=Battle

echo "== start-up to the first lobby frame (orvalith --timing, 10 starts)"
window=()
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then window=(xvfb-run -a -s "-screen 0 1280x720x24"); fi
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
times=()
for i in $(seq 10); do
  rm -rf "$home/data"  # a new player each time: the lobby is the first screen
  report="$(XDG_DATA_HOME="$home/data" "${window[@]}" "$build/orvalith" --timing 2>/dev/null | grep '^orvalith: \|^  ')"
  line="$(printf '%s\n' "$report" | sed -n 's/.*first lobby frame presented after \([0-9.]*\) ms.*/\1/p')"
  [ -n "$line" ] || { echo "frame_cost: start $i printed no start-up time" >&2; exit 1; }
  times+=("$line")
done
echo "the last start:"
printf '%s\n' "$report"
printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END {
  printf "starts (ms):"; for (i = 1; i <= NR; ++i) printf " %s", t[i]; printf "\n";
  printf "median start-up: %.1f ms\n", (t[5] + t[6]) / 2 }'
