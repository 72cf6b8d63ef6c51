#!/usr/bin/env bash
# run_under_wine.sh [--retry-if-silent] <session folder> <program.exe> [arguments...]
# Runs a Windows program in the wine session that wine_session.sh started (ctest starts it first).
# Exits 77, which ctest reports as skipped, when that session found wine unusable.
# --retry-if-silent: for programs that always print (the GoogleTest runner), a failure with no
# output at all means wine never started the program (seen now and then on a loaded machine);
# such a run is tried again, at most twice.
set -euo pipefail
retry_if_silent=0
if [ "${1:-}" = "--retry-if-silent" ]; then
    retry_if_silent=1
    shift
fi
state="$1"
shift
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
if [ -f "$state/unavailable" ]; then
    echo "skipped: wine cannot start here: $(cat "$state/unavailable")"
    exit 77
fi
if [ ! -f "$state/display" ]; then
    echo "no wine session in $state: run the test through ctest, which starts one" >&2
    exit 1
fi
source "$here/wine_environment.sh"
export DISPLAY=":$(cat "$state/display")"
if [ "$retry_if_silent" -eq 0 ]; then
    exec timeout --kill-after=10 100 wine "$@"
fi

output="$(mktemp)"
trap 'rm -f "$output"' EXIT
for attempt in 1 2 3; do
    code=0
    timeout --kill-after=10 35 wine "$@" >"$output" 2>&1 || code=$?
    # 124 and 137: the run was stopped for taking too long, which is the program's own fault.
    if [ "$code" -eq 0 ] || [ -s "$output" ] || [ "$code" -eq 124 ] || [ "$code" -eq 137 ]; then
        cat "$output"
        exit "$code"
    fi
    echo "wine did not start the program (exit $code, no output), attempt $attempt of 3" >&2
    sleep 1
done
exit "$code"
