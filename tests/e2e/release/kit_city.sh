#!/usr/bin/env bash
# `ironquake kit --scene KitCity` from a fresh folder: the kit menu's city button, a walk
# along the first block among the pedestrians, a burst of fire (they flee), a step into
# the lane in front of a traffic car and in by the HUD's enter button, two blocks on the
# on-screen pedals and into the next traffic car met (it becomes real), out by the HUD's
# button, a pedestrian shot until one drops money, the money taken, and back to the menu.
source "$(dirname "${BASH_SOURCE[0]}")/../harness.bash"
release_runner
out=$("$bin" kit --scene KitCity --seconds 300 --data-dir "$data")
[ "$(stat stop)" = quit ] || fail "the city road did not end by itself within 300 s of game time"
[ "$(stat scene)" = KitMenu ] || fail "the city road did not end in the menu"
[ "$(stat kit_scene)" = KitCity ] || fail "kit_scene"
# A traffic car on the road, then the parked car for the drive mission.
[ "$(stat vehicle_entries)" = 2 ] || fail "vehicle_entries: a traffic car and the parked car"
# The slots near the camera carry cars, the far ones wait parked: never all 18 at once.
cars=$(stat traffic_cars)
(( cars >= 4 && cars < 18 )) || fail "traffic_cars: $cars"
# Pedestrians stand on points within 40 of the camera: more than a handful, at most 18.
walkers=$(stat pedestrians)
(( walkers >= 5 && walkers <= 18 )) || fail "pedestrians: $walkers"
# The road's one drop is the first money paid; the missions after it pay the rest.
money=$(grep -m 1 -oE '^City: money paid [0-9]+$' <<<"$out" | awk '{print $4}')
[[ "$money" =~ ^(100|200|300|500)$ ]] || fail "the road's drop pays 100, 200, 300 or 500, not $money"
grep -qE '^City: [0-9]+ pedestrians flee$' <<<"$out" || fail "nobody fled the gunfire"
grep -qE '^City: entered KitCityCar[0-9]+_[0-9]+$' <<<"$out" || fail "no traffic car entered"
grep -qE '^City: KitCityCar[0-9]+_[0-9]+ made real$' <<<"$out" || fail "no traffic car made real"
grep -qE "^City: money paid $money$" <<<"$out" || fail "no money paid"
grep -qi "error" <<<"$out" && fail "an error line"
grep -q "NOTE ->" <<<"$out" && fail "a skipped step"
echo "kit city: ok"
