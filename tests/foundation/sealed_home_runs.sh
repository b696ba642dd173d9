#!/usr/bin/env bash
# Two test runs at once in one build tree share its sealed home: each one's
# check passes while the other is still going, the last to end removes the
# home, a run that died on the way does not keep it, and a file a test leaves
# in it fails every run that sees it.
# usage: sealed_home_runs.sh GAME_DIR SOURCE_DIR
set -u
seal="$2/tests/support/sealed_home.sh"
work="$(mktemp -d)"
home="$work/sealed-home"
declare -A runner
cleanup() {
  for pid in "${runner[@]}"; do kill "$pid" 2>/dev/null; done
  chmod -R u+w "$work"
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "$*"; exit 1; }
wait_for() { until [ -e "$1" ]; do sleep 0.05; done; }

# A run as ctest makes one: a process that lives from its seal to its check.
begin() {
  bash -c 'bash "$0" seal "$1" > "$2.seal.out" 2>&1; echo $? > "$2.sealed"
           until [ -e "$2.go" ]; do sleep 0.05; done
           bash "$0" check "$1" > "$2.check.out" 2>&1; echo $? > "$2.checked"' "$seal" "$home" "$work/$1" &
  runner[$1]=$!
  wait_for "$work/$1.sealed"
  [ "$(cat "$work/$1.sealed")" = 0 ] || fail "run $1 could not seal: $(cat "$work/$1.seal.out")"
}
# The status of the run's check.
end() {
  touch "$work/$1.go"
  wait_for "$work/$1.checked"
  wait "${runner[$1]}"
  unset "runner[$1]"
  cat "$work/$1.checked"
}

begin a
begin b
[ "$(end a)" = 0 ] || fail "the first run's check failed while the second went on: $(cat "$work/a.check.out")"
[ -f "$home/data/koble-pipsa/SaveData.dat" ] || fail "the home went with the first run, the second still going"
[ "$(end b)" = 0 ] || fail "the second run's check failed: $(cat "$work/b.check.out")"
[ ! -e "$home" ] || fail "the home stayed after the last run"

begin c
kill "${runner[c]}"
wait "${runner[c]}" 2>/dev/null
unset "runner[c]"
begin d
[ "$(end d)" = 0 ] || fail "a run after one that died failed: $(cat "$work/d.check.out")"
[ ! -e "$home" ] || fail "the home stayed for a run that died"

begin e
begin f
chmod u+w "$home/home" && echo 21670 > "$home/home/SaveData.dat"
[ "$(end e)" = 1 ] && grep -q "home/SaveData.dat" "$work/e.check.out" || fail "a left file passed: $(cat "$work/e.check.out")"
[ "$(end f)" = 1 ] || fail "a left file passed the second run"
begin g
[ "$(end g)" = 0 ] || fail "the run after a failed one found the home as it was left: $(cat "$work/g.check.out")"
echo "two runs at once, a run that died and a left file: each run's check as it should be"
