#!/usr/bin/env bash
# `ironquake kit --scene KitWaveArena` takes the kit menu's second way in from a fresh
# folder: the 3D level menu (the arena, detail 2, easy, the announcements), the arena's
# own reload by the wave handler, one switch of hero, and the four waves fought with the
# armory (the zombies stop 30 m off and must be shot; the ammunition box when every
# magazine is dry), the final and the scene the arena leads to, where the run ends.
source "$(dirname "${BASH_SOURCE[0]}")/../harness.bash"
release_runner
out=$("$bin" kit --scene KitWaveArena --seconds 400 --data-dir "$data")
[ "$(stat stop)" = quit ] || fail "the arena was not won within 400 s of game time"
[ "$(stat scene)" = KitTestScene ] || fail "the run did not end on the scene the arena leads to"
[ "$(stat kit_scene)" = KitWaveArena ] || fail "kit_scene"
[ "$(stat kit_hero_switches)" = 1 ] || fail "kit_hero_switches: C once in the arena"
[ "$(stat kit_waves)" = 4 ] || fail "kit_waves: the four waves"
# 5 + 8 + 10 + 15 kills end the waves; a kill or two more may land as the last one ends.
kills=$(stat kit_kills)
(( kills >= 38 && kills <= 45 )) || fail "kit_kills: $kills"
[ "$(stat kit_deaths)" = 0 ] || fail "kit_deaths: the zombies stop at their attack distance"
(( $(stat kit_pickups) >= 1 )) || fail "kit_pickups: the magazines run dry before the last wave"
(( $(stat kit_weapons_fired) >= 4 )) || fail "kit_weapons_fired"
grep -qi "error" <<<"$out" && fail "an error line"
grep -q "NOTE ->" <<<"$out" && fail "a skipped step"
echo "kit waves: ok"
