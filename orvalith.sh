#!/usr/bin/env bash
# One entry point for newcomers and CI:
#   ./orvalith.sh play   installs what is needed, builds, starts the game
#   ./orvalith.sh test   installs what is needed, builds, runs every test (the browser's too)
#   ./orvalith.sh web    installs what is needed, builds the browser page and serves it on
#                        http://127.0.0.1:8080 (WEB_HOST=0.0.0.0 for phones on the network,
#                        WEB_HTTPS=1 for https with a certificate made on this machine)
set -euo pipefail
cd "$(dirname "$0")"

what="${1:-play}"
build="${BUILD_DIR:-build}"
./scripts/setup.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}" ${CMAKE_ARGS:-} >/dev/null
cmake --build "$build"

# The page's npm packages, as web/package-lock.json pins them (again only when it changed).
web_packages() {
  if [ ! -f web/node_modules/.package-lock.json ] || [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
    (cd web && npm ci --no-audit --no-fund --silent)
  fi
}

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
  test)
    ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
    # The page in headless Chromium: built for WebAssembly, then played through Playwright.
    web_packages
    BUILD_DIR="$build" ./scripts/build-web.sh
    ORVALITH_SCRIPT_TOOL="$build/orvalith_script" node --test tests/web/ ;;
  web)
    web_packages
    BUILD_DIR="$build" ./scripts/build-web.sh
    host="${WEB_HOST:-127.0.0.1}"
    tls=()
    if [ "${WEB_HTTPS:-0}" = 1 ]; then
      # Certificates of this machine's own making (scripts/web-cert.sh): a phone warns, then
      # allows the page; one that trusts the authority (ca.pem) also keeps an offline copy and
      # installs it (a service worker, the clipboard and installing need a secure context).
      cert="${WEB_BUILD:-build-web}/cert"
      ./scripts/web-cert.sh "$cert"
      echo "For the offline copy and installing, install $cert/ca.pem on the phone as a trusted certificate."
      tls=(--https "$cert/cert.pem" "$cert/key.pem")
    fi
    exec node web/serve.mjs "${WEB_BUILD:-build-web}/site" --host "$host" --port "${WEB_PORT:-8080}" "${tls[@]}" ;;
  *) echo "usage: $0 play|test|web" >&2; exit 2 ;;
esac
