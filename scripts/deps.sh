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
)
if [ "${PIM_WITH_FUZZ:-0}" = 1 ]; then
  PACKAGES+=(libxml2-dev)  # the XML documents' differential fuzzing
fi

missing=()
for p in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
