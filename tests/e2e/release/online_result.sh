#!/usr/bin/env bash
# A whole online match on the embedded rooms service from a fresh data folder: the
# online road to the room, the waiting area while the bots fill it, the drop, the fight
# until the player is killed or is the last one left, the match's result page, home to
# the menu. The cash moves by exactly what the result paid less the world's fee.
source "$(dirname "${BASH_SOURCE[0]}")/../harness.bash"
release_runner
out=$("$bin" play --mode online --world 1 --data-dir "$data")
[[ $(scenes) == "0_AdManager 1_Loader Login_scene Menu 2-GamePlay Menu" ]] || fail "scenes: $(scenes)"
grep -q "UiDriver:" <<<"$out" && fail "a press missed its button"
grep -qE -- "^the flight starts at drop point [0-9]+$" <<<"$out" || fail "the drop did not start"
[[ $(stat stop) == quit && $(stat scene) == Menu ]] || fail "stop: $(stat stop) in $(stat scene)"
[[ $(stat mode) == online ]] || fail "mode: $(stat mode)"
(($(stat bots) > 0)) || fail "no bots: $(stat bots)"
[[ $(stat result) == won || $(stat result) == lost ]] || fail "result: $(stat result)"
(($(stat place) >= 1)) || fail "place: $(stat place)"
[[ $(grep -c -- "^Show match result: " <<<"$out") == 1 ]] || fail "the result did not show once"
paid=$(sed -n 's/^Show match result: rank [0-9]*, paid \([0-9]*\)$/\1/p' <<<"$out")
kills=$(stat kills) headshots=$(stat headshots)
prize=0
[[ $(stat result) == won ]] && prize=1000
((paid == 200 * kills + 100 * headshots + prize)) || fail "paid $paid for $kills kills, $headshots headshots"
# The welcome gift's 1000, less world 1's fee of 500, plus the result.
[[ $(stat cash_before) == 1000 ]] || fail "cash before: $(stat cash_before)"
(($(stat cash_after) == $(stat cash_before) - 500 + paid)) || fail "cash after: $(stat cash_after), paid $paid"
[[ $(pref TotalcashNewIronquake) == $(stat cash_after) ]] || fail "stored cash: $(pref TotalcashNewIronquake)"
grep -qx -- "left the room" <<<"$out" || fail "the room was not left"
echo "online result: ok (place $(stat place), $kills kills, paid $paid)"
