#!/usr/bin/env bash
# The game installed into a fresh prefix as a packager would: every file in
# its place and nothing else, the menu entry and the metainfo valid, and the
# installed game, started away from any game folder, finding every picture,
# sound and font and keeping its files in the player's folders.
set -u
game_dir="$1"
build="$(dirname "$game_dir")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
fail() { echo "$*"; exit 1; }

cmake --install "$build" --prefix "$prefix" > "$work/install.log" || fail "install failed: $(cat "$work/install.log")"
share="$prefix/share"

# Exactly the one program, and the game's pictures and sounds as built.
[ ! -e "$prefix/bin" ] || fail "bin/ made: $(ls "$prefix/bin")"
[ "$(ls "$prefix/games")" = "koble-pipsa" ] || fail "games holds: $(ls "$prefix/games")"
[ -z "$(find "$prefix" -type f \( -name 'koble-pipsa-*' -o -name 'test_*' \))" ] || fail "tools or tests installed"
for folder in image sound; do
  diff -r "$game_dir/$folder" "$share/games/koble-pipsa/$folder" > /dev/null || fail "$folder/ differs from the build"
done
[ "$(readlink "$share/games/koble-pipsa/Sound")" = "sound" ] || fail "Sound/ does not name sound/"
for file in games/koble-pipsa/controls.ini applications/koble-pipsa.desktop man/man6/koble-pipsa.6.gz; do
  [ -s "$share/$file" ] || fail "missing $file"
done
# Each icon is the size its folder names: the width and height in the PNG header.
for size in 32 48 64 128 256; do
  icon="$share/icons/hicolor/${size}x${size}/apps/koble-pipsa.png"
  [ -f "$icon" ] || fail "no ${size}px icon"
  header="$(od -An -tu1 -j16 -N8 "$icon" | tr -s ' ')"
  [ "$header" = " 0 0 $((size / 256)) $((size % 256)) 0 0 $((size / 256)) $((size % 256))" ] ||
    fail "the ${size}px icon's header says $header"
done

desktop-file-validate "$share/applications/koble-pipsa.desktop" || fail "desktop entry not valid"
grep -q '^Categories=Game;ArcadeGame;$' "$share/applications/koble-pipsa.desktop" || fail "categories"
grep -qx "Exec=$prefix/games/koble-pipsa" "$share/applications/koble-pipsa.desktop" || fail "the menu entry runs another program"
metainfo=("$share"/metainfo/*.metainfo.xml)
[ ${#metainfo[@]} -eq 1 ] || fail "metainfo: ${metainfo[*]}"
appstreamcli validate --no-net "${metainfo[0]}" > "$work/appstream.log" ||
  fail "metainfo not valid: $(cat "$work/appstream.log")"
zcat "$share/man/man6/koble-pipsa.6.gz" | grep -q 'controls.ini' || fail "the man page does not tell of controls.ini"

# The installed game, headless, from a folder that holds an image/ folder of
# its own (a player's pictures): never taken for the game's.
mkdir -p "$work/home/image"
cd "$work/home"
export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" XDG_RUNTIME_DIR="$work"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
"$prefix/games/koble-pipsa" --check > "$work/check.out" 2>&1; status=$?
cat "$work/check.out"
[ "$status" -eq 0 ] || fail "--check gave status $status"
grep -qx "data folder: $share/games/koble-pipsa" "$work/check.out" || fail "not the installed data folder"
[ "$(grep -c ', missing 0$' "$work/check.out")" -eq 3 ] || fail "something is missing"
grep -q "^pictures: [1-9]" "$work/check.out" && grep -q "^sounds: [1-9]" "$work/check.out" || fail "nothing loaded"

# A real start: the best score's folder is made, the window's size kept when
# the game is closed, and what it said (a line of controls.ini it refused)
# kept in its log for a player who started it from the menu.
mkdir -p "$work/config/koble-pipsa"
echo 'fire = F' > "$work/config/koble-pipsa/controls.ini"
"$prefix/games/koble-pipsa" > "$work/run.out" 2>&1 & game=$!
for _ in $(seq 50); do [ -d "$work/data/koble-pipsa" ] && break; sleep 0.1; done
sleep 1
kill -TERM "$game"
wait "$game"; status=$?
[ "$status" -eq 0 ] || fail "closing gave $status: $(cat "$work/run.out")"
[ -d "$work/data/koble-pipsa" ] || fail "no folder for the best score"
grep -q "controls.ini:1: unknown control 'fire'" "$work/run.out" || fail "the refused line was not said: $(cat "$work/run.out")"
grep -q "controls.ini:1: unknown control 'fire'" "$work/state/koble-pipsa/koble-pipsa.log" ||
  fail "the refused line is not in the log"
grep -qx 'width = 512' "$work/config/koble-pipsa/window.ini" || fail "window not remembered"
[ "$(ls -A "$work/home")" = image ] || fail "the game left files in the folder it was started from: $(ls -A "$work/home")"
echo "installed $(find "$prefix" -type f | wc -l) files; both validators pass; the installed game found everything"
