#!/usr/bin/env bash
# No room of the tree includes a header of a room above it (the order is in
# tools/include_graph.sh), and every folder holding code is one of its rooms,
# the programs, tools, tests and benchmarks with the game's. The check is
# shown to catch both on a copy of the sources: an arrow put in running up,
# and a folder of code that is no room.
# usage: rooms_include_downwards.sh GAME_DIR SOURCE_DIR
set -euo pipefail
source="$2"
bash "$source/tools/include_graph.sh" --check "$source"
copy="$(mktemp -d)"
trap 'rm -rf "$copy"' EXIT
mkdir -p "$copy/platform" "$copy/tools/sim"
cp "$source/platform/path_text.cpp" "$copy/platform/"
echo '#include "tools/sim/report.h"' >> "$copy/platform/path_text.cpp"
said="$(bash "$source/tools/include_graph.sh" --check "$copy" || true)"
grep -q '^platform -> tools .*UP$' <<<"$said" || { echo "an arrow from platform up to tools went unseen: $said"; exit 1; }
mkdir "$copy/gadgets" && echo 'int Gadget;' > "$copy/gadgets/gadget.cpp"
said="$(bash "$source/tools/include_graph.sh" --check "$copy" || true)"
grep -q '^gadgets holds code but is not a room$' <<<"$said" || { echo "a folder outside the rooms went unseen: $said"; exit 1; }
echo "ok: no arrow runs up, and the check sees one that does and a folder left out"
