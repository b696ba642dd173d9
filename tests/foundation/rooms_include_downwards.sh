#!/usr/bin/env bash
# No room of the tree includes a header of a room above it (the order is in
# tools/include_graph.sh), and every folder holding code is one of its rooms,
# the programs, tools, tests and benchmarks with the game's. The check is
# shown to catch both on a copy of the sources: an arrow put in running up,
# a program's header included by a tool or by the recording beneath both,
# and a folder of code that is no room.
# usage: rooms_include_downwards.sh GAME_DIR SOURCE_DIR
set -euo pipefail
source="$2"
bash "$source/tools/include_graph.sh" --check "$source"
copy="$(mktemp -d)"
trap 'rm -rf "$copy"' EXIT
# Each case: a file that gains an include, and the arrow up it must show.
while read -r file header arrow; do
    mkdir -p "$copy/$(dirname "$file")"
    cp "$source/$file" "$copy/$file"
    echo "#include \"$header\"" >> "$copy/$file"
    said="$(bash "$source/tools/include_graph.sh" --check "$copy" || true)"
    grep -q "^$arrow *(1)  UP$" <<<"$said" || { echo "$file including $header went unseen: $said"; exit 1; }
    rm "$copy/$file"
done <<'CASES'
platform/path_text.cpp tools/sim/report.h platform  -> tools
tools/soak/soak_main.cpp programs/desktop/options.h tools     -> programs
recording/run_tape.cpp tools/sim/report.h recording -> tools
CASES
mkdir "$copy/gadgets" && echo 'int Gadget;' > "$copy/gadgets/gadget.cpp"
said="$(bash "$source/tools/include_graph.sh" --check "$copy" || true)"
grep -q '^gadgets holds code but is not a room$' <<<"$said" || { echo "a folder outside the rooms went unseen: $said"; exit 1; }
echo "ok: no arrow runs up, and the check sees one that does and a folder left out"
