#!/usr/bin/env bash
# A city payment when only one of the kit's two files can be written. Under a file-size
# limit (ulimit -f 3) the save game (108 bytes) fits and the mission file (3 KB) does
# not; with a folder put in the save game's place once the city has read it (as a data
# folder path too long for the save game's temporary name alone leaves it), only the
# mission file can be written. The run says which file failed, offers no other
# mission and ends saved=no; a next run under the same fault keeps what is on disk;
# once mended, every mission is paid once and marked done once.
source "$(dirname "${BASH_SOURCE[0]}")/../harness.bash"
release_runner
payments=(500 300 700 0)
city() { "$bin" kit --scene KitCity --seconds 400 --data-dir "$dir" "$@"; }
limited() { bash -c 'ulimit -f 3; exec "$@"' _ "$bin" kit --scene KitCity --seconds 400 --data-dir "$dir"; }
line() { sed -n "$1p" "$dir/____SaveGames.dat"; }
flag() { sed -nE "s/^Mission_$1 = ([0-9]+)$/\1/p" "$dir/_Missions.dat" 2>/dev/null; }
paid_in_out() { grep -cE "^City missions: Mission_$1 paid " <<<"$out" || true; }
picked_in_out() { sed -nE 's/^City missions: ([0-9]+)\$ picked up.*/\1/p' <<<"$out" | awk '{s += $1} END {print s + 0}'; }
# After the mended run: the four missions done on disk, the purse what was saved before
# plus each payment once plus what the mended run picked up. The pilot tells a payment
# settled as the run starts among the money picked up.
all_paid_once() {  # the row, the money saved before the mended run, the missions it played, the amount settled
  local row=$1 before=$2 played=$3 settled=$4 n money total
  [[ $(stat missions_done) == 4 && $(stat saved) == yes ]] ||
    fail "$row, mended: missions_done=$(stat missions_done) saved=$(stat saved)"
  total=$((before + 1500 + $(picked_in_out) - settled))
  for n in 1 2 3 4; do
    [[ $(flag "$n") == 0 ]] || fail "$row, mended: Mission_$n is not marked done"
    if [[ " $played " == *" $n "* ]]; then
      [[ $(paid_in_out "$n") == 1 ]] || fail "$row, mended: Mission_$n paid $(paid_in_out "$n") times"
    else
      [[ $(paid_in_out "$n") == 0 ]] || fail "$row, mended: Mission_$n was played again"
    fi
  done
  money=$(stat kit_money)
  (( money == total )) || fail "$row, mended: kit_money $money, not $before + 1500 + $(picked_in_out) - $settled = $total"
  [[ $(line 1) == "$money" && $(line 10) == 0 && $(line 11) == 0 ]] ||
    fail "$row, mended: the save game holds $(line 1)\$ and the record $(line 11)/$(line 10)"
}

# The mission file cannot be written: the payment's record stays in the save game,
# with the money as it was; a run under the same limit settles nothing; the next run
# marks the mission done and pays it without playing it again.
dir="$data/limit"
mkdir -p "$dir"
out=$(limited 2>&1) || fail "limit: the run did not end well"
grep -qF "WARNING: Mission_1's 500\$ is recorded in the save game, but the mission file _Missions.dat could not be written to mark it done" <<<"$out" ||
  fail "limit: the split payment is not told"
grep -qE "^City missions: Mission_2 started" <<<"$out" && fail "limit: another mission was offered"
[[ $(stat saved) == no && $(stat missions_done) == 0 ]] || fail "limit: saved=$(stat saved) missions_done=$(stat missions_done)"
saved=$(line 1)
[[ $(line 11) == 1 && $(line 10) == 500 ]] || fail "limit: the save game's record is $(line 11)/$(line 10)"
[[ $(stat kit_money) == "$saved" ]] || fail "limit: the purse $(stat kit_money)\$ is not the $saved\$ saved"
out=$(limited 2>&1) || fail "limit again: the run did not end well"
grep -qF "could not be written to mark it done" <<<"$out" || fail "limit again: the failed settling is not told"
[[ $(line 1) == "$saved" && $(line 11) == 1 && $(line 10) == 500 ]] ||
  fail "limit again: the save game holds $(line 1)\$ and the record $(line 11)/$(line 10)"
out=$(city)
grep -qxF "Mission_1 was played to its end but not yet marked done; marked done and its 500\$ paid now" <<<"$out" ||
  fail "limit, mended: the payment left over was not settled"
all_paid_once limit "$saved" "2 3 4" 500

# The save game cannot be written: nothing of the payment reaches the disk, the
# mission is not marked done, and the mended folder plays and pays all four.
dir="$data/folder"
mkdir -p "$dir"
log="$data/folder.log"
city >"$log" 2>&1 &
pid=$!
await "$log" 600 "^City missions: 0 of 4 done" "$pid" || { kill -9 "$pid" 2>/dev/null; out=$(cat "$log"); fail "folder: the city was not reached"; }
kill -STOP "$pid"
mv "$dir/____SaveGames.dat" "$dir/kept"
mkdir "$dir/____SaveGames.dat"
kill -CONT "$pid"
wait "$pid" || { out=$(cat "$log"); fail "folder: the run did not end well"; }
out=$(cat "$log")
grep -qE "^City missions: Mission_1 paid " <<<"$out" || fail "folder: Mission_1 was not played to its end"
grep -qF "WARNING: Mission_1's 500\$ could not be recorded: the save game ____SaveGames.dat could not be written, so the mission is not marked done either" <<<"$out" ||
  fail "folder: the unsaved payment is not told"
grep -qE "^City missions: Mission_2 started" <<<"$out" && fail "folder: another mission was offered"
[[ $(stat saved) == no && $(stat missions_done) == 0 ]] || fail "folder: saved=$(stat saved) missions_done=$(stat missions_done)"
grep -q " = 0$" "$dir/_Missions.dat" && fail "folder: the mission file marks a mission done that was not paid"
rmdir "$dir/____SaveGames.dat"
mv "$dir/kept" "$dir/____SaveGames.dat"
saved=$(line 1)
out=$(city)
all_paid_once folder "$saved" "1 2 3 4" 0
echo "kit city split payment: ok"
