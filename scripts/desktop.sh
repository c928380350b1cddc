# A desktop of its own for a machine without a display: a virtual X display
# (Xvfb, no TCP), a light window manager (openbox: title bars, moving,
# raising, closing) and a VNC server that listens on loopback only.
# Sourced by scripts/run.sh and scripts/check-desktop.sh:
#   desktop_start [display-number] [first-vnc-port]   sets DISPLAY, DESKTOP_VNC_PORT,
#                                                     DESKTOP_PIDS, DESKTOP_LOGS
#   desktop_stop                                      ends what desktop_start started
# Without a display number Xvfb takes the first free one.

DESKTOP_PACKAGES="xvfb x11vnc openbox x11-utils"
DESKTOP_SCREEN=${PICTAVA_SCREEN:-1920x1080x24}
DESKTOP_PIDS=()
DESKTOP_XVFB_PID=""
DESKTOP_WM_PID=""
DESKTOP_VNC_PID=""
DESKTOP_VNC_PORT=""
DESKTOP_LOGS=""

# Waits up to about 10 s for a command to succeed.
desktop_wait_for() {
    local tries=100
    until "$@" >/dev/null 2>&1; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.1
    done
}

desktop_wm_up() {
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"
}

desktop_start() {
    local number=${1:-}
    local first_port=${2:-5900}
    DESKTOP_LOGS=$(mktemp -d /tmp/pictava-desktop.XXXXXX)

    local displayfd="$DESKTOP_LOGS/display"
    # -noreset: a server that resets when its last client goes turns away
    # the next one for a moment (the window manager after a probe).
    if [ -n "$number" ]; then
        Xvfb ":$number" -screen 0 "$DESKTOP_SCREEN" -nolisten tcp -noreset >"$DESKTOP_LOGS/xvfb.log" 2>&1 &
    else
        Xvfb -displayfd 3 -screen 0 "$DESKTOP_SCREEN" -nolisten tcp -noreset 3>"$displayfd" >"$DESKTOP_LOGS/xvfb.log" 2>&1 &
    fi
    DESKTOP_XVFB_PID=$!
    DESKTOP_PIDS+=("$DESKTOP_XVFB_PID")
    if [ -z "$number" ]; then
        desktop_wait_for test -s "$displayfd" || { echo "Xvfb did not start: see $DESKTOP_LOGS/xvfb.log" >&2; return 1; }
        number=$(head -n1 "$displayfd")
    fi
    export DISPLAY=":$number"
    desktop_wait_for xprop -root || { echo "Xvfb did not start: see $DESKTOP_LOGS/xvfb.log" >&2; return 1; }

    openbox --sm-disable >"$DESKTOP_LOGS/openbox.log" 2>&1 &
    DESKTOP_WM_PID=$!
    DESKTOP_PIDS+=("$DESKTOP_WM_PID")
    desktop_wait_for desktop_wm_up || { echo "openbox did not start: see $DESKTOP_LOGS/openbox.log" >&2; return 1; }

    # -localhost listens on 127.0.0.1 and ::1 only; -autoport takes the
    # first free port from first_port on and prints it.
    x11vnc -display "$DISPLAY" -localhost -autoport "$first_port" -forever -shared -nopw -quiet \
        >"$DESKTOP_LOGS/vnc.out" 2>"$DESKTOP_LOGS/vnc.log" &
    DESKTOP_VNC_PID=$!
    DESKTOP_PIDS+=("$DESKTOP_VNC_PID")
    desktop_wait_for grep -q '^PORT=' "$DESKTOP_LOGS/vnc.out" \
        || { echo "x11vnc did not start: see $DESKTOP_LOGS/vnc.log" >&2; return 1; }
    DESKTOP_VNC_PORT=$(sed -n 's/^PORT=//p' "$DESKTOP_LOGS/vnc.out" | head -n1)
}

# True while the process runs (a child that ended but was not waited for
# does not count).
desktop_running() {
    local state
    state=$(ps -o stat= -p "$1" 2>/dev/null) && [[ $state != Z* ]]
}

# Asks a process to end; after 3 s it is made to. x11vnc can hang in its own
# exit handler.
desktop_end() {
    local pid=$1 tries=30
    kill "$pid" 2>/dev/null || return 0
    while desktop_running "$pid" && [ "$tries" -gt 0 ]; do
        sleep 0.1
        tries=$((tries - 1))
    done
    desktop_running "$pid" && kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null || true
}

desktop_stop() {
    # The VNC server and the window manager first: they need the display.
    for ((i = ${#DESKTOP_PIDS[@]} - 1; i >= 0; i--)); do
        desktop_end "${DESKTOP_PIDS[i]}"
    done
    DESKTOP_PIDS=()
}
