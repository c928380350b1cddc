#!/usr/bin/env bash
# Checks the desktop scripts/run.sh starts where there is no display: the
# window manager runs and decorates windows, the VNC server answers on
# loopback, and nothing listens beyond loopback. Cleans up after itself.
# Exit code 77 (skipped) when the desktop's programs are not installed.
set -uo pipefail
cd "$(dirname "$0")/.."
source scripts/desktop.sh

for tool in Xvfb x11vnc openbox xprop xmessage ss; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed (scripts/run.sh installs it: $DESKTOP_PACKAGES)"
        exit 77
    fi
done

failures=0
fail() {
    echo "FAIL $*"
    failures=$((failures + 1))
}
client_pid=""
cleanup() {
    [ -n "$client_pid" ] && desktop_end "$client_pid"
    desktop_stop
    [ -n "$DESKTOP_LOGS" ] && rm -rf "$DESKTOP_LOGS"
}
trap cleanup EXIT

# Away from the ports a person's desktop would take.
if ! desktop_start "" 5990; then
    cat "$DESKTOP_LOGS"/*.log 2>/dev/null
    exit 1
fi
echo "desktop on $DISPLAY, VNC port $DESKTOP_VNC_PORT"

# The window manager names itself on the root window.
wm_window=$(xprop -root _NET_SUPPORTING_WM_CHECK | awk '{print $NF}')
xprop -id "$wm_window" _NET_WM_NAME | grep -q '"Openbox"' || fail "openbox does not name itself"

# It gives a window a frame with a title bar.
xmessage -name pictava-check "title bar" >/dev/null 2>&1 &
client_pid=$!
desktop_wait_for sh -c 'xprop -name pictava-check _NET_FRAME_EXTENTS | grep -q "="' \
    || fail "a window got no frame"
extents=$(xprop -name pictava-check _NET_FRAME_EXTENTS | sed 's/.*= //')
top=$(echo "$extents" | cut -d, -f3 | tr -d ' ')
[ "${top:-0}" -gt 5 ] || fail "no title bar above a window (frame extents $extents)"

# Every listening TCP socket of the desktop's programs is on loopback, and
# the VNC server has one.
listening=$(ss -H -ltnp)
vnc_sockets=0
for pid in "${DESKTOP_PIDS[@]}"; do
    while read -r address; do
        [ -n "$address" ] || continue
        case "$address" in
        127.0.0.1:* | "[::1]:"*) [ "$pid" = "$DESKTOP_VNC_PID" ] && vnc_sockets=$((vnc_sockets + 1)) ;;
        *) fail "process $pid listens on $address" ;;
        esac
    done < <(echo "$listening" | grep "pid=$pid," | awk '{print $4}')
done
[ "$vnc_sockets" -gt 0 ] || fail "the VNC server listens on no loopback port"
echo "$listening" | grep -q "pid=$DESKTOP_XVFB_PID," && fail "Xvfb listens on TCP"

# The VNC server answers there with its protocol greeting.
if exec 3<>"/dev/tcp/127.0.0.1/$DESKTOP_VNC_PORT"; then
    greeting=""
    read -r -t 5 -n 12 -u 3 greeting || true
    exec 3<&- 3>&-
    [[ "$greeting" == RFB* ]] || fail "no VNC greeting on 127.0.0.1:$DESKTOP_VNC_PORT (got '$greeting')"
else
    fail "cannot reach 127.0.0.1:$DESKTOP_VNC_PORT"
fi

pids=("${DESKTOP_PIDS[@]}" "$client_pid")
cleanup
client_pid=""
for pid in "${pids[@]}"; do
    desktop_running "$pid" && fail "process $pid still runs after the stop"
done

if [ "$failures" -eq 0 ]; then
    echo "desktop check: window manager, title bars and loopback-only VNC all right"
fi
exit $((failures > 0))
