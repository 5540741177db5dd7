#!/usr/bin/env bash
# An online match on the embedded rooms service from a fresh data folder: the name page,
# the connection, the world page and its fee, the waiting area's clock, the drop; the
# run stops a while after the drop (the whole match to its result is a release run).
source "$(dirname "${BASH_SOURCE[0]}")/harness.bash"
out=$("$bin" play --mode online --world 1 --seconds 130 --data-dir "$data")
[[ $(scenes) == "0_AdManager 1_Loader Login_scene Menu 2-GamePlay" ]] || fail "scenes: $(scenes)"
grep -q "UiDriver:" <<<"$out" && fail "a press missed its button"
grep -qx -- "state : PeerCreated" <<<"$out" || fail "the first connect did not start from scratch"
grep -qx -- "NeedTutorial False joined lobby True" <<<"$out" || fail "the lobby was not joined"
grep -qE -- "^joined room Pilot_[1-9][1-9] with 1 players$" <<<"$out" || fail "no room of the player's name"
# The bot names come from the embedded names service.
grep -qx -- "bot names from the names service: 20" <<<"$out" || fail "the bot names were not downloaded"
grep -qx -- "10 s left: the room is closed for joining" <<<"$out" || fail "the clock did not close the room"
grep -qE -- "^the flight starts at drop point [0-9]+$" <<<"$out" || fail "the drop did not start"
[[ $(stat mode) == online ]] || fail "mode: $(stat mode)"
[[ $(stat room) =~ ^Pilot_[1-9][1-9]$ ]] || fail "room: $(stat room)"
[[ $(stat players) == 1 ]] || fail "players: $(stat players)"
[[ -n $(stat room_msgs_per_s) ]] || fail "no message rate"
[[ $(stat stop) == seconds ]] || fail "stop: $(stat stop)"
# The welcome gift of 1000 less world 1's fee of 500, before any result.
[[ $(stat cash_before) == 1000 ]] || fail "cash before the fee: $(stat cash_before)"
[[ $(pref TotalcashNewIronquake) == 500 ]] || fail "cash: $(pref TotalcashNewIronquake)"
[[ $(pref MyplayerName) == Pilot ]] || fail "name: $(pref MyplayerName)"
[[ $(pref freshUser) == false ]] || fail "freshUser: $(pref freshUser)"
[[ $(pref MplayCount) == 1 ]] || fail "matches: $(pref MplayCount)"
echo "online match: ok"
