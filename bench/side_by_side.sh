#!/usr/bin/env bash
# Times our Decimal arithmetic, texts and the save and load of the two player records against
# the .NET runtime's own (Mono's System.Decimal, BinaryFormatter and Base64) on the same 10,000
# operand pairs and the same records, and prints each ratio (runtime time / our time: above 1
# means we are faster). The checksum column says whether both sides gave the same results.
# Both sides are timed the same way: each operation written out in its loop (no call through a
# delegate or function pointer per operation), every result's words read in place (no array a
# result), N0 through composite formatting ("{0:N0}").
#
#   bench/side_by_side.sh                 ours against the runtime
#   bench/side_by_side.sh --before REV    also the code of git revision REV (e.g. main), built
#                                         with the same timing program, as a "before" column
#
# Mono (Debian's mono-mcs and mono-runtime) is installed when missing; the game itself never
# needs it. BUILD_DIR picks the build folder (default build/), ROUNDS how many turns each side
# takes (default 3; each operation's best time counts).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build="${BUILD_DIR:-build}"
out="$build/side_by_side"
before_rev=""
rounds="${ROUNDS:-3}"
if [ "${1:-}" = --before ]; then
  before_rev="${2:?--before needs a git revision}"
fi
mkdir -p "$out"

if ! command -v mono >/dev/null || ! command -v mcs >/dev/null; then
  echo "== installing Mono (mono-mcs, mono-runtime) for the runtime's side"
  as_root=""
  [ "$(id -u)" -ne 0 ] && as_root=sudo
  $as_root apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $as_root apt-get install -y -qq mono-mcs mono-runtime >/dev/null
fi

echo "== building"
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target side_by_side >/dev/null
# The assembly is named Orvalith so that its record classes belong to the game's library.
mcs -nologo -optimize+ -unsafe+ -out:"$out/Orvalith.exe" bench/runtime/SideBySide.cs

before_bin=""
if [ -n "$before_rev" ]; then
  tree="$root/$out/before-tree"
  rm -rf "$tree"
  git worktree prune
  git worktree add --detach -f "$tree" "$before_rev" >/dev/null 2>&1
  # The same timing program, over the older code.
  cp bench/side_by_side.cpp bench/MixedOperands.h "$tree/bench/"
  cmake -S "$tree" -B "$out/before-build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVALITH_SDL=OFF \
    -DORVALITH_TESTS=OFF >/dev/null
  cmake --build "$out/before-build" --target side_by_side >/dev/null
  before_bin="$out/before-build/bench/side_by_side"
fi

"$build/bench/side_by_side" pairs "$out/pairs.txt"
echo "== timing (10,000 operand pairs; records: one save or load of both records; best of $rounds rounds)"
: >"$out/runtime.txt"
: >"$out/ours.txt"
: >"$out/before.txt"
# The sides take turns, so that a busy moment of the machine does not fall on one side only.
for _ in $(seq "$rounds"); do
  mono "$out/Orvalith.exe" "$out/pairs.txt" >>"$out/runtime.txt"
  "$build/bench/side_by_side" run "$out/pairs.txt" >>"$out/ours.txt"
  [ -z "$before_bin" ] || "$before_bin" run "$out/pairs.txt" >>"$out/before.txt"
done
[ -z "$before_bin" ] || git worktree remove --force "$tree" >/dev/null 2>&1 || true

awk '
  function best(table, key, value) { if (!(key in table) || value + 0 < table[key] + 0) table[key] = value }
  FILENAME ~ /runtime.txt$/ { if (!($1 in rt)) order[++n] = $1; best(rt, $1, $2); rsum[$1] = $3; next }
  FILENAME ~ /before.txt$/  { best(bt, $1, $2); bsum[$1] = $3; hasBefore = 1; next }
                            { best(ot, $1, $2); osum[$1] = $3 }
  END {
    unit["save"] = unit["load"] = "us"
    if (hasBefore)
      printf "%-10s %12s %12s %8s %12s %8s  %s\n", "operation", "runtime", "before", "ratio", "ours", "ratio", "same results"
    else
      printf "%-10s %12s %12s %8s  %s\n", "operation", "runtime", "ours", "ratio", "same results"
    for (i = 1; i <= n; ++i) {
      k = order[i]; scale = (k in unit) ? 1000 : 1; u = (k in unit) ? " us" : " ns"
      same = (osum[k] == rsum[k]) ? "yes" : "NO"
      if (hasBefore) {
        printf "%-10s %9.2f%s %9.2f%s %7.1fx %9.2f%s %7.1fx  %s\n", k, rt[k] / scale, u, bt[k] / scale, u,
               rt[k] / bt[k], ot[k] / scale, u, rt[k] / ot[k], same
      } else {
        printf "%-10s %9.2f%s %9.2f%s %7.1fx  %s\n", k, rt[k] / scale, u, ot[k] / scale, u, rt[k] / ot[k], same
      }
    }
  }' "$out/runtime.txt" "$out/before.txt" "$out/ours.txt"
