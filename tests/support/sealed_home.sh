#!/usr/bin/env bash
# usage: sealed_home.sh seal|check FOLDER
# seal:  lays out a player's home in FOLDER (home, the XDG folders, their
#        settings and best score), notes every name, kind, mode, size, time
#        and checksum in it, and takes the write permission away.
# check: fails, showing what changed, unless FOLDER is exactly as sealed;
#        removes it when it is.
# A run is the process that starts this script (ctest). Two runs at once in
# one build tree share the folder: the first to begin lays it out, the last
# to end removes it, and one that died on the way is no longer counted.
set -euo pipefail
if [ $# -ne 2 ] || { [ "$1" != seal ] && [ "$1" != check ]; }; then
    echo "usage: $0 seal|check FOLDER" >&2
    exit 2
fi
mode="$1"
folder="$2"
notes="$folder.sealed"
runs="$folder.runs"

listing() (
    cd "$folder"
    find . -printf '%p %y %m %s %T@\n' | LC_ALL=C sort
    find . -type f -exec md5sum {} + | LC_ALL=C sort -k2
)

# A process named by its id and its start time, so that an id the system
# has given again to another process is not taken for it.
process() {
    local stat fields
    stat="$(cat "/proc/$1/stat" 2>/dev/null)" || return 0
    stat="${stat##*) }"
    read -ra fields <<<"$stat"
    echo "$1 ${fields[19]}"
}

# The runs that began on this folder and are still going.
live_runs() {
    [ -e "$runs" ] || return 0
    local pid start
    while read -r pid start; do
        if [ "$(process "$pid")" = "$pid $start" ]; then echo "$pid $start"; fi
    done <"$runs"
}

unseal() {
    if [ -e "$folder" ]; then chmod -R u+w "$folder"; fi
    rm -rf "$folder" "$notes" "$runs"
}

this_run="$(process "$PPID")"
exec 9>"$folder.lock"
flock 9
others="$(live_runs | grep -vxF "$this_run" || true)"

case "$mode" in
seal)
    if [ -z "$others" ]; then
        unseal
        mkdir -p "$folder"/{home/.config/koble-pipsa,config/koble-pipsa,data/koble-pipsa,state,cache,runtime}
        printf 'fullscreen = 1\nwidth = 1024\nheight = 896\n' >"$folder/config/koble-pipsa/window.ini"
        cp "$folder/config/koble-pipsa/window.ini" "$folder/home/.config/koble-pipsa/window.ini"
        printf 'jump = X\n' >"$folder/config/koble-pipsa/controls.ini"
        printf '\x39\x30\x00\x00' >"$folder/data/koble-pipsa/SaveData.dat"
        chmod -R a-w "$folder"
        listing >"$notes"
    fi
    { [ -z "$others" ] || echo "$others"; echo "$this_run"; } >"$runs"
    ;;
check)
    if [ -n "$others" ]; then echo "$others" >"$runs"; else rm -f "$runs"; fi
    if ! changes=$(diff "$notes" <(listing) 2>&1); then
        echo "a test left a file in, or changed a file of, a home it was not given ($folder):"
        echo "$changes"
        exit 1
    fi
    if [ -z "$others" ]; then unseal; fi
    ;;
esac
