#!/usr/bin/env bash
# usage: sealed_home.sh seal|check FOLDER
# seal:  lays out a player's home in FOLDER (home, the XDG folders, their
#        settings and best score), notes every name, kind, mode, size, time
#        and checksum in it, and takes the write permission away.
# check: fails, showing what changed, unless FOLDER is exactly as sealed;
#        removes it when it is.
set -euo pipefail
mode="$1"
folder="$2"
notes="$folder.sealed"

listing() {
    cd "$folder"
    find . -printf '%p %y %m %s %T@\n' | LC_ALL=C sort
    find . -type f -exec md5sum {} + | LC_ALL=C sort -k2
}

unseal() {
    if [ -e "$folder" ]; then chmod -R u+w "$folder"; fi
    rm -rf "$folder" "$notes"
}

case "$mode" in
seal)
    unseal
    mkdir -p "$folder"/{home/.config/koble-pipsa,config/koble-pipsa,data/koble-pipsa,state,cache,runtime}
    printf 'fullscreen = 1\nwidth = 1024\nheight = 896\n' >"$folder/config/koble-pipsa/window.ini"
    cp "$folder/config/koble-pipsa/window.ini" "$folder/home/.config/koble-pipsa/window.ini"
    printf 'jump = X\n' >"$folder/config/koble-pipsa/controls.ini"
    printf '\x39\x30\x00\x00' >"$folder/data/koble-pipsa/SaveData.dat"
    chmod -R a-w "$folder"
    listing >"$notes"
    ;;
check)
    if ! changes=$(diff "$notes" <(listing)); then
        echo "a test left a file in, or changed a file of, a home it was not given ($folder):"
        echo "$changes"
        exit 1
    fi
    unseal
    ;;
*)
    echo "usage: $0 seal|check FOLDER" >&2
    exit 2
    ;;
esac
