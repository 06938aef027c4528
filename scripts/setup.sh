#!/usr/bin/env bash
# Installs every Debian package the build, the game and the tests need.
# Safe to run again: apt-get skips what is already installed.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev
  # Texts: the fonts found through fontconfig, drawn with stb_truetype on every backend.
  libfontconfig-dev fonts-nanum libstb-dev
  nlohmann-json3-dev libcurl4-openssl-dev libzip-dev zlib1g-dev
  clang libclang-rt-14-dev
  # WebAssembly (cmake/wasm32-wasi.cmake): clang 19 for wasm32-wasi with its libc++, compiler-rt
  # and wasi-libc, googletest's sources to build for it, and Node.js to run the tests.
  clang-19 lld-19 llvm-19 libc++-19-dev-wasm32 libc++abi-19-dev-wasm32 libclang-rt-19-dev-wasm32
  wasi-libc googletest nodejs
  # The browser page: the fonts cut down with fonttools, its tests in Debian's chromium, and
  # openssl for the certificate of ./orvalith.sh web over https.
  fonttools chromium openssl
)
# The page's npm packages (web/package-lock.json) come through npm, which some Node.js
# packages carry themselves and Debian's packs apart.
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
