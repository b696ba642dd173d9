#!/usr/bin/env bash
# The real game, on SDL's offscreen drivers: a second copy is refused with
# status 255 and leaves the first running; the first, told to close, ends
# with status 0.
set -u
game_dir="$1"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export XDG_RUNTIME_DIR="$(mktemp -d)"
work="$(mktemp -d)"
trap 'rm -rf "$XDG_RUNTIME_DIR" "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state"
cp -r "$game_dir/image" "$work/" 2>/dev/null
cd "$work"

"$game_dir/koble-pipsa" & first=$!
sleep 2
if ! kill -0 "$first" 2>/dev/null; then echo "the first copy did not stay up"; exit 1; fi

"$game_dir/koble-pipsa" 2> "$work/second.err"; second=$?
if [ "$second" -ne 255 ]; then echo "second copy exited $second, want 255"; kill "$first"; exit 1; fi
if ! grep -q "already running" "$work/second.err"; then echo "the second copy did not say why"; kill "$first"; exit 1; fi
if ! kill -0 "$first" 2>/dev/null; then echo "the second copy disturbed the first"; exit 1; fi

# SDL turns SIGTERM into a close of the window.
kill -TERM "$first"
wait "$first"; closed=$?
if [ "$closed" -ne 0 ]; then echo "closing gave status $closed, want 0"; exit 1; fi
# With no display at all the game says so and does not start.
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$game_dir/koble-pipsa" 2> "$work/none.err"; none=$?
if [ "$none" -ne 255 ] || ! grep -q "no display" "$work/none.err"; then
  echo "without a display: status $none, said: $(cat "$work/none.err")"; exit 1
fi
echo "second copy refused with 255; closing gave 0; no display gave 255"
