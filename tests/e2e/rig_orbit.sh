#!/usr/bin/env bash
# The rig's orbit range by mouse and keys alone: a drag round the turret, the wheel in
# and out, and two volleys by F, each leaving its holes on the wall.
source "$(dirname "${BASH_SOURCE[0]}")/harness.bash"
cat > "$data/input.txt" <<'INPUT'
0.5 mouse-move 400 300
0.6 mouse-down 0
0.7 mouse-move 500 300
0.8 mouse-move 600 320
0.9 mouse-up 0
1.2 scroll 1
1.6 scroll -1
2.0 key-down F
2.1 key-up F
2.5 key-down F
2.6 key-up F
INPUT
out=$("$bin" play --scene RigOrbitRange --seconds 3 --input "$data/input.txt" --data-dir "$data")
[[ $(stat scene) == RigOrbitRange ]] || fail "the run left the orbit range"
[ "$(stat volleys)" -eq 2 ] || fail "volleys: $(stat volleys)"
[ "$(stat bullet_holes)" -eq 12 ] || fail "bullet holes: $(stat bullet_holes)"
echo "rig orbit: ok"
