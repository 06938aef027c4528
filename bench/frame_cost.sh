#!/usr/bin/env bash
# Every figure of the frame budget in one run, printed as one table:
# - the battle in the game's real window (window_bench: the renderer the game picks, frames
#   uncapped) at 1, 2 and all cores: the heaviest battle, normal and in the boss mode, the
#   tapping heaviest, the late game (a save of the automatic player, made here once) and stage
#   1: CPU ms a frame, fps, a frame's median and 99th percentile, its logic timed between drawn
#   frames, the same logic undrawn after a pause as long as a drawn frame (the part of the
#   logic's figure that time alone on a busy machine costs), heap allocations a frame,
#   resident memory, shots in flight;
# - the battle's logic alone (battle_bench: the heaviest battle, normal and boss, and the tapping
#   heaviest; each with hot caches and with the caches emptied before every frame, ColdCaches);
# - the program's start-up to the first lobby frame in a real window (ten starts as a new
#   player, median), with the renderer it chose.
# Windows open under xvfb-run when there is no display.
#   bench/frame_cost.sh [BUILD_DIR [EARLIER_BUILD_DIR]]
# With an earlier build (of an older version of the game), each figure is measured for both,
# one right after the other, so a busy machine weighs on both alike. ORVALITH_RENDERER (auto,
# software, accelerated) is passed on to the game and the window benchmark; FILTER (a regular
# expression) picks the window benchmarks, MIN_TIME their seconds each.
set -euo pipefail
builds=("${1:-build}")
[ -n "${2:-}" ] && builds=("$2" "${builds[0]}")
newest="${builds[-1]}"
for build in "${builds[@]}"; do
  for program in "$build/bench/battle_bench" "$build/bench/window_bench" "$build/orvalith"; do
    [ -x "$program" ] || { echo "frame_cost: $program is not built" >&2; exit 1; }
  done
done
[ -x "$newest/tools/sim/orvalith_sim" ] || { echo "frame_cost: $newest/tools/sim/orvalith_sim is not built" >&2; exit 1; }
filter="${FILTER:-.}"
min_time="${MIN_TIME:-2}"

window=()
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then window=(xvfb-run -a -s "-screen 0 1280x720x24"); fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The late game: the automatic player's own game after 27 game hours at ten taps a second
# (stage 100 and more, three heroes), played once and kept beside the newest build.
late="$newest/bench/late-game.dat"
if [ ! -s "$late" ]; then
  echo "== the late-game save (orvalith_sim --hours 27 --taps-per-second 10, about half a minute)"
  "$newest/tools/sim/orvalith_sim" --hours 27 --taps-per-second 10 --no-progress --save-to "$late" | grep 'at the end'
fi
export ORVALITH_LATE_SAVE="$late"

# One benchmark of a program for every build in turn; the console lines go to $work/rows.
: >"$work/rows"
measure() {
  local program="$1" filter="$2"
  shift 2
  for name in $("$newest/bench/$program" --benchmark_list_tests --benchmark_filter="$filter"); do
    local base="${name%%/min_time*}"
    base="${base%%/iterations*}"
    base="${base%%/manual_time*}"
    for build in "${builds[@]}"; do
      local line=""
      # A virtual display that did not come up is tried once more.
      for _ in 1 2; do
        line="$("$@" "$build/bench/$program" --benchmark_filter="^${base}(/|\$)" --benchmark_format=console \
          --benchmark_min_time="$min_time" 2>/dev/null | grep '^BM_' || true)"
        [ -z "$line" ] || [[ "$line" == *"no display for a window"* ]] || break
      done
      [ -n "$line" ] || line="$base ERROR OCCURRED: 'no output'"
      printf '%s\n' "$line" | sed "s|^|$build |" >>"$work/rows"
    done
  done
}

echo "== measuring: the battle in a window (window_bench), its logic alone (battle_bench)"
measure window_bench "$filter" "${window[@]}"
measure battle_bench '^BM_(Tapping)?Heaviest(Boss)?Battle'

echo "== start-up to the first lobby frame (orvalith --timing, 10 starts each)"
# A new player each time (the lobby is the first screen), on a machine the game has started on
# before: what the game keeps about the machine (the renderer's answer) stays, the saved game
# goes. The very first start, which has nothing kept, is shown apart.
start() {
  local build="$1" data="$work/data-${2}"
  XDG_DATA_HOME="$data" "${window[@]}" "$build/orvalith" --timing 2>/dev/null | grep '^orvalith: \|^  '
  find "$data" -mindepth 1 ! -name renderer-probe.txt ! -type d -delete 2>/dev/null || true
}
start_time() { sed -n 's/.*first lobby frame presented after \([0-9.]*\) ms.*/\1/p'; }
declare -A times reports firsts
for index in "${!builds[@]}"; do
  firsts[${builds[$index]}]="$(start "${builds[$index]}" "$index" | start_time)"
