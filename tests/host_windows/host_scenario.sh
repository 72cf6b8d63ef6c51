#!/usr/bin/env bash
# host_scenario.sh <scenario> <korvane_app.exe> <korvane_engine.dll> <work folder> <session folder>
# Starts korvane_app.exe with the test engine in a folder of its own (program, engine, data\app.so)
# from another working directory, under the tests' wine session, and checks its exit code and what
# the engine was asked. The engine closes the window after the first frame.
set -uo pipefail
scenario="$1"
app="$2"
engine="$3"
work="$4"
state="$5"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

rm -rf "$work"
mkdir -p "$work/program/data" "$work/cwd"
cp "$app" "$engine" "$work/program/"
touch "$work/program/data/app.so"
log="$work/program/engine.log"

unset TEST_ENGINE_LOG TEST_ENGINE_FAIL TEST_ENGINE_DPI TEST_ENGINE_PROBE
export TEST_ENGINE_AUTOCLOSE=1
arguments=()
expected_exit=0
case "$scenario" in
    no_arguments) ;;
    arguments) arguments=("a b" "" "é" "c") ;;
    dpi_96) export TEST_ENGINE_DPI=96 ;;
    dpi_120) export TEST_ENGINE_DPI=120 ;;
    dpi_144) export TEST_ENGINE_DPI=144 ;;
    engine_fails)
        export TEST_ENGINE_FAIL=engine
        expected_exit=1
        ;;
    view_fails)
        export TEST_ENGINE_FAIL=view
        expected_exit=1
        ;;
    app_library_missing)
        rm "$work/program/data/app.so"
        expected_exit=1
        ;;
    app_library_only_in_working_directory)
        rm "$work/program/data/app.so"
        mkdir -p "$work/cwd/data"
        touch "$work/cwd/data/app.so"
        expected_exit=1
        ;;
    full_run) export TEST_ENGINE_PROBE=1 ;;
    *)
        echo "unknown scenario $scenario" >&2
        exit 2
        ;;
esac

cd "$work/cwd"
bash "$here/run_under_wine.sh" "$state" "$work/program/korvane_app.exe" "${arguments[@]}"
code=$?
[ "$code" -eq 77 ] && exit 77
echo "korvane_app.exe exited with $code; the engine's log:"
touch "$log"
sed 's/^/    /' "$log"

[ "$code" -eq "$expected_exit" ] || fail "exit code $code, expected $expected_exit"

has() { grep -qxF -- "$1" "$log" || fail "no line: $1"; }
has_like() { grep -qE -- "$1" "$log" || fail "no line like: $1"; }
lacks() { ! grep -qE -- "$1" "$log" || fail "unexpected line like: $1"; }

case "$scenario" in
    no_arguments)
        has_like '^create .* argc=0 '
        lacks '^arg '
        ;;
    arguments)
        has_like '^create .* argc=4 '
        has "arg 0 [a b]"
        has "arg 1 []"
        has "arg 2 [é]"
        has "arg 3 [c]"
        ;;
    dpi_96) has_like '^frame .* window=10,10,1280x720 ' ;;
    dpi_120) has_like '^frame .* window=12,12,1600x900 ' ;;
    dpi_144) has_like '^frame .* window=15,15,1920x1080 ' ;;
    engine_fails)
        has "not created: told to fail"
        lacks '^(registrar|frame) '
        ;;
    view_fails)
        has "created without a view window"
        [ "$(grep -c '^destroy$' "$log")" -eq 1 ] || fail "the engine view was not released once"
        lacks '^(registrar|frame) '
        ;;
    app_library_missing | app_library_only_in_working_directory)
        # The engine is given the library beside the program, never one from the working folder.
        has_like '^create .* app=[A-Za-z]:\\.*\\program\\data\\app\.so '
        has "not created: no application library"
        lacks '^frame '
        ;;
    full_run)
        frame="$(grep '^frame ' "$log")"
        [[ "$frame" =~ ^frame\ visible-before=0\ visible-after=1\ window=10,10,1280x720\ client=([0-9]+x[0-9]+)\ child=([0-9]+x[0-9]+)$ ]] \
            || fail "frame line: $frame"
        [ "${BASH_REMATCH[1]}" = "${BASH_REMATCH[2]}" ] || fail "the view does not fill the client area"
        expected="$(cat <<'LINES'
created
registrar audio_playback
enable audio_playback
registrar network_status
enable network_status
registrar file_open_dialog
enable file_open_dialog
registrar firebase_core
registrar secure_store
enable secure_store
registrar webrtc
enable webrtc
registrar audio_recording
enable audio_recording
registrar share
enable share
registrar sqlite3
enable sqlite3
registrar url_launcher
enable url_launcher
registrar video_player
enable video_player
next frame callback set
redraw forced
frame
fonts reloaded
claimed message answered 42
destroy
LINES
)"
        actual="$(grep -v -E '^create [0-9]' "$log" | sed 's/^frame .*/frame/')"
        [ "$actual" = "$expected" ] || fail "the engine was asked, in order:
$actual
expected:
$expected"
        ;;
esac

[ "$failures" -eq 0 ] || exit 1
echo "scenario $scenario passed"
