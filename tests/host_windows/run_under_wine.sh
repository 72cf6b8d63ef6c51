#!/usr/bin/env bash
# run_under_wine.sh <session folder> <program.exe> [arguments...]
# Runs a Windows program in the wine session that wine_session.sh started (ctest starts it first).
# Exits 77, which ctest reports as skipped, when that session found wine unusable.
set -euo pipefail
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
exec timeout --kill-after=10 100 wine "$@"
