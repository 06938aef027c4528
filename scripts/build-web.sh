#!/usr/bin/env bash
# Builds the browser page: the game as a WebAssembly module, the page's scripts, the assets as
# one bundle and the fonts cut down to the characters the game shows, into $WEB_BUILD/site.
#   scripts/build-web.sh     (WEB_BUILD defaults to build-web, apart from the WebAssembly
#                            rule tests' build-wasm; the desktop build, BUILD_DIR or
#                            build, draws the icons with its web_icon tool)
set -euo pipefail
cd "$(dirname "$0")/.."

out="${WEB_BUILD:-build-web}"
site="$out/site"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$out" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/wasm32-wasi.cmake -DCMAKE_BUILD_TYPE=Release \
      -DORVALITH_TESTS=OFF "${launcher[@]}" >/dev/null
cmake --build "$out" --target orvalith_page

if [ ! -f web/node_modules/.package-lock.json ] || [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
  (cd web && npm ci --no-audit --no-fund)
fi

rm -rf "$site"
mkdir -p "$site/wasi" "$site/fonts"
cp web/page/index.html web/page/sw.js web/page/manifest.webmanifest web/page/gl.js "$site/"
version="$(git describe --always --dirty 2>/dev/null || echo dev)"
sed "s/__ORVALITH_VERSION__/$version/" web/page/orvalith.js > "$site/orvalith.js"
sed -i "s/__ORVALITH_VERSION__/$version/" "$site/sw.js"
cp web/node_modules/@bjorn3/browser_wasi_shim/dist/*.js "$site/wasi/"
cp "$out/orvalith.wasm" "$site/"
python3 scripts/web_assets.py assets src "$site"
native="${BUILD_DIR:-build}"
[ -f "$native/CMakeCache.txt" ] || cmake -S . -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" >/dev/null
cmake --build "$native" --target web_icon >/dev/null
"$native/web_icon" "$site/icon-192.png" 192
"$native/web_icon" "$site/icon-512.png" 512
echo "$version" > "$site/version.txt"
# The benchmark page (bench/web_bench.mjs) beside the game's, when asked for.
if [ "${WEB_BENCH:-0}" = 1 ]; then
  cmake --build "$out" --target orvalith_bench_page
  mkdir -p "$site/bench"
  cp bench/web/index.html "$out/orvalith_bench.wasm" "$site/bench/"
fi
echo "page built in $site ($version)"
