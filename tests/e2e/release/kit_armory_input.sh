#!/usr/bin/env bash
# The kit's demo level played from a script of timed input, as a player at a desk
# would: a tap on the menu's play button, then each weapon of the wheel fired at the
# targets in turn (one notch of the wheel between them), the bazooka until it runs dry
# and the hero changes weapon by itself, and the grenade launcher in bullet time.
source "$(dirname "${BASH_SOURCE[0]}")/../harness.bash"
release_runner
cat > "$data/armory.txt" <<'INPUT'
# the menu's play button (screen centre, 40 % up)
4.0 touch-begin 0 640 288
4.1 touch-end 0
# Pistol
7.0 mouse-down 0
8.2 mouse-up 0
8.4 scroll 1
# Shotgun
9.5 mouse-down 0
11.0 mouse-up 0
11.2 scroll 1
# Rifle
12.3 mouse-down 0
14.0 mouse-up 0
14.2 scroll 1
# MachineGun
15.3 mouse-down 0
17.0 mouse-up 0
17.2 scroll 1
# Bazooka, held until it is empty
18.3 mouse-down 0
24.0 mouse-up 0
# bullet time, then the grenade launcher the hero changed to
24.5 key-down Q
24.6 key-up Q
25.0 mouse-down 0
26.0 mouse-up 0
INPUT
out=$("$bin" kit --input "$data/armory.txt" --seconds 30 --data-dir "$data")
[ "$(stat stop)" = seconds ] || fail "the run did not play its time"
[ "$(stat scene)" = KitTestScene ] || fail "the play button did not lead into the demo level"
for weapon in Shotgun Rifle MachineGun Bazooka; do
  grep -qx "HUD: $weapon SELECTED!" <<<"$out" || fail "the wheel did not select $weapon"
done
grep -qx "HUD: YOU NEED AMMO!" <<<"$out" || fail "the empty bazooka did not ask for ammunition"
[ "$(stat kit_weapons_fired)" = 6 ] || fail "kit_weapons_fired: every weapon of the wheel fires"
[ "$(stat kit_shots)" -ge 20 ] || fail "kit_shots"
[ "$(stat kit_bullet_times)" = 1 ] || fail "kit_bullet_times"
echo "kit armory input: ok"
