#!/usr/bin/env bash
# Builds the program optimised (RelWithDebInfo, in build-run/) and starts it
# on the virtual printer. Arguments go to the program:
#   scripts/run.sh [--model 4100|4200] [--factory-eeprom] [--help] [--version]
# Without a display it starts a desktop of its own (scripts/desktop.sh): a
# virtual display, a window manager and a VNC server on 127.0.0.1 only,
# says how to look at it, and ends it with the program.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/desktop.sh

extra_packages=${PICTAVA_EXTRA_PACKAGES:-}
[ -z "${DISPLAY:-}" ] && extra_packages="$extra_packages $DESKTOP_PACKAGES"
# Its own folder and build type: the test builds stay as they are.
PICTAVA_EXTRA_PACKAGES=$extra_packages PICTAVA_BUILD_TYPE=RelWithDebInfo \
    scripts/setup.sh build-run -DPICTAVA_BUILD_TESTS=OFF

program_dir=$(pwd)/build-run/src
if [ -z "${DISPLAY:-}" ]; then
    trap desktop_stop EXIT
    desktop_start "${PICTAVA_DISPLAY:-}" "${PICTAVA_VNC_PORT:-5900}"
    screen=${DESKTOP_SCREEN%x*}
    cat <<TEXT
No display here: the program runs on a desktop of its own, display $DISPLAY ($screen),
with the window manager openbox. Nothing listens beyond this machine's loopback.
  Look:    point a VNC viewer at 127.0.0.1:$DESKTOP_VNC_PORT (no password).
           From another machine: ssh -L $DESKTOP_VNC_PORT:127.0.0.1:$DESKTOP_VNC_PORT <this machine>,
           then view localhost:$DESKTOP_VNC_PORT.
  Stop:    quit the program (Quit in its quit window), or press Ctrl+C here;
           the desktop and the VNC server end with it.
  Logs:    $DESKTOP_LOGS
TEXT
fi

cd "$program_dir"
# In the background, so Ctrl+C or a kill of this script also ends the
# program and the desktop after it.
./pictava-adjust "$@" &
program=$!
trap 'kill "$program" 2>/dev/null || true' INT TERM
status=0
wait "$program" || status=$?
# A signal interrupts the first wait; the program is ending by then.
kill -0 "$program" 2>/dev/null && { wait "$program" || status=$?; }
exit "$status"
