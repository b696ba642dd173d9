#!/usr/bin/env bash
# usage: include_graph.sh [--check] [SOURCE_DIR]
#
# The game's rooms, highest first. A room may include its own headers and
# those of any room below it, never one above: the frame loop sees
# everything, the kit sees nothing of the game.
#
#   bench    the benchmarks
#   tests    the tests, one binary a folder
#   board    koble-pipsa-board, the scoreboard that plays the runs it is sent
#   programs the game's doors, one a program: desktop/ (the game in its
#            window), web/ (the page's program), windows/ (the Windows one)
#   tools    the developer's tools: the sim, the route finder, the soak,
#            the fuzzers, the map overview
#   recording a run as a file: the replay format, its end lines, and the
#            window's recording and playing back of runs
#   assets   the generator of every picture and sound
#   menus    the pause menu, the options, the controls, how to play, run
#            between the game's frames by the programs with a player
#   app      the frame loop, the loaders, the best-score file, savestates, settings
#   scenes   the scene machine and the scenes in the order of play
#   hud      the status line and the cards over the play
#   enemies  the enemy pool, its kinds and the bosses
#   objects  the object pool and its kinds
#   hero     the heroine's steps and her stones
#   data     the built-in stage layouts
#   stage    the run's record and the controls' counters the frame loop
#            hands to every step, the map, the camera, the frame's list of
#            popping blocks, the shared rules
#   platform the kit
#
# Prints one line per arrow between rooms, "from -> to  (includes)", with
# UP marking an arrow that runs up, and any folder holding code that is not
# a room. With --check it prints only those and exits 1 when there is one.
set -euo pipefail

check=0
if [ "${1:-}" = "--check" ]; then
    check=1
    shift
fi
root="${1:-$(dirname "$0")/..}"
cd "$root"

rooms=(bench tests board programs tools recording assets menus app scenes hud enemies objects hero data stage platform)
declare -A rank
for i in "${!rooms[@]}"; do rank[${rooms[$i]}]=$i; done

arrows=$(for room in "${rooms[@]}"; do
    [ -d "$room" ] || continue
    find "$room" -name '*.cpp' -o -name '*.h' | sort | while read -r file; do
        sed -n 's|^#include "\([a-z_]*\)/.*"|\1|p' "$file" | while read -r to; do
            [ "$to" = "$room" ] || [ -z "${rank[$to]+x}" ] || echo "$room $to"
        done
    done
done | sort | uniq -c)

up=0
while read -r count from to; do
    [ -n "$from" ] || continue
    mark=""
    if [ "${rank[$to]}" -lt "${rank[$from]}" ]; then
        mark="  UP"
        up=1
    fi
    if [ $check -eq 0 ] || [ -n "$mark" ]; then printf '%-9s -> %-9s (%d)%s\n' "$from" "$to" "$count" "$mark"; fi
done <<<"$arrows"
# Every folder of the tree that holds code is a room of the list, so none
# is left out of the count.
for folder in */; do
    folder="${folder%/}"
    case "$folder" in build*) continue ;; esac
    [ -n "${rank[$folder]+x}" ] && continue
    if [ -n "$(find "$folder" \( -name '*.cpp' -o -name '*.h' \) -print -quit)" ]; then
        echo "$folder holds code but is not a room"
        up=1
    fi
done
[ $check -eq 0 ] || [ $up -eq 0 ]
