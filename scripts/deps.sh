#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those missing; silent when all are there.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config python3 mold
  libgtest-dev libgmock-dev libbenchmark-dev
  libsimdjson-dev nlohmann-json3-dev libpugixml-dev
  libcurl4-openssl-dev libssl-dev openssl libcpp-httplib-dev
  libsqlite3-dev libsodium-dev libmicrohttpd-dev libicu-dev
  libpq-dev postgresql-15 nginx
  libsndfile1-dev libvorbis-dev libogg-dev libpng-dev libjpeg62-turbo-dev
  libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core
  librsvg2-dev libcairo2-dev libebur128-dev
  clang-14 libclang-rt-14-dev
  emscripten node-acorn chromium libnss3-tools dpkg-dev  # the web build and its browser tests
)
if [ "${PIM_WITH_FUZZ:-0}" = 1 ]; then
  PACKAGES+=(libxml2-dev)  # the XML documents' differential fuzzing
fi

# The web build compiles its C libraries from Debian's source packages: apt-get source
# needs the deb-src type on the machine's Debian entry.
enable_sources() {
  local list=/etc/apt/sources.list.d/debian.sources
  [ -f "$list" ] || return 0
  grep -q '^Types:.*deb-src' "$list" && return 0
  $SUDO sed -i 's/^Types: deb$/Types: deb deb-src/' "$list"
  $SUDO apt-get update -qq
}

# The browser tests' driver, from npm (never a browser of its own: the system's Chromium).
install_playwright() {
  [ -d tests/browser/node_modules/playwright-core ] && return 0
  (cd tests/browser && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --silent)
}

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
cd "$(dirname "$0")/.."
enable_sources
install_playwright

missing=()
for p in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
