#!/usr/bin/env bash
# `ironquake kit --scene KitWaveArena` takes the kit menu's second way in from a fresh
# folder: the 3D level menu (the arena, detail 2, easy, the announcements), the arena's
# own reload by the wave handler, its countdown, and one switch of hero.
source "$(dirname "${BASH_SOURCE[0]}")/harness.bash"
out=$("$bin" kit --scene KitWaveArena --seconds 40 --data-dir "$data")
[ "$(stat stop)" = seconds ] || fail "the run did not last its 40 seconds"
[ "$(stat scene)" = KitWaveArena ] || fail "the run did not end in the arena"
[ "$(stat kit_scene)" = KitWaveArena ] || fail "kit_scene"
[ "$(stat kit_hero_switches)" = 1 ] || fail "kit_hero_switches: C once in the arena"
[ "$(stat kit_deaths)" = 0 ] || fail "kit_deaths: the arena's zombies stop at their attack distance"
[ "$(stat kit_waves)" = 0 ] || fail "kit_waves: no wave ends without a kill"
[ "$(stat kit_kills)" = 0 ] || fail "kit_kills"
grep -qi "error" <<<"$out" && fail "an error line"
grep -q "NOTE ->" <<<"$out" && fail "a skipped step"
echo "kit waves: ok"
