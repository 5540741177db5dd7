#!/usr/bin/env bash
# A first online visit left at the name page: the next boot ends on the login scene,
# which asks for the name there. Three later boots on copies of that folder: one takes
# the way on to the menu (the name stays unfinished), one types a name among invisible
# keys the field refuses and connects, one leaves it to the autopilot.
source "$(dirname "${BASH_SOURCE[0]}")/harness.bash"
to_name_page >"$data/visit.txt"
out=$("$bin" play --autopilot off --input "$data/visit.txt" --seconds 20 --data-dir "$data/left" --mode online)
grep -q "could not press" <<<"$out" && fail "a tap of the visit missed"
[[ $("$bin" prefs get freshUser --data-dir "$data/left") == true ]] || fail "the visit did not reach the name page"
for copy in way typed pilot; do cp -r "$data/left" "$data/$copy"; done

# The cross-promotion comes up over the login scene as over the menu; it is closed first.
# By the page's way on: the menu, and the name is asked at the next online visit.
printf '8 click MenuAdCloseBtn\n12 click ToMenuBtn\n' >"$data/way.txt"
out=$("$bin" play --autopilot off --input "$data/way.txt" --until-scene Menu --seconds 60 --data-dir "$data/way")
[[ $(scenes) == "0_AdManager 1_Loader Login_scene Menu" ]] || fail "way on: scenes $(scenes)"
[[ $(stat stop) == scene ]] || fail "way on: the menu was not reached (stop=$(stat stop))"
grep -q "could not press" <<<"$out" && fail "way on: the tap missed"
[[ $("$bin" prefs get freshUser --data-dir "$data/way") == true ]] || fail "way on: the name counts as done"

# Typed on the login scene: zero-width keys are refused, two letters leave Connect off,
# the rest of the name wakes it and the lobby join stores it and opens the menu.
# (a zero-width space, a word joiner and a byte-order mark)
printf '8 click MenuAdCloseBtn\n12 type NameInput \xe2\x80\x8b\xe2\x81\xa0\xef\xbb\xbf\n13 type NameInput Ra\n14 click ConectButton\n15 type NameInput nger 7\n16 click ConectButton\n' >"$data/typed.txt"
out=$("$bin" play --autopilot off --input "$data/typed.txt" --until-scene Menu --seconds 60 --data-dir "$data/typed")
[[ $(scenes) == "0_AdManager 1_Loader Login_scene Menu" ]] || fail "typed: scenes $(scenes)"
grep -q "input script: 'NameInput' refused 3 typed characters" <<<"$out" || fail "typed: the invisible keys were taken"
grep -q "button 'ConectButton' is not interactable" <<<"$out" || fail "typed: Connect took two letters"
[[ $(grep -c "could not press" <<<"$out") == 1 ]] || fail "typed: a tap of the page missed"
grep -q "joined lobby" <<<"$out" || fail "typed: the lobby was not reached"
name=$("$bin" prefs get MyplayerName --data-dir "$data/typed")
[[ $name == "Ranger 7" ]] || fail "typed: stored name: $name"
[[ $("$bin" prefs get freshUser --data-dir "$data/typed") == false ]] || fail "typed: the name is not done"

# The autopilot plays the page as a person would: its name, Connect, the menu.
out=$("$bin" play --until-scene Menu --seconds 60 --data-dir "$data/pilot")
[[ $(scenes) == "0_AdManager 1_Loader Login_scene Menu" ]] || fail "autopilot: scenes $(scenes)"
[[ $(stat stop) == scene ]] || fail "autopilot: the menu was not reached (stop=$(stat stop))"
[[ $("$bin" prefs get MyplayerName --data-dir "$data/pilot") == Pilot ]] || fail "autopilot: no name stored"
[[ $("$bin" prefs get freshUser --data-dir "$data/pilot") == false ]] || fail "autopilot: the name is not done"
echo "abandoned name: ok"
