#!/usr/bin/env bash
# CPU use of the app's window, as % of one core over 10 s, at rest in the game's scene and
# in the background (the window hidden), on a virtual display and SDL's software renderer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
missing=()
for p in xvfb xauth xdotool; do
  [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)" = "install ok installed" ] || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
BUILD=${PIM_BUILD_DIR:-build/release}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPIM_TESTS=OFF >/dev/null
cmake --build "$BUILD" -j "${PIM_JOBS:-$(nproc)}" --target pimapp >/dev/null

display=""
for n in $(seq 90 140); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
done
[ -n "$display" ] || { echo "measure_cpu.sh: no free display number" >&2; exit 1; }
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
app=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
sleep 1
export DISPLAY="$display"
export SDL_RENDER_DRIVER=${SDL_RENDER_DRIVER:-software}
"$BUILD/app/pimapp" --script <(echo "wait 600") >/dev/null 2>&1 &
app=$!
sleep 9  # the splash is over and the game's scene at rest

ticks() { awk '{print $14 + $15}' "/proc/$app/stat"; }
# Percent of one core used over 10 s: user and system time of all the app's threads.
measure() {
  local before after
  before=$(ticks)
  sleep 10
  after=$(ticks)
  echo "scale=1; ($after - $before) * 100 / $(getconf CLK_TCK) / 10" | bc
}
rest=$(measure)
window=$(xdotool search --sync --pid "$app" | head -1)
xdotool windowunmap "$window"
sleep 1
background=$(measure)
xdotool windowmap "$window"
echo "renderer: $SDL_RENDER_DRIVER"
echo "at rest: ${rest}% of a core"
echo "in the background: ${background}% of a core"
