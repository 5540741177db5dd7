#!/usr/bin/env bash
# A scripted level 1 in which the player never fires: the helicopter drops the player
# when its countdown ends and the soldiers do the rest. The autopilot only answers the
# pages: it takes the resume video after the first and the second death; the third
# death fails the level, and the run ends home.
source "$(dirname "${BASH_SOURCE[0]}")/harness.bash"
echo "# hands off: no jump, no walk, no shot" > "$data/input.txt"
out=$("$bin" play --level 1 --seconds 900 --input "$data/input.txt" --data-dir "$data")
level=$(sed -n '/OnSceneLoaded 2-GamePlay/,$p' <<<"$out")
[[ $(stat result) == failed && $(stat deaths) == 3 && $(stat kills) == 0 ]] || fail "$(tail -n 1 <<<"$out")"
[[ $(stat stop) == quit && $(stat scene) == Menu ]] || fail "the run did not end home"
[ "$(grep -cx -- '----- RunActions pageType=PreLF' <<<"$level")" -eq 2 ] || fail "resume offers"
[ "$(grep -cx -- '----- RunActions pageType=InGame' <<<"$level")" -eq 3 ] || fail "resumes"
[ "$(grep -cx -- '----- RunActions pageType=LF' <<<"$level")" -eq 1 ] || fail "level failed page"
[[ $(stat cash_after) == $(stat cash_before) ]] || fail "a failed level paid"
echo "never fire: ok"
