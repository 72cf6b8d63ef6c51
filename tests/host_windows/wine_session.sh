#!/usr/bin/env bash
# wine_session.sh start|stop <session folder>
# One X server and one persistent wineserver for all the Windows tests of a ctest run. Started
# with their output away from ctest's pipes: a background process holding a test's output open
# would keep ctest waiting for it.
set -uo pipefail
action="$1"
state="$2"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/wine_environment.sh"

unavailable() {
    echo "$1" >"$state/unavailable"
    echo "wine cannot start here, the Windows host tests are skipped: $1"
    exit 0
}

start() {
    mkdir -p "$state"
    stop_xvfb
    rm -f "$state/unavailable" "$state/display"
    command -v wine >/dev/null || unavailable "no wine program"
    command -v wineserver >/dev/null || unavailable "no wineserver program"
    command -v Xvfb >/dev/null || unavailable "no Xvfb program"

    # A display of its own: Xvfb picks a free number and writes it to the file.
    setsid Xvfb -displayfd 3 -screen 0 2560x1600x24 -nolisten tcp 3>"$state/display.tmp" \
        </dev/null >"$state/xvfb.log" 2>&1 &
    echo $! >"$state/xvfb.pid"
    for _ in $(seq 100); do
        [ -s "$state/display.tmp" ] && break
        sleep 0.1
    done
    [ -s "$state/display.tmp" ] || unavailable "Xvfb did not start ($(tail -1 "$state/xvfb.log"))"
    export DISPLAY=":$(tr -d '[:space:]' <"$state/display.tmp")"

    mkdir -p "$WINEPREFIX"
    # A server left over from an interrupted run of this same prefix would refuse a second one.
    wineserver -k </dev/null >/dev/null 2>&1
    wineserver -p </dev/null >"$state/wineserver.log" 2>&1 \
        || unavailable "wineserver did not start"
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "creating the wine prefix $WINEPREFIX"
        timeout 600 wineboot -i </dev/null >"$state/wineboot.log" 2>&1 \
            || unavailable "wineboot failed ($(tail -1 "$state/wineboot.log"))"
    fi
    # Starts wine's own background processes (services, desktop) now, away from the tests' pipes.
    timeout 300 wine cmd /c exit </dev/null >"$state/warmup.log" 2>&1 \
        || unavailable "a first program did not run ($(tail -1 "$state/warmup.log"))"
    mv "$state/display.tmp" "$state/display"
    echo "wine session on display $DISPLAY, prefix $WINEPREFIX"
}

stop_xvfb() {
    if [ -f "$state/xvfb.pid" ]; then
        pid="$(cat "$state/xvfb.pid")"
        # Only the X server this session started.
        if [ -r "/proc/$pid/cmdline" ] && tr '\0' ' ' <"/proc/$pid/cmdline" | grep -q '^Xvfb '; then
            kill "$pid"
        fi
        rm -f "$state/xvfb.pid"
    fi
}

stop() {
    [ -d "$WINEPREFIX" ] && wineserver -k </dev/null >/dev/null 2>&1
    stop_xvfb
    rm -f "$state/display" "$state/display.tmp"
    echo "wine session stopped"
}

case "$action" in
    start) start ;;
    stop) stop ;;
    *) echo "usage: $0 start|stop <session folder>" >&2; exit 2 ;;
esac
