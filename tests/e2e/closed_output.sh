#!/usr/bin/env bash
# A run whose standard output closes (its reader took what it wanted and left) ends as
# after a stop signal, here SIGPIPE: at the end of the frame, its saves written, its one
# summary line on standard error with stop=signal, exit code 141. Never killed by the
# signal itself.
source "$(dirname "${BASH_SOURCE[0]}")/harness.bash"

# Runs "$@" with its standard output a pipe whose reader has already gone; the exit code
# ends up in $rc, its standard error in $out.
closed_output() {
  rc=0
  python3 -c 'import os, subprocess, sys
r, w = os.pipe()
os.close(r)
sys.exit(subprocess.call(sys.argv[1:], stdout=w, stderr=open(os.environ["ERR"], "wb")))' "$@" || rc=$?
  out=$(cat "$ERR")
}
export ERR="$data/err"
# One summary, on standard error, of a run stopped as by a signal that saved everything.
stopped() {
  [[ $rc == 141 ]] || fail "$1: exit code $rc"
  [[ $(grep -c '^summary: ' "$ERR") == 1 ]] || fail "$1: $(grep -c '^summary: ' "$ERR") summary lines on standard error"
  [[ $(stat stop) == signal && $(stat saved) == yes ]] || fail "$1: stop=$(stat stop) saved=$(stat saved)"
}

# The kit's first line is enough for `head -1`: the run stops, its save game is on disk.
# (Each run's limit is far past where it stops, and only ends a run that did not.)
mkdir "$data/kit"
set +o pipefail
"$bin" kit --seconds 100 --data-dir "$data/kit" 2>"$ERR" | head -1 >"$data/first"
rc=${PIPESTATUS[0]}
out=$(cat "$ERR")
stopped "kit | head -1"
grep -qF "Create file in $data/kit/____SaveGames.dat" "$data/first" || fail "head -1 got: $(cat "$data/first")"
[[ -s $data/kit/____SaveGames.dat ]] || fail "the kit's save game was not written"

# Up to the menu for `grep -m1`: the boot's saves are in the store. (How far past the
# menu the run gets before grep has gone depends on the machine; these stay as stored.)
mkdir "$data/play"
"$bin" play --offline --seconds 200 --data-dir "$data/play" 2>"$ERR" | grep -m1 -- '------- OnSceneLoaded Menu' >/dev/null
rc=${PIPESTATUS[0]}
set -o pipefail
out=$(cat "$ERR")
stopped "play | grep -m1"
grep -qx 'log: standard output has closed; the run stops at the end of this frame' "$ERR" || fail "no word why it stopped"
for want in "SessionCount 1" "IsGotWelcomeGift true"; do
  got=$("$bin" prefs get "${want% *}" --data-dir "$data/play")
  [[ $got == "${want#* }" ]] || fail "stored ${want% *}: $got, expected ${want#* }"
done

# With the log in a file only the summary meets the closed output: the run played to its
# end, the log holds all of it and the summary goes to standard error.
mkdir "$data/demo"
closed_output "$bin" demo --frames 30 --data-dir "$data/demo" --log "$data/demo.log"
[[ $rc == 141 && $(stat stop) == frames && $(stat frames) == 30 ]] || fail "demo --log: exit code $rc, $(tail -n 1 "$ERR")"
grep -q '^demo: scene Demo_Start started' "$data/demo.log" || fail "the log file lost its lines"

# A standard output closed before the start (`>&-`) is no file for the run to write its
# log into: it plays as with its output thrown away.
mkdir "$data/shut"
rc=0
"$bin" demo --frames 30 --data-dir "$data/shut" >&- 2>"$ERR" || rc=$?
out=$(cat "$ERR")
[[ $rc == 0 && ! -s $data/shut/ironquake.lock && -s $data/shut/prefs.sqlite3 ]] || fail "demo >&-: exit code $rc"

# A command that only prints says it could not, --help among them.
closed_output "$bin" prefs list --data-dir "$data/play"
[[ $rc == 141 ]] || fail "prefs list to a closed output: exit code $rc"
closed_output "$bin" --help
[[ $rc == 141 ]] || fail "--help to a closed output: exit code $rc"

# A full output is no closed one: what failed is said once on standard error, nothing
# claims the reader left, and the exit code is 74. A run still plays to its end, saved.
full="standard output cannot be written (No space left on device); what goes there is lost"
if [[ -c /dev/full ]]; then
  for cmd in "--help" "prefs list --data-dir $data/play" "demo --frames 30 --data-dir $data/full"; do
    rc=0
    # shellcheck disable=SC2086
    "$bin" $cmd >/dev/full 2>"$ERR" || rc=$?
    out=$(cat "$ERR")
    [[ $rc == 74 ]] || fail "$cmd >/dev/full: exit code $rc"
    [[ $(grep -cxF "$full" "$ERR") == 1 ]] || fail "$cmd >/dev/full: not said once why"
    if grep -qE "closed|reader" "$ERR"; then fail "$cmd >/dev/full: said its reader left"; fi
  done
  [[ $(stat stop) == frames && $(stat saved) == yes ]] || fail "demo >/dev/full: stop=$(stat stop) saved=$(stat saved)"
else
  echo "no /dev/full here: a full output is not tried"
fi
echo "closed output: ok"
