#!/usr/bin/env bash
# One entry point for newcomers and CI:
#   ./orvalith.sh play   installs what is needed, builds, starts the game
#   ./orvalith.sh test   installs what is needed, builds, runs every test
set -euo pipefail
cd "$(dirname "$0")"

what="${1:-play}"
build="${BUILD_DIR:-build}"
./scripts/setup.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" ${CMAKE_ARGS:-} >/dev/null
cmake --build "$build"

case "$what" in
  play) shift || true; exec "$build/orvalith" "$@" ;;
  test) ctest --test-dir "$build" --output-on-failure -j "$(nproc)" ;;
  *) echo "usage: $0 play|test" >&2; exit 2 ;;
esac
