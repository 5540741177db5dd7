#!/usr/bin/env bash
# `ironquake kit --scene NAME` for each showroom: the kit menu's button of the showroom,
# every model of the collection by the screen's right button, the left button round to
# the last one, the D and A keys, and the showroom's way back to the menu. The 3D level
# menu goes through its four views and back, and out by its own way back. The kit's
# boot and menu scenes are refused with the reason.
source "$(dirname "${BASH_SOURCE[0]}")/harness.bash"
declare -A models=([ConvoyShowroom]=5 [SedansShowroom]=6 [RacersShowroom]=3 [SkylineShowroom]=4
                   [StreetpropsShowroom]=4 [FiguresShowroom]=3)
for room in "${!models[@]}"; do
  rm -rf "${data:?}"/*
  out=$("$bin" kit --scene "$room" --seconds 60 --data-dir "$data")
  [ "$(stat stop)" = quit ] || fail "$room: the road did not end by itself"
  [ "$(stat scene)" = KitMenu ] || fail "$room: not back in the menu"
  [ "$(stat kit_scene)" = "$room" ] || fail "$room: kit_scene $(stat kit_scene)"
  [ "$(stat showroom_models)" = "${models[$room]}" ] || fail "$room: showroom_models $(stat showroom_models)"
  # Round the collection, one back, D and A.
  [ "$(stat showroom_steps)" = $(( ${models[$room]} + 3 )) ] || fail "$room: showroom_steps $(stat showroom_steps)"
done
rm -rf "${data:?}"/*
out=$("$bin" kit --scene KitLevelMenu --seconds 60 --data-dir "$data")
[ "$(stat stop)" = quit ] || fail "KitLevelMenu: the road did not end by itself"
[ "$(stat scene)" = KitMenu ] || fail "KitLevelMenu: not back in the menu"
[ "$(stat kit_scene)" = KitLevelMenu ] || fail "KitLevelMenu: kit_scene"
grep -q "NOTE ->" <<<"$out" && fail "KitLevelMenu: a button it does not know"
for scene in KitBoot KitMenu; do
  if err=$("$bin" kit --scene "$scene" --data-dir "$data" 2>&1 >/dev/null); then fail "$scene was not refused"; fi
  grep -q "not a road of its own" <<<"$err" || fail "$scene: no reason given: $err"
done
echo "kit showrooms: ok"
