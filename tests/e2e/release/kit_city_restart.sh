#!/usr/bin/env bash
# The city run is killed (kill -9) at a random moment after its first mission is paid,
# then started again on the same folder: the second run goes straight on with the next
# mission still to do, with the money saved so far, and finishes the chain. No mission
# is paid twice or lost, and the purse is the saved money plus what the second run paid
# and picked up.
source "$(dirname "${BASH_SOURCE[0]}")/../harness.bash"
release_runner
first="$data/first.log"
"$bin" kit --scene KitCity --seconds 400 --data-dir "$data" >"$first" 2>&1 &
pid=$!
# A random moment after the first payment: a random step of the chain from there on,
# and up to a second of wall time after it.
steps=("Mission_1 paid" "Mission_2 started" "Mission_2 paid" "Mission_3 started" "Mission_3 paid" "Mission_4 started")
step=${steps[RANDOM % ${#steps[@]}]}
await "$first" 1200 "^City missions: $step" "$pid" || { kill -9 "$pid" 2>/dev/null; out=$(cat "$first"); fail "the first run ended before \"$step\" or took 1200 s"; }
pause=$(awk -v r="$RANDOM" 'BEGIN { printf "%.2f", r / 32767 }')
sleep "$pause"
kill -9 "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
echo "killed ${pause} s after \"$step\""

# What the files hold now: the flags, the money, and a payment that was in flight
# (line 11: its mission's index + 1, line 10: its amount).
flag() { sed -nE "s/^Mission_$1 = ([0-9]+)$/\1/p" "$data/_Missions.dat"; }
flags=(x "$(flag 1)" "$(flag 2)" "$(flag 3)" "$(flag 4)")
saved=$(sed -n 1p "$data/____SaveGames.dat")
inflight=$(sed -n 11p "$data/____SaveGames.dat")
amount=$(sed -n 10p "$data/____SaveGames.dat")
[ "${flags[1]}" = 0 ] || fail "Mission_1 was paid but the mission file does not say so"
expected=$saved
payments=(500 300 700 0)
# A record of a mission played to its end is settled as the next run starts: the
# mission marked done if the file does not say so yet, and its amount paid.
settled=no
if (( inflight > 0 && inflight <= 4 )) && [ "$amount" = "${payments[inflight-1]}" ]; then settled=yes; fi
if [ $settled = yes ]; then expected=$((saved + amount)); fi
# The purse of the last payment the first run told of is all on disk.
last=$(grep -E '^City missions: Mission_[0-9] paid ' "$first" | tail -n 1 | sed -E 's/.*money ([0-9]+)\$$/\1/')
(( expected >= last )) || fail "the save game holds $expected\$, less than the $last\$ after the last payment"
done_at_kill=0
for n in 1 2 3 4; do [ "${flags[n]}" = 0 ] && done_at_kill=$((done_at_kill + 1)); done

out=$("$bin" kit --scene KitCity --seconds 400 --data-dir "$data")
[ "$(stat stop)" = quit ] || fail "the second run did not end by itself"
[ "$(stat scene)" = KitMenu ] || fail "the second run did not end in the menu"
[ "$(stat missions_done)" = 4 ] || fail "missions_done: $(stat missions_done)"
# The city is told as the files were read, before a payment in flight is settled.
grep -qx "City missions: $done_at_kill of 4 done, money $saved\\$" <<<"$out" ||
  fail "the second run did not start from $done_at_kill done and $saved\$ (in flight $inflight: $amount)"
grep -q '^City: entered KitCityCar' <<<"$out" && fail "the second run played the city road again"
if [ $settled = yes ] && [ "${flags[inflight]}" = 0 ]; then
  grep -qx "Mission_$inflight was done but its $amount\\$ had not been saved; paid now" <<<"$out" ||
    fail "the payment cut short was not settled"
elif [ $settled = yes ]; then
  grep -qx "Mission_$inflight was played to its end but not yet marked done; marked done and its $amount\\$ paid now" <<<"$out" ||
    fail "the payment cut short before the mission file was not settled"
  flags[inflight]=0
fi
total=$expected
for n in 1 2 3 4; do
  again=$(grep -cE "^City missions: Mission_$n paid " <<<"$out" || true)
  if [ "${flags[n]}" = 0 ]; then
    [ "$again" = 0 ] || fail "Mission_$n was done before the kill and was paid again"
  else
    [ "$again" = 1 ] || fail "Mission_$n, still to do at the kill, was paid $again times"
    total=$((total + payments[n-1]))
  fi
done
# The pilot tells a payment settled as the run starts among the money picked up.
picked=$(sed -nE 's/^City missions: ([0-9]+)\$ picked up.*/\1/p' <<<"$out" | awk '{s += $1} END {print s + 0}')
if [ $settled = yes ]; then picked=$((picked - amount)); fi
total=$((total + picked))
money=$(stat kit_money)
(( money == total )) || fail "kit_money $money is not $expected saved + the payments + $picked picked up = $total"
# Every payment of the first run reached the files, and the whole chain cost its 1500$.
(( money >= 1500 )) || fail "kit_money $money is less than the four payments"
for n in 1 2 3 4; do
  grep -qx "Mission_$n = 0" "$data/_Missions.dat" || fail "the mission file does not mark Mission_$n done"
done
(( $(head -n 1 "$data/____SaveGames.dat") <= money )) || fail "the save game holds more than the purse"
grep -qi "error" <<<"$out" && fail "an error line"
grep -q "NOTE ->" <<<"$out" && fail "a skipped step"
grep -m 1 "^City missions: [0-9] of 4 done" <<<"$out"
echo "kit city restart: ok"
