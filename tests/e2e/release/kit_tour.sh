#!/usr/bin/env bash
# `ironquake kit` plays the whole kit tour from a fresh folder: the demo level's road
# (every weapon, the explosives, the deadly fall and restart, back to the menu), then
# from the menu the race's three laps, the heliport's ride and the bike ride, each by
# its menu button and back to the menu, where the tour ends. Each stop's summary keys
# are there; the ride keys are the last ride's.
source "$(dirname "${BASH_SOURCE[0]}")/../harness.bash"
release_runner
out=$("$bin" kit --data-dir "$data")
[ "$(stat stop)" = quit ] || fail "the tour did not end by itself"
[ "$(stat scene)" = KitMenu ] || fail "the tour did not end in the menu"
[ "$(stat kit_scene)" = KitTestScene ] || fail "kit_scene: the demo level's stop"
[ "$(stat kit_deaths)" = 1 ] || fail "kit_deaths"
[ "$(stat kit_restarts)" = 1 ] || fail "kit_restarts"
[ "$(stat kit_weapons_fired)" = 6 ] || fail "kit_weapons_fired"
[ "$(stat kit_pickups)" = 2 ] || fail "kit_pickups"
[ "$(stat config_writes)" = 2 ] || fail "config_writes"
[ "$(stat laps)" = 3 ] || fail "laps: the race's three laps"
[[ "$(stat race_place)" =~ ^[1-5]$ ]] || fail "race_place"
[[ "$(stat top_speed_kph)" =~ ^[0-9]+\.[0-9]$ ]] || fail "top_speed_kph"
[[ "$(stat wrecks)" =~ ^[0-9]+$ ]] || fail "wrecks"
[ "$(stat ride_stopped)" = yes ] || fail "ride_stopped: the bike ride, the last stop, ends standing"
(( $(stat ride_distance_m | cut -d. -f1) >= 50 )) || fail "ride_distance_m: the bike ride"
grep -q "^BackToMenu$" <<<"$out" || fail "no way back from the demo level"
grep -qi "error" <<<"$out" && fail "an error line"
grep -q "NOTE ->" <<<"$out" && fail "a skipped step"
echo "kit tour: ok"
