#!/usr/bin/env bash
# The C and C++ libraries of the web build, as Debian's source packages (the same versions
# the desktop build links), unpacked into $1 (default build/web-sources). Needs a deb-src
# entry (scripts/deps.sh adds one); does nothing when they are there already.
set -euo pipefail
cd "$(dirname "$0")/.."
DEST=${1:-build/web-sources}
PACKAGES=(simdjson pugixml libpng1.6 zlib libogg libvorbis)
[ -f "$DEST/.complete" ] && exit 0
# What an interrupted run left is fetched anew.
rm -rf "$DEST"
mkdir -p "$DEST"
(
  cd "$DEST"
  apt-get source -qq --download-only "${PACKAGES[@]}" 2>/dev/null
  for archive in *.orig.tar.*; do tar xf "$archive"; done
  rm -f ./*.tar.* ./*.dsc
  # Each library's folder without its version, for the build to find.
  for dir in */; do
    name=${dir%%[-_][0-9]*}
    [ "$name/" = "$dir" ] || mv "$dir" "$name"
  done
)
touch "$DEST/.complete"
