#!/usr/bin/env bash
# Every figure of the frame budget in one run: the battle's logic (heaviest state, normal and
# boss mode, heap allocations, the shots-in-flight sweep, headless game speed), its drawing by
# the software renderer with resident memory, and the program's start-up in a real window
# (ten starts as a new player, median; under xvfb-run when there is no display).
#   bench/frame_cost.sh [BUILD_DIR [EARLIER_BUILD_DIR]]
# With an earlier build (of an older version of the game), each figure is measured for both,
# one right after the other, so a busy machine weighs on both alike.
set -euo pipefail
builds=("${1:-build}")
[ -n "${2:-}" ] && builds=("$2" "${builds[0]}")
for build in "${builds[@]}"; do
  for program in "$build/bench/battle_bench" "$build/bench/render_bench" "$build/orvalith"; do
    [ -x "$program" ] || { echo "frame_cost: $program is not built" >&2; exit 1; }
  done
done

# Each benchmark of the program, for every build in turn.
compare() {
  local program="$1" filter="$2"
  for name in $("${builds[-1]}/bench/$program" --benchmark_list_tests --benchmark_filter="$filter"); do
    local base="${name%%/min_time*}"
    base="${base%%/iterations*}"
    for build in "${builds[@]}"; do
      "$build/bench/$program" --benchmark_filter="^${base}/" --benchmark_format=console 2>/dev/null |
        grep '^BM_' | sed "s|^|$build: |" || true
    done
  done
}

echo "== logic (battle_bench)"
compare battle_bench "."
echo "== drawing (render_bench, the battle)"
compare render_bench "Battle"

echo "== start-up to the first lobby frame (orvalith --timing, 10 starts each)"
window=()
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then window=(xvfb-run -a -s "-screen 0 1280x720x24"); fi
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
declare -A times reports
for i in $(seq 10); do
  for build in "${builds[@]}"; do
    rm -rf "$home/data"  # a new player each time: the lobby is the first screen
    report="$(XDG_DATA_HOME="$home/data" "${window[@]}" "$build/orvalith" --timing 2>/dev/null | grep '^orvalith: \|^  ')"
    line="$(printf '%s\n' "$report" | sed -n 's/.*first lobby frame presented after \([0-9.]*\) ms.*/\1/p')"
    [ -n "$line" ] || { echo "frame_cost: $build: start $i printed no start-up time" >&2; exit 1; }
    times[$build]+="$line "
    reports[$build]="$report"
  done
done
for build in "${builds[@]}"; do
  echo "$build, the last start:"
  printf '%s\n' "${reports[$build]}"
  printf '%s\n' ${times[$build]} | sort -n | awk -v build="$build" '{ t[NR] = $1 } END {
    printf "%s: starts (ms):", build; for (i = 1; i <= NR; ++i) printf " %s", t[i]; printf "\n";
    printf "%s: median start-up: %.1f ms\n", build, (t[5] + t[6]) / 2 }'
done
