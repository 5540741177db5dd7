#!/usr/bin/env bash
# The desktop weapon rig by keys and mouse alone: the rifle empties itself into a crate
# until it breaks, reloads by R, the pistol takes over by key 3 and a grenade goes by G.
source "$(dirname "${BASH_SOURCE[0]}")/harness.bash"
cat > "$data/input.txt" <<'INPUT'
0.5 key-down 1
0.6 key-up 1
1.5 mouse-down 0
3.5 mouse-up 0
4.0 key-down R
4.1 key-up R
6.5 key-down 3
6.6 key-up 3
7.5 key-down G
8.5 key-up G
INPUT
out=$("$bin" play --scene WeaponRig --seconds 10 --input "$data/input.txt" --data-dir "$data")
[[ $(stat scene) == WeaponRig ]] || fail "the run left the rig"
[ "$(stat shots)" -ge 10 ] || fail "shots: $(stat shots)"
[ "$(stat reloads)" -ge 1 ] || fail "reloads: $(stat reloads)"
[ "$(stat props_broken)" -ge 1 ] || fail "props broken: $(stat props_broken)"
[ "$(stat grenades)" -eq 1 ] || fail "grenades: $(stat grenades)"
grep -q "WeaponSelection: child" <<<"$out" && fail "a gun child without its controller"
echo "weapon rig: ok"
