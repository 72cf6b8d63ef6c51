# Sourced by the scripts that run Windows programs for the tests: one wine prefix inside the build
# tree, no debug chatter, no prompts to fetch Mono or Gecko, no menu entries written to the user's
# desktop, and a UTF-8 locale (without it wine mangles non-ASCII arguments before the program sees
# them).
# Needs $state, the session's folder.
export WINEPREFIX="$state/prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export LC_ALL=C.UTF-8
export WINEARCH=win64