done
for i in $(seq 10); do
  for index in "${!builds[@]}"; do
    build="${builds[$index]}"
    report="$(start "$build" "$index")"
    line="$(printf '%s\n' "$report" | start_time)"
    [ -n "$line" ] || { echo "frame_cost: $build: start $i printed no start-up time" >&2; exit 1; }
    times[$build]+="$line "
    reports[$build]="$report"
  done
done
for build in "${builds[@]}"; do
  echo "$build, the last start:"
  printf '%s\n' "${reports[$build]}"
  printf '%s\n' ${times[$build]} | sort -n | awk -v build="$build" -v first="${firsts[$build]}" '{ t[NR] = $1 } END {
    printf "%s: starts (ms):", build; for (i = 1; i <= NR; ++i) printf " %s", t[i]; printf "; the very first: %s\n", first;
    printf "%s startup %.1f %s\n", build, (t[5] + t[6]) / 2, first }' >"$work/these"
  grep -v ' startup ' "$work/these"
  grep ' startup ' "$work/these" >>"$work/startup"
done

echo
echo "== frame cost (window: the game's window, its renderer, uncapped; logic: logic alone)"
awk '
  # A counter of the console: "name=12.3", "name=1.2k", "name=992.9u" (micro).
  function value(text,   n, unit) {
    n = text + 0
    unit = substr(text, length(text))
    if (unit == "k") n *= 1000; else if (unit == "M") n *= 1000000; else if (unit == "m") n /= 1000
    else if (unit == "u") n /= 1000000; else if (unit == "n") n /= 1000000000
    return n
  }
  function cell(key, format) { return (key in c) ? sprintf(format, c[key]) : "-" }
  BEGIN {
    printf "%-14s %-30s %5s %4s %7s %6s %15s %15s %15s %7s %7s %6s %9s\n", "build", "benchmark", "cores", "draw",
           "cpu_ms", "fps", "frame med/p99", "logic med/p99", "paused med/p99", "allocs", "rss_MiB", "shots", "stage/hero"
    printf "%-14s %-30s %5s %4s %7s %6s %15s %15s %15s %7s %7s %6s %9s\n", "", "", "", "", "a frame", "", "ms",
           "us", "us, undrawn", "a frame", "", "", ""
  }
  FILENAME ~ /startup$/ { startup[$1] = $3; first[$1] = $4; next }
  {
    delete c
    build = $1
    split($2, parts, "/")
    name = parts[1]; sub(/^BM_/, "", name); sub(/^Window/, "", name)
    cores = "all"
    for (i = 2; i in parts; ++i) if (parts[i] ~ /^cores:/) { cores = substr(parts[i], 7); if (cores == "0") cores = "all" }
    for (i = 3; i <= NF; ++i) if ($i ~ /^[A-Za-z_0-9]+=/) { split($i, kv, "="); c[kv[1]] = value(kv[2]) }
    if ($0 ~ /ERROR OCCURRED/) {
      message = $0; sub(/.*ERROR OCCURRED: /, "", message)
      printf "%-14s %-30s %5s  %s\n", build, name, cores, "error: " message
      next
    }
    kind = ($2 ~ /^BM_Window/) ? ("software" in c ? (c["software"] ? "sw" : "gl") : "-") : "-"
    if ("cores" in c) cores = c["cores"]  # as the game counts them
    if ($2 !~ /^BM_Window/) {
      name = "logic " name
      frame = "-"
      logic = sprintf("%.0f/%.0f", c["median_us"], c["p99_us"])
      paused = "-"
      fps = "-"
    } else {
      frame = sprintf("%.1f/%.1f", c["frame_median_ms"], c["frame_p99_ms"])
      logic = sprintf("%.0f/%.0f", c["logic_median_us"], c["logic_p99_us"])
      paused = ("logic_paused_median_us" in c) ? sprintf("%.0f/%.0f", c["logic_paused_median_us"], c["logic_paused_p99_us"]) : "-"
      fps = cell("fps", "%.0f")
    }
    stage = ("stage" in c) ? sprintf("%d/%d", c["stage"], c["heroes"]) : "-"
    shots = ("shots" in c) ? sprintf("%.0f", c["shots"]) : (("shots_in_flight" in c) ? sprintf("%.0f", c["shots_in_flight"]) : "-")
    printf "%-14s %-30s %5s %4s %7s %6s %15s %15s %15s %7s %7s %6s %9s\n", build, name, cores, kind, cell("cpu_ms", "%.1f"),
           fps, frame, logic, paused, cell("allocs_per_frame", "%.1f"), cell("rss_MiB", "%.0f"), shots, stage
  }
  END {
    for (b in startup)
      printf "%-14s %-30s %s ms (median of 10; the very first start, nothing kept: %s ms)\n", b,
             "start-up to the first lobby frame", startup[b], first[b]
  }
' "$work/startup" "$work/rows"
