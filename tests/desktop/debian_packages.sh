#!/usr/bin/env bash
# The Debian packages made from this build as scripts/package makes them:
# lintian finds nothing to say (nor about the hardening or the stripping),
# each holds what it should and nothing else, and the game unpacked from them
# finds every picture, sound and font.
set -u
game_dir="$1"
build="$(dirname "$game_dir")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "$*"; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" > "$work/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$work/cpack.log")"
version="$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")"
game="$work/koble-pipsa_${version}_$(dpkg --print-architecture).deb"
data="$work/koble-pipsa-data_${version}_all.deb"
[ -f "$game" ] && [ -f "$data" ] || fail "packages made: $(ls "$work")"

board="$work/koble-pipsa-board_${version}_$(dpkg --print-architecture).deb"
[ -f "$board" ] || fail "no scoreboard package: $(ls "$work")"

# Every tag lintian knows, down to the pedantic ones, is a failure.
lintian --info --pedantic --display-experimental "$game" "$data" "$board" > "$work/lintian.log" 2>&1
grep -v '^running with root privileges' "$work/lintian.log" > "$work/tags.log"
[ ! -s "$work/tags.log" ] || fail "lintian: $(cat "$work/tags.log")"

field() { dpkg-deb --field "$1" "$2"; }
[ "$(field "$data" Architecture)" = all ] || fail "the data package is for $(field "$data" Architecture)"
field "$game" Depends | grep -q "koble-pipsa-data (= $version)" || fail "depends: $(field "$game" Depends)"
[ "$(field "$game" Section)" = games ] || fail "section $(field "$game" Section)"

dpkg -c "$game" | awk '{print $6}' | sed 's|^\./||' | grep -v '/$' | sort > "$work/game.list"
dpkg -c "$data" | awk '{print $6}' | sed 's|^\./||' | grep -v '/$' | sort > "$work/data.list"
for package in game data; do
  name=koble-pipsa
  [ "$package" = data ] && name=koble-pipsa-data
  for doc in copyright changelog.gz; do
    grep -qx "usr/share/doc/$name/$doc" "$work/$package.list" || fail "$name has no $doc"
  done
done
[ -z "$(grep -v '^usr/games/koble-pipsa$\|^usr/share/\(doc/koble-pipsa\|icons\|man\|metainfo\|applications\)/' "$work/game.list")" ] ||
  fail "the program's package holds more than the program and its desktop files: $(cat "$work/game.list")"
grep -qx usr/games/koble-pipsa "$work/game.list" || fail "no /usr/games/koble-pipsa"
grep -qx usr/share/man/man6/koble-pipsa.6.gz "$work/game.list" || fail "no man page in section 6"
field "$board" Depends | grep -q "koble-pipsa-data (= $version)" || fail "board depends: $(field "$board" Depends)"
dpkg -c "$board" | awk '{print $6}' | sed 's|^\./||' | grep -v '/$' | sort > "$work/board.list"
for f in usr/games/koble-pipsa-board usr/share/man/man6/koble-pipsa-board.6.gz \
  lib/systemd/system/koble-pipsa-board.service usr/share/doc/koble-pipsa-board/copyright; do
  grep -qx "$f" "$work/board.list" || fail "the scoreboard's package has no $f: $(cat "$work/board.list")"
done
[ -z "$(grep -v '^usr/share/\(games/koble-pipsa\|doc/koble-pipsa-data\)/' "$work/data.list")" ] ||
  fail "the data package holds more than the game's data"
[ "$(grep -c '^usr/share/games/koble-pipsa/image/.*\.png$' "$work/data.list")" -gt 0 ] || fail "no pictures"
[ "$(grep -c '^usr/share/games/koble-pipsa/sound/.*\.wav$' "$work/data.list")" -gt 0 ] || fail "no sounds"

# The menu entry and the man page name the places the packages use.
root="$work/root"
dpkg-deb -x "$game" "$root" && dpkg-deb -x "$data" "$root" || fail "cannot unpack"
grep -qx 'Exec=/usr/games/koble-pipsa' "$root/usr/share/applications/koble-pipsa.desktop" ||
  fail "menu entry: $(grep Exec "$root/usr/share/applications/koble-pipsa.desktop")"
zcat "$root/usr/share/man/man6/koble-pipsa.6.gz" | grep -q '/usr/share/games/koble-pipsa/controls\.ini' ||
  fail "the man page does not name the installed controls.ini"

# The program as packed (stripped) finds its data from where it lies.
mkdir -p "$work/home/image"
cd "$work/home"
HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" \
  XDG_RUNTIME_DIR="$work" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  "$root/usr/games/koble-pipsa" --check > "$work/check.out" 2>&1 || fail "--check: $(cat "$work/check.out")"
grep -qx "data folder: $root/usr/share/games/koble-pipsa" "$work/check.out" || fail "$(cat "$work/check.out")"
echo "lintian: nothing to say; $(wc -l < "$work/game.list") files in koble-pipsa," \
  "$(wc -l < "$work/data.list") in koble-pipsa-data; the unpacked game found everything"
