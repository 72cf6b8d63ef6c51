#!/bin/sh
# Runs a test program inside a private D-Bus session with an unlocked gnome-keyring whose files
# live in a throw-away home, so no real keyring is ever touched. Exits with 77 (skipped) when the
# programs are missing.
set -u
for tool in dbus-run-session gnome-keyring-daemon; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped: $tool is not installed"
        exit 77
    fi
done
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT INT TERM
mkdir -p "$home/data" "$home/config" "$home/cache" "$home/run"
chmod 700 "$home/run"
HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/run" KORVANE_KEYRING_TEST=1 \
    dbus-run-session -- sh -c '
        printf "korvane-test\n" | gnome-keyring-daemon --unlock --components=secrets >/dev/null || exit 77
        exec "$@"' sh "$@"
