#!/usr/bin/env bash
# One entry point for newcomers and CI:
#   ./orvalith.sh play   installs what is needed, builds, starts the game
#   ./orvalith.sh test   installs what is needed, builds, runs every test
set -euo pipefail
cd "$(dirname "$0")"

what="${1:-play}"
build="${BUILD_DIR:-build}"
./scripts/setup.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}" ${CMAKE_ARGS:-} >/dev/null
cmake --build "$build"

case "$what" in
  play)
    shift || true
    windowed=1
    for arg in "$@"; do [ "$arg" = --screenshot ] && windowed=0; done
    if [ $windowed = 1 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ] &&
       [ "$(uname)" = Linux ]; then
      echo "orvalith: there is no display here (neither DISPLAY nor WAYLAND_DISPLAY is set), so the game's window cannot open." >&2
      echo "  Play on a desktop, or run it on a virtual display (Debian package xvfb):" >&2
      echo "  xvfb-run -s '-screen 0 1280x720x24' $build/orvalith" >&2
      echo "  or look at frames without a window:" >&2
      echo "  $build/orvalith --screenshot frame.png --frames 300 --screen battle --tap-every 0.1" >&2
      exit 1
    fi
    exec "$build/orvalith" "$@" ;;
  test) ctest --test-dir "$build" --output-on-failure -j "$(nproc)" ;;
  *) echo "usage: $0 play|test" >&2; exit 2 ;;
esac
