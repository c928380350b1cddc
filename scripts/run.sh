#!/usr/bin/env bash
# Builds the program and starts it on the virtual printer.
#   scripts/run.sh [--model 4100|4200] [--factory-eeprom]
# Without a display it starts a virtual one (Xvfb) and a VNC server that
# listens on 127.0.0.1 only, and says how to look at it.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${DISPLAY:-}" ]; then
    PICTAVA_EXTRA_PACKAGES="xvfb x11vnc" scripts/setup.sh build
else
    scripts/setup.sh build
fi

program_dir=$(pwd)/build/src
if [ -z "${DISPLAY:-}" ]; then
    display_number=${PICTAVA_DISPLAY:-77}
    export DISPLAY=:$display_number
    Xvfb "$DISPLAY" -screen 0 1280x900x24 -nolisten tcp >/tmp/pictava-xvfb.log 2>&1 &
    xvfb_pid=$!
    sleep 1
    vnc_port=${PICTAVA_VNC_PORT:-5900}
    x11vnc -display "$DISPLAY" -localhost -rfbport "$vnc_port" -forever -shared -nopw -quiet \
        >/tmp/pictava-vnc.log 2>&1 &
    vnc_pid=$!
    trap 'kill $vnc_pid $xvfb_pid 2>/dev/null || true' EXIT
    echo "No display here: the program runs on the virtual display $DISPLAY."
    echo "See it with a VNC viewer at 127.0.0.1:$vnc_port (from another machine:"
    echo "  ssh -L $vnc_port:127.0.0.1:$vnc_port <this machine>, then view localhost:$vnc_port)."
fi

cd "$program_dir"
./pictava-adjust "$@"
