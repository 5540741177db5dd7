#!/usr/bin/env bash
# Level 1 under scripted input: the autopilot walks the menus into "2-GamePlay"; then the
# script jumps from the helicopter, walks with the joystick, looks, crouches, jumps, and
# hurts the player three times. The autopilot answers the pages: it resumes the first two
# deaths with a rewarded video; the third fails the level.
source "$(dirname "${BASH_SOURCE[0]}")/harness.bash"
cat > "$data/input.txt" <<'SCRIPT'
# the helicopter's jump button shows 3 s into the level, at about 17 s
18 click Chopperjumpbutton
# the player lands at about 28 s
30 touch-begin 1 210 170
30.1 touch-move 1 210 260
32 touch-end 1
32.5 touch-begin 2 896 446
32.6 touch-move 2 996 446
33 touch-end 2
33.5 click Crouchbutton
34 click Crouchbutton
34.5 touch-begin 3 1170 330
34.7 touch-end 3
36 send Soloplayer DamagePlayer 500
43 send Soloplayer DamagePlayer 500
51 send Soloplayer DamagePlayer 500
SCRIPT
out=$("$bin" play --level 1 --seconds 60 --input "$data/input.txt" --data-dir "$data")
level=$(sed -n '/OnSceneLoaded 2-GamePlay/,$p' <<<"$out")
[ -n "$level" ] || fail "the combat scene was not reached"
grep -qx -- "------- Solo level: creating the player" <<<"$level" || fail "no player"
grep -q "could not press\|no active object" <<<"$out" && fail "a scripted step missed"
[ "$(grep -c '^Dead now\.\.\.Soloplayer$' <<<"$level")" -eq 3 ] || fail "deaths"
[ "$(grep -cx -- '----- RunActions pageType=PreLF' <<<"$level")" -eq 2 ] || fail "resume offers"
# The scene's start and the two video resumes each report play again.
[ "$(grep -cx -- '----- RunActions pageType=InGame' <<<"$level")" -eq 3 ] || fail "resumes"
[ "$(grep -cx -- '----- RunActions pageType=LF' <<<"$level")" -eq 1 ] || fail "level failed page"
grep -q "Show levelcomplete page" <<<"$level" && fail "a completed level after a failure"
echo "combat level: ok"
