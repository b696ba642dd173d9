#!/usr/bin/env bash
# No room of the game includes a header of a room above it (the order is in
# tools/include_graph.sh); an arrow running up is printed.
# usage: rooms_include_downwards.sh GAME_DIR SOURCE_DIR
exec bash "$2/tools/include_graph.sh" --check "$2"
