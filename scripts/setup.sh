#!/usr/bin/env bash
# Shared set-up of ./play and ./check: install what is missing, configure, build.
# Sourced, not run: it leaves ROOT and BUILD set for the caller.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD="$ROOT/build"

PACKAGES=(
  cmake g++ make pkg-config clang libclang-rt-14-dev
  liballegro5-dev liballegro-image5-dev liballegro-audio5-dev liballegro-acodec5-dev
  liballegro-dialog5-dev liballegro-ttf5-dev
  libgtest-dev libvorbis-dev fonts-dejavu-core
  xvfb xdotool imagemagick x11-apps linux-perf libx11-dev umockdev libumockdev-dev
  dpkg-dev debhelper lintian desktop-file-utils appstream man-db
)

missing_packages() {
  local p
  for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      printf '%s\n' "$p"
    fi
  done
}

install_missing() {
  local missing
  mapfile -t missing < <(missing_packages)
  [ "${#missing[@]}" -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Run as root:" >&2
    echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
}

build_all() {
  cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$BUILD" -j "$(nproc)"
}

# How the suites run: two at a time, the output of a failure shown, and a test that hangs run
# once more. Allegro 5.2.8's OpenAL driver, the one these headless runs play through, can lose
# its wake-up when a voice stops (its mixing thread sets the "stopped" flag and signals without
# the voice's lock, between the stopping thread's last look at the flag and its wait), and the
# process then waits forever as it closes its sound. One test of a CI run hung with none of
# its checks failed, as this does; a small program that closes a voice in a loop hangs that
# way at once when every condition wait is delayed by a few milliseconds. A test that fails,
# or hangs twice, still fails, and the first timeout stays in the log.
CTEST_ARGS=(--output-on-failure -j 2 --repeat after-timeout:2)

# Tests, the benchmark and the soak run headless. Audio goes to a null ALSA device; Allegro
# plays through OpenAL, which would mix as fast as that device swallows (a whole core), so
# OpenAL's own null output, which keeps real time, is chosen. Without an X display, a private
# Xvfb on the first free display from :$1 up, stopped when the calling script exits. It runs
# with -noreset: by default an X server resets when its last client leaves and refuses the
# clients that connect meanwhile, so a test starting as another ended found no display.
XVFB_PID=""
stop_xvfb() { [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null; true; }
start_headless() {
  export ALSA_CONFIG_PATH="$ROOT/tests/alsa-null.conf"
  export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
  [ -n "${DISPLAY:-}" ] && return 0
  local n=$1
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  XVFB_PID=$!
  trap stop_xvfb EXIT
  export DISPLAY=":$n"
  for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
  xdotool getdisplaygeometry >/dev/null 2>&1 || { echo "Xvfb did not start on $DISPLAY" >&2; exit 1; }
}
