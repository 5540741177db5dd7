#!/usr/bin/env bash
# The kit's demo level played from a script of timed input: a tap on the menu's play
# button, a walk over the ammunition box and the medicament box and back over the
# ammunition box once it has popped back, then sideways into the spikes and out again
# until they kill the hero (20 a time on the default difficulty, from a life of 100).
source "$(dirname "${BASH_SOURCE[0]}")/harness.bash"
cat > "$data/props.txt" <<'INPUT'
# the menu's play button (screen centre, 40 % up)
4.0 touch-begin 0 640 288
4.1 touch-end 0
# over the ammunition box and the medicament box, then back
6.0 axis Vertical 1
11.0 axis Vertical -1
14.0 axis Vertical 0
# sideways into the spikes and out again, five times
14.0 axis Horizontal 1
16.0 axis Horizontal -1
17.0 axis Horizontal 1
18.0 axis Horizontal -1
19.0 axis Horizontal 1
20.0 axis Horizontal -1
21.0 axis Horizontal 1
22.0 axis Horizontal -1
23.0 axis Horizontal 1
24.0 axis Horizontal 0
INPUT
out=$("$bin" kit --input "$data/props.txt" --seconds 30 --data-dir "$data")
[ "$(stat scene)" = KitTestScene ] || fail "the play button did not lead into the demo level"
[ "$(stat kit_pickups)" = 3 ] || fail "kit_pickups: the ammunition box twice (it pops back after 4 s) and the medicament box"
[ "$(grep -cx "HUD: ALL WEAPONS REALOADED!" <<<"$out")" = 2 ] || fail "the ammunition box did not reload twice"
grep -qx "HUD: LIFE RESTORED!" <<<"$out" || fail "the medicament box did not restore life"
[ "$(grep -c "^WeAreDead in ReceiveAttack in EnemyKillerElement Spikes" <<<"$out")" = 1 ] ||
  fail "the fifth time in the spikes did not kill the hero, once"
echo "kit props input: ok"
