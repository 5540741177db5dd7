#!/usr/bin/env bash
# The kit's demo circuit from a fresh folder: the menu's race button, three laps for the
# hero's car driven through the pedals and pads against four AI cars, the way back to
# the menu; a second run with the same seed gives the same places and lap times.
source "$(dirname "${BASH_SOURCE[0]}")/../harness.bash"
release_runner
race() { grep -E '^(Lap [0-9]+ of |[A-Za-z0-9]+ finishes in place )' <<<"$out"; }

mkdir -p "$data/first" "$data/second"
out=$("$bin" kit --scene KitRace --seed 5 --data-dir "$data/first")
[ "$(stat stop)" = quit ] || fail "the race did not end by itself"
[ "$(stat scene)" = KitMenu ] || fail "the race did not end in the menu"
[ "$(stat kit_scene)" = KitRace ] || fail "kit_scene"
[ "$(stat laps)" = 3 ] || fail "laps: the hero's car did not drive three laps"
[[ "$(stat race_place)" =~ ^[1-5]$ ]] || fail "race_place"
[[ "$(stat wrecks)" =~ ^[0-9]+$ ]] || fail "wrecks"
# The easy settings cap the hero's car at 30 mph x 1.25: 60.4 km/h, give or take a step.
awk -v s="$(stat top_speed_kph)" 'BEGIN { exit !(s > 40 && s < 62) }' || fail "top_speed_kph $(stat top_speed_kph)"
[ "$(grep -c '^Lap [0-9] of HeroCar' <<<"$out")" = 3 ] || fail "three timed laps of the hero"
[ "$(grep -c ' finishes in place ' <<<"$out")" -ge 1 ] || fail "no finishing places"
first=$(race)
summary=$(tail -n 1 <<<"$out" | tr ' ' '\n' | grep -E '^(laps|race_place|wrecks|top_speed_kph)=')

out=$("$bin" kit --scene KitRace --seed 5 --data-dir "$data/second")
[ "$(race)" = "$first" ] || fail "the same seed gave other places or lap times"
[ "$(tail -n 1 <<<"$out" | tr ' ' '\n' | grep -E '^(laps|race_place|wrecks|top_speed_kph)=')" = "$summary" ] ||
  fail "the same seed gave another summary"
echo "kit race: ok"
