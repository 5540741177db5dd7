#!/usr/bin/env bash
# `ironquake kit --scene KitCity` from a fresh folder plays the city road and then the
# city's four missions to the end, reading each next marker off the minimap: the parked
# car driven to the north end of the avenue, cash earned in the streets, the two gunmen
# of the north road shot, and the story step that follows by itself; then back to the
# menu. Every mission is paid once, the purse adds up, and both save files say so.
source "$(dirname "${BASH_SOURCE[0]}")/../harness.bash"
release_runner
out=$("$bin" kit --scene KitCity --seconds 400 --data-dir "$data")
[ "$(stat stop)" = quit ] || fail "the city and its missions did not end by themselves within 400 s of game time"
[ "$(stat scene)" = KitMenu ] || fail "the run did not end in the menu"
[ "$(stat missions_done)" = 4 ] || fail "missions_done: $(stat missions_done)"
grep -qx 'City missions: 0 of 4 done, money 0\$' <<<"$out" || fail "a fresh folder starts with nothing done"
payments=(500 300 700 0)
for n in 1 2 3 4; do
  paid=$(grep -cE "^City missions: Mission_$n paid " <<<"$out" || true)
  [ "$paid" = 1 ] || fail "Mission_$n paid $paid times"
  grep -qE "^City missions: Mission_$n paid ${payments[n-1]}"'\$, money [0-9]+\$$' <<<"$out" ||
    fail "Mission_$n pays ${payments[n-1]}"
done
# The purse: what it held when each mission started, plus the payment, plus what was
# picked up meanwhile, is what it holds once the mission is paid.
money_at() { grep -E "^City missions: $1" <<<"$out" | head -n 1 | sed -E 's/.*money ([0-9]+)\$$/\1/'; }
for n in 1 2 3 4; do
  from=$(money_at "Mission_$n started")
  to=$(money_at "Mission_$n paid")
  found=$(sed -n "/^City missions: Mission_$n started/,/^City missions: Mission_$n paid/p" <<<"$out" |
    sed -nE 's/^City missions: ([0-9]+)\$ picked up.*/\1/p' | awk '{s += $1} END {print s + 0}')
  (( to == from + payments[n-1] + found )) || fail "Mission_$n: $from + ${payments[n-1]} + $found is not $to"
done
(( $(money_at "Mission_2 paid") - $(money_at "Mission_2 started") >= 300 + 300 )) ||
  fail "the cash mission paid before 300\$ were earned"
money=$(stat kit_money)
[ "$money" = "$(money_at "Mission_4 paid")" ] || fail "kit_money $money is not the purse after the last payment"
# Both files are written when a mission pays: every flag 0, the money on the first line.
for n in 1 2 3 4; do
  grep -qx "Mission_$n = 0" "$data/_Missions.dat" || fail "the mission file does not mark Mission_$n done"
done
[ "$(head -n 1 "$data/____SaveGames.dat")" = "$money" ] || fail "the save game's money is not $money"
grep -qE '^Enemy died .* in position' <<<"$out" || fail "no gunman shot"
(( $(stat subscenes_loaded) >= 2 )) || fail "subscenes_loaded: $(stat subscenes_loaded)"
grep -qi "error" <<<"$out" && fail "an error line"
grep -q "NOTE ->" <<<"$out" && fail "a skipped step"
echo "kit city missions: ok"
