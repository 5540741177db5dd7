#!/usr/bin/env bash
# `ironquake kit --scene KitHeliport`, `--scene KitBikeTrack` and `--scene KitAirstrip`
# ride from the kit menu's buttons: the helicopter climbs, flies forward and lands with
# its engine off; the motorbike rides down its track and slows to walking pace without
# a crash; the plane takes off and climbs; each ride goes back to the menu by its
# scene's own button, where the run ends.
source "$(dirname "${BASH_SOURCE[0]}")/harness.bash"
above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }
out=$("$bin" kit --scene KitHeliport --data-dir "$data")
[ "$(stat stop)" = quit ] || fail "the helicopter ride did not end by itself"
[ "$(stat scene)" = KitMenu ] || fail "the helicopter ride did not end in the menu"
[ "$(stat kit_scene)" = KitHeliport ] || fail "kit_scene"
[ "$(stat ride_stopped)" = yes ] || fail "the helicopter did not land"
above "$(stat ride_top_height_m)" 6 || fail "the helicopter did not climb"
above "$(stat ride_distance_m)" 15 || fail "the helicopter did not fly forward"
out=$("$bin" kit --scene KitBikeTrack --data-dir "$data")
[ "$(stat stop)" = quit ] || fail "the bike ride did not end by itself"
[ "$(stat kit_scene)" = KitBikeTrack ] || fail "kit_scene"
[ "$(stat ride_stopped)" = yes ] || fail "the bike did not slow down or crashed"
above "$(stat ride_top_speed_kph)" 20 || fail "the bike never got going"
above "$(stat ride_distance_m)" 20 || fail "the bike did not ride down the track"
out=$("$bin" kit --scene KitAirstrip --data-dir "$data")
[ "$(stat stop)" = quit ] || fail "the take-off did not end by itself"
[ "$(stat ride_stopped)" = yes ] || fail "the plane did not leave the runway"
above "$(stat ride_top_height_m)" 20 || fail "the plane did not climb"
above "$(stat ride_top_speed_kph)" 200 || fail "the plane never reached flying speed"
echo "kit rides: ok"
